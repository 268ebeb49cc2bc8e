#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "support/draw_list_check.hpp"
#include "ui/painter/painter_fixture.hpp"
#include "ui/painter/painter_imgui.hpp"

namespace vel::painter_limits_test {
namespace {

// A window's draw list of a headless frame whose renderer, as the program's, takes draw commands that each
// begin at their own vertex: the list may then hold any number of vertices, and the indices of one call
// reach 65,535 of them.
class ImGuiBackendLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(testing::painter_gui().context);
    ImGuiIO& io = ImGui::GetIO();
    flags = io.BackendFlags;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(400, 300));
    ImGui::Begin("grenzen");
    list = ImGui::GetWindowDrawList();
    painter.emplace(*list, testing::carried_font());
  }
  void TearDown() override {
    ImGui::End();
    ImGui::Render();
    ImGui::GetIO().BackendFlags = flags;
    ImGui::SetCurrentContext(previous);
  }
  // What one painting added: its vertices, and the box around them.
  struct Drawn {
    int vertices = 0;
    std::optional<Rect> box;
  };
  Drawn drawn_by(const std::function<void()>& paint) {
    const int before = list->VtxBuffer.Size;
    paint();
    EXPECT_EQ(test::unused_vertices(*list), 0);
    Drawn out{list->VtxBuffer.Size - before, std::nullopt};
    for (int i = before; i < list->VtxBuffer.Size; ++i) {
      const ImVec2 p = list->VtxBuffer[i].pos;
      take_in(out.box, Rect{{p.x, p.y}, {p.x, p.y}});
    }
    return out;
  }

  ImGuiContext* previous = nullptr;
  ImGuiBackendFlags flags = 0;
  ImDrawList* list = nullptr;
  std::optional<ImGuiPainter> painter;
};

// Points on a circle about the window's middle, many to a pixel.
std::vector<Point> circle_points(std::size_t count, Point centre, float radius) {
  std::vector<Point> points;
  for (std::size_t i = 0; i < count; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
    points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  return points;
}

// A zigzag from the left edge, `step` apart.
std::vector<Point> zigzag(std::size_t count, float step) {
  std::vector<Point> points;
  for (std::size_t i = 0; i < count; ++i)
    points.push_back({10 + step * static_cast<float>(i), i % 2 == 0 ? 100.0f : 120.0f});
  return points;
}

TEST_F(ImGuiBackendLimits, AHugePathIsDrawnWholeInCallsTheToolkitTakes) {
  struct Case {
    const char* name;
    std::vector<Point> points;
    bool closed;
    Colour fill;
    Stroke stroke;
    Rect reach;  // the box the drawn vertices must reach at least
  };
  // At and past the toolkit's limit: 16,384 points of a stroke, 32,768 of a fill.
  const Rect line{{10, 100}, {329, 120}}, ring{{110, 60}, {290, 240}};
  const Case cases[] = {
      {"line 16,383", zigzag(16'383, 0.02f), false, transparent, {1.3f, black}, line},
      {"thick line 16,384", zigzag(16'384, 0.02f), false, transparent, {3, black}, line},
      {"filled ring 32,768", circle_points(32'768, {200, 150}, 90), true, white, no_stroke, ring},
      {"filled and stroked ring 20,000",
       circle_points(20'000, {200, 150}, 90),
       true,
       white,
       {2.5f, black},
       ring},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Drawn drawn = drawn_by([&] { painter->path(c.points, c.closed, c.fill, c.stroke); });
    ASSERT_TRUE(drawn.box);
    EXPECT_LE(drawn.box->min.x, c.reach.min.x + 0.5f);
    EXPECT_LE(drawn.box->min.y, c.reach.min.y + 0.5f);
    EXPECT_GE(drawn.box->max.x, c.reach.max.x - 0.5f);
    EXPECT_GE(drawn.box->max.y, c.reach.max.y - 0.5f);
    EXPECT_GE(static_cast<std::size_t>(drawn.vertices), c.points.size());
  }
}

// The parts of a huge line out of sight cost nothing; shapes wholly out of sight are left out.
TEST_F(ImGuiBackendLimits, WhatLiesOutOfSightIsLeftOut) {
  std::vector<Point> far_line = zigzag(100'000, 0.01f);  // from x 10 to 1,010: the window is 400 wide
  const Drawn line = drawn_by([&] { painter->path(far_line, false, transparent, {1, black}); });
  EXPECT_LT(line.vertices, 60'000 * 4);
  EXPECT_GE(line.box->max.x, 400.0f);
  for (Point& p : far_line) p.y += 5000;
  EXPECT_EQ(drawn_by([&] { painter->path(far_line, true, white, {1, black}); }).vertices, 0);
  EXPECT_EQ(drawn_by([&] { painter->circle({-50, 50}, 10, white, {1, black}); }).vertices, 0);
  EXPECT_EQ(drawn_by([&] { painter->ellipse({50, 400}, {20, 60}, white, {1, black}); }).vertices, 0);
  EXPECT_GT(drawn_by([&] { painter->circle({-5, 50}, 10, white, {1, black}); }).vertices, 0);
  EXPECT_GT(drawn_by([&] { painter->ellipse({50, 330}, {20, 60}, white, {1, black}); }).vertices, 0);
}

}  // namespace
}  // namespace vel::painter_limits_test
