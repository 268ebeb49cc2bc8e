#pragma once

#include <imgui.h>

#include <string>
#include <vector>

#include "model/records.hpp"
#include "platform/fonts.hpp"

namespace vel {

inline constexpr int view_nodes = 1000;
inline constexpr int view_connections = 1500;

// The program's fonts, built once for every benchmark.
inline ImFontAtlas& bench_fonts() {
  static ImFontAtlas* atlas = [] {
    auto* a = new ImFontAtlas();
    add_fonts(*a);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    a->GetTexDataAsRGBA32(&pixels, &width, &height);
    return a;
  }();
  return *atlas;
}

// One view of 1,000 nodes in a grid of 40 columns with 1,500 connections, in a repository of the given number
// of elements and one and a half times as many relationships; the view's records are spread through the
// lists.
inline Document large_document(int elements) {
  Document doc = new_document();
  Model& m = doc.model;
  const int stride = elements / view_nodes;
  std::vector<Id> shown;
  for (int i = 0; i < elements; ++i) {
    // Names of one length in both repositories, so that both lay out the same amount of text.
    std::string number = std::to_string(i);
    const Id id = add_element(m, ElementType::ApplicationComponent,
                              "Component " + std::string(6 - number.size(), '0') + number);
    if (i % stride == 0 && static_cast<int>(shown.size()) < view_nodes) shown.push_back(id);
  }
  Diagram& view = doc.diagrams.front();
  for (int i = 0; i < view_nodes; ++i) {
    const float x = static_cast<float>(i % 40) * 160, y = static_cast<float>(i / 40) * 100;
    view.nodes.push_back(Node{shown[i], {{x, y}, {x + 120, y + 55}}});
  }
  const int relationships = elements * 3 / 2;
  const int rel_stride = relationships / view_connections;
  for (int i = 0; i < relationships; ++i) {
    const Id id = new_id();
    const bool drawn = i % rel_stride == 0 && static_cast<int>(view.connections.size()) < view_connections;
    const int k = static_cast<int>(view.connections.size());
    const Id source = drawn ? shown[k % view_nodes] : m.elements[i % elements].id;
    const Id target =
        drawn ? shown[(k + 1 + k / view_nodes * 39) % view_nodes] : m.elements[(i + 1) % elements].id;
    m.relationships.push_back(
        Relationship{id, RelationshipType::of(RelationshipKind::Serving), source, target});
    if (drawn) view.connections.push_back(Connection{id});
  }
  return doc;
}

// The large document with as many more views as a real repository of its size holds: one per 250 elements
// (4,000 at a million), each of 30 nodes and up to 20 connections, in one folder per 2,000 elements (and ten
// more), the folders nested three deep. The large view stays the first.
inline Document foldered_document(int elements) {
  Document doc = large_document(elements);
  Model& m = doc.model;
  const int folder_count = 10 + elements / 2000, view_count = 4 + elements / 250;
  for (int f = 0; f < folder_count; ++f) {
    Folder folder{new_id(), "Domein " + std::to_string(f), {}};
    if (f % 3 != 0) folder.parent = doc.folders.back().id;
    doc.folders.push_back(std::move(folder));
  }
  for (int v = 0; v < view_count; ++v) {
    Diagram view = new_diagram("Overzicht " + std::to_string(v));
    view.folder = doc.folders[static_cast<std::size_t>(v % folder_count)].id;
    // Thirty elements in a row; the relationship at an element's position mostly joins it to the next one.
    const int first = (v * 211) % (elements - 30);
    for (int k = 0; k < 30; ++k) {
      const float x = static_cast<float>(k % 6) * 180, y = static_cast<float>(k / 6) * 110;
      view.nodes.push_back(
          Node{m.elements[static_cast<std::size_t>(first + k)].id, {{x, y}, {x + 120, y + 55}}});
    }
    for (int k = 0; k < 29 && view.connections.size() < 20; ++k) {
      const Relationship& r = m.relationships[static_cast<std::size_t>(first + k)];
      if (find_node(view, r.source) && find_node(view, r.target))
        view.connections.push_back(Connection{r.id});
    }
    doc.diagrams.push_back(std::move(view));
  }
  return doc;
}

}  // namespace vel
