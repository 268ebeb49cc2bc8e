/*
 * Feeds mouse input to ImGui and checks the dock state that comes out. The fixture starts with tab
 * 1 in the left half and tab 2 in the right; its mouse helpers each change one input and draw a
 * frame, in which draw_dock reacts and calls back into the viewer. The viewer's lists tell which
 * contents were drawn and which tabs were held, while rect_of works out a leaf's place from the
 * tree as it then stands. The last test skips the mouse and hands ImGui a drag payload directly.
 */
#include "ui/dock/dock_view.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "ui/dock/dock_geometry.hpp"

namespace vel {
namespace {

class TabsByNumber : public DockViewer<int> {
 public:
  std::string title(const int& tab) override { return "Tab " + std::to_string(tab); }
  ImGuiID id(const int& tab) override { return 1000 + static_cast<ImGuiID>(tab); }
  void content(int& tab) override {
    ImGui::Text("inhoud %d", tab);
    shown.push_back(tab);
  }
  void tab_response(const int& tab, const DockTabResponse& response) override {
    if (response.held) held.push_back(tab);
  }
  std::vector<int> shown, held;
};

// Draws the dock headless, one input change per frame, in a host window at the top left of an 800 by 600
// display.
class DockDrawing : public testing::Test {
 protected:
  void SetUp() override {
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without an ini file no window settings are loaded or saved, so one test's layout cannot
    // reach the next.
    io.IniFilename = nullptr;
    io.DisplaySize = {800, 600};
    io.DeltaTime = 1.0f / 60;
    unsigned char* pixels;
    int width, height;
    // Asking for the pixels builds the font atlas, which NewFrame needs and no renderer does here.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    dock = new_dock_state(1);
    split_dock_node(dock, {main_surface, 0}, DockSplit::Right, 0.5f, {2});
    frame();
  }
  void TearDown() override { ImGui::DestroyContext(context_); }

  void frame() {
    // Holds one frame's contents only, whereas `held` gathers over all frames so that a test can
    // read it after the release.
    viewer.shown.clear();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(host_size);
    // Without padding the dock starts at (0, 0) and fills the host, as rect_of assumes. Begin
    // reads the padding, so it is popped before the dock draws anything.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::Begin("host", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGui::PopStyleVar();
    draw_dock(dock, viewer);
    ImGui::End();
    ImGui::Render();
  }
  void move_to(Point p) {
    ImGui::GetIO().MousePos = {p.x, p.y};
    frame();
  }
  void press() {
    ImGui::GetIO().MouseDown[0] = true;
    frame();
  }
  void release() {
    ImGui::GetIO().MouseDown[0] = false;
    frame();
  }
  void drag(Point from, Point to) {
    move_to(from);
    press();
    // A step past ImGui's drag threshold while the button is down, so that the press counts as a
    // drag before the pointer reaches its target.
    move_to({from.x + 20, from.y + 20});
    move_to(to);
    release();
  }
  Rect rect_of(int tab) {
    auto place = find_dock_tab(dock, tab);
    EXPECT_TRUE(place && place->leaf.surface == main_surface);
    return layout_dock_tree(dock.main, {{0, 0}, {host_size.x, host_size.y}},
                            dock_detail::separator_gap)[place->leaf.node];
  }

  ImVec2 host_size{800, 600};
  DockState<int> dock;
  TabsByNumber viewer;

