#pragma once

#include <imgui.h>

#include <vector>

#include "ui/embedded.hpp"
#include "ui/painter/painter_recorder.hpp"

namespace vel::testing {

struct PainterGui {
  ImGuiContext* context = nullptr;
  ImFont* font = nullptr;
};

// One headless ImGui context of the painter tests with the carried font in its atlas; other tests' contexts
// are left as they were.
inline const PainterGui& painter_gui() {
  static PainterGui gui = [] {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(800, 600);
    io.DeltaTime = 1.0f / 60;
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    auto bytes = vel::embedded::ubuntu_light_ttf();
    ImFont* f = io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(bytes.data()),
                                               static_cast<int>(bytes.size()), 16.0f, &config);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::SetCurrentContext(previous);
    return PainterGui{context, f};
  }();
  return gui;
}

inline ImFont& carried_font() {
  return *painter_gui().font;
}

// Every shape of a recording with groups opened, in painting order.
inline void flatten_shapes(const std::vector<Shape>& shapes, std::vector<const Shape*>& out) {
  for (const Shape& s : shapes) {
    if (auto* g = std::get_if<GroupShape>(&s.kind)) {
      flatten_shapes(g->members, out);
    } else {
      out.push_back(&s);
    }
  }
}

template <class T>
std::vector<const T*> shapes_of(const ShapeRecorder& rec) {
  std::vector<const Shape*> all;
  flatten_shapes(rec.shapes(), all);
  std::vector<const T*> out;
  for (const Shape* s : all) {
    if (auto* t = std::get_if<T>(&s->kind)) out.push_back(t);
  }
  return out;
}

}  // namespace vel::testing