 private:
  ImGuiContext* context_ = nullptr;
};

constexpr Point first_tab{15, 9};

TEST_F(DockDrawing, ShowsTheActiveTabOfEveryLeaf) {
  EXPECT_EQ(viewer.shown, (std::vector<int>{1, 2}));
}

TEST_F(DockDrawing, DraggingATabToTheLowerQuarterOfAnotherLeafSplitsIt) {
  drag(first_tab, {600, 560});
  EXPECT_FALSE(viewer.held.empty());
  EXPECT_EQ(viewer.held.front(), 1);
  // Tab 1 left its leaf, which closed; it now lies below tab 2 across the whole width.
  EXPECT_EQ(rect_of(2).max.y, rect_of(1).min.y - dock_detail::separator_gap);
  EXPECT_EQ(rect_of(1).min.x, 0);
  EXPECT_EQ(rect_of(1).max.x, 800);
  EXPECT_TRUE(is_valid_dock_state(dock));
}

TEST_F(DockDrawing, DraggingATabOntoAnotherTabBarJoinsItsTabs) {
  // Height 9 lies in the tab bar and x 700 to the right of tab 2, so tab 1 is added after it and
  // becomes active at index 1.
  drag(first_tab, {700, 9});
  auto place = find_dock_tab(dock, 1);
  ASSERT_TRUE(place);
  EXPECT_EQ(dock.main.nodes.size(), 1u);
  EXPECT_EQ(dock.main.nodes[0].tabs, (std::vector<int>{2, 1}));
  EXPECT_EQ(dock.main.nodes[0].active, 1u);
}

TEST_F(DockDrawing, DroppingATabOutsideTheDockOpensAFloatingWindow) {
  // Leaves the display's right 200 pixels free, so that (700, 300) is on the display but outside
  // the dock.
  host_size = {600, 600};
  frame();
  drag({rect_of(2).min.x + 15, 9}, {700, 300});
  ASSERT_EQ(dock.windows.size(), 1u);
  EXPECT_EQ(dock.windows[0].tree.nodes[0].tabs, std::vector<int>{2});
  EXPECT_TRUE(dock.windows[0].rect.contains({700, 300}));
  // The drop changed the dock during the release frame; one more frame shows the new arrangement,
  // main surface first and then the window.
  frame();
  EXPECT_EQ(viewer.shown, (std::vector<int>{1, 2}));
}

TEST_F(DockDrawing, ATabPressedAndReleasedWithoutMovingStaysAndBecomesFocused) {
  move_to({415, 9});
  press();
  release();
  EXPECT_EQ(dock.main.nodes.size(), 3u);
  EXPECT_EQ(dock.focus, find_dock_tab(dock, 2)->leaf);
}

TEST_F(DockDrawing, TheCloseControlRemovesTheTab) {
  // Aims at the middle of the control: 8 before the title, the title's width, 4 between, then half
  // a control as wide as the font size.
  float close_x = 8 + ImGui::CalcTextSize("Tab 1").x + 4 + ImGui::GetFontSize() / 2;
  move_to({close_x, 9});
  press();
  release();
  EXPECT_FALSE(find_dock_tab(dock, 1));
  EXPECT_EQ(dock.main.nodes.size(), 1u);
}

TEST_F(DockDrawing, DraggingTheSeparatorChangesTheFraction) {
  move_to({400, 300});
  press();
  move_to({300, 300});
  move_to({200, 300});
  release();
  // The pointer at 200 is the middle of a gap 4 wide, so the left side gets 198 of the 796 pixels
  // the gap leaves.
  EXPECT_NEAR(dock.main.nodes[0].fraction, 198.0f / 796, 1e-4);
}

}  // namespace
}  // namespace vel

namespace vel {
namespace {

// A payload of the dock's type but not of its size (another part of the program, or a stale build) is no
// dragged tab: it is never read past its end.
TEST_F(DockDrawing, APayloadOfAnotherSizeIsNoDraggedTab) {
  ImGui::NewFrame();
  // An external source needs no hovered or active item, so the payload can be set without drawing
  // a window.
  ASSERT_TRUE(ImGui::BeginDragDropSource(ImGuiDragDropFlags_SourceExtern));
  const char one_byte = 1;
  ImGui::SetDragDropPayload("vel-dock-tab", &one_byte, sizeof one_byte);
  ImGui::EndDragDropSource();
  EXPECT_EQ(dock_detail::dragged_tab(), std::nullopt);
  ImGui::Render();
}

}  // namespace
}  // namespace vel
