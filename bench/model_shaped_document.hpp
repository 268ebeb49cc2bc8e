#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "model/records.hpp"
#include "model/relationship_rules.hpp"

namespace vel {

// How many views and folders a model-shaped document holds.
struct ViewsAndFolders {
  int views = 0;
  int folders = 0;
};

// One view per hundred elements, one folder per ten views.
inline ViewsAndFolders view_per_hundred_elements(int elements) {
  const int views = std::max(1, elements / 100);
  return {views, 1 + views / 10};
}

// Five views and ten folders, and one view more per 250 elements and one folder more per eight of those: 405
// views in 60 folders at 100,000 elements, 4,005 in 510 at a million.
inline ViewsAndFolders views_in_folders(int elements) {
  return {5 + elements / 250, 10 + elements / 2000};
}

// A document holding what a real model holds, of the given number of elements: every element type, names
// with accented letters, documentation of several lines with quotes, owners, costs, criticalities, junctions,
// table columns and decision tables; one and a half relationships per element of the kinds the catalogue
// allows, some named, with RACI letters and cardinalities; a folder tree holding the views (two folders in
// three nested in the one before); views of thirty nodes, five of them nested in a container, with
// connections (a third with bend points), view references and notes, in several notations.
inline Document model_shaped_document(int elements, ViewsAndFolders shape) {
  Document doc;
  doc.model.name = "Onderneming \"Noord\"";
  Model& m = doc.model;
  const auto& kinds = all_element_types();
  const int view_count = shape.views;
  const int folder_count = shape.folders;
  for (int f = 0; f < folder_count; ++f) {
    Folder folder{new_id(), "Domein " + std::to_string(f), {}};
    if (f % 3 != 0) folder.parent = doc.folders[static_cast<std::size_t>(f - 1)].id;
    doc.folders.push_back(std::move(folder));
  }

  m.elements.reserve(static_cast<std::size_t>(elements));
  for (int i = 0; i < elements; ++i) {
    const std::string n = std::to_string(i);
    Element e{new_id(), kinds[static_cast<std::size_t>(i) % kinds.size()],
              (i % 9 == 0 ? "Cliëntregistratie " : "Klantportaal ") + n};
    if (i % 4 != 0) {
      e.documentation = "Verzorgt de \"intake\" van aanvragen voor afdeling " + n +
                        ".\nZie het beleid van 2024; kosten worden per kwartaal herzien.";
      for (int line = 0; line < i % 5; ++line)
        e.documentation += "\n- afspraak " + std::to_string(line) + ": \\\\share\\map";
    }
    if (i % 2 == 0) e.owner = "Team " + std::to_string(i % 37);
    if (i % 3 == 0) e.cost = 1250.75 * (i % 13) + 0.37 * i;
    if (i % 5 < 2) e.criticality = static_cast<Criticality>(i % 5 == 0 ? i % 4 : 4);
    if (e.kind == ElementType::Junction) e.or_junction = i % 2 == 0;
    if (e.kind == ElementType::DataObject && i > 100) {
      for (int c = 0; c < 4; ++c)
        e.columns.push_back(Column{
            "kolom_" + std::to_string(c), c == 0 ? "integer" : "varchar(80)", c == 0, c < 2, c == 0,
            c == 3 ? std::optional<Id>(m.elements[static_cast<std::size_t>(i - 43)].id) : std::nullopt});
    }
    if (e.kind == ElementType::Assessment && i % 2 == 1) {
      DecisionTable table;
      table.hit_policy = HitPolicy::First;
      table.inputs = {{"Leeftijd", "number", ""}, {"Regio", "string", "\"Noord\",\"Zuid\""}};
      table.outputs = {{"Korting", "number", ""}};
      table.rules = {{{"< 18", "\"Noord\""}, {"10"}, "jongeren"},
                     {{">= 18", "-"}, {"0"}, ""},
                     {{"-", "\"Zuid\""}, {"5"}, "regio"}};
      e.decision_table = std::move(table);
    }
    m.elements.push_back(std::move(e));
  }

  const int relationships = elements * 3 / 2;
  m.relationships.reserve(static_cast<std::size_t>(relationships));
  auto relate = [&](int s, int t, int i) -> const Relationship& {
    const Element& source = m.elements[static_cast<std::size_t>(s)];
    const Element& target = m.elements[static_cast<std::size_t>(t)];
    auto allowed = allowed_relationship_types(source.kind, target.kind);
    Relationship r{new_id(),
                   allowed.empty() ? RelationshipType::association(i % 2 == 0)
                                   : allowed[static_cast<std::size_t>(i) % allowed.size()],
                   source.id, target.id, i % 5 == 0 ? "gebruikt \"dagelijks\"" : ""};
    if (i % 10 == 3) r.raci = static_cast<RaciLetter>(i % 4);
    if (i % 20 == 7) r.cardinality = Cardinality{Multiplicity::ExactlyOne, Multiplicity::ZeroOrMany};
    m.relationships.push_back(std::move(r));
    return m.relationships.back();
  };

  constexpr int nodes_per_view = 30, nested = 5;
  for (int v = 0; v < view_count; ++v) {
    Diagram view = new_diagram("Overzicht " + std::to_string(v));
    view.folder = doc.folders[static_cast<std::size_t>(v % folder_count)].id;
    view.notation = v % 10 == 3 ? Notation::Bpmn : v % 10 == 7 ? Notation::Dmn : Notation::ArchiMate;
    const int first = (v * 100) % elements;
    for (int k = 0; k < nodes_per_view && k < elements; ++k) {
      const int e = (first + k) % elements;
      const float x = 40.5f + static_cast<float>(k % 6) * 180.25f,
                  y = 30.0f + static_cast<float>(k / 6) * 110.5f;
      Node node{m.elements[static_cast<std::size_t>(e)].id, {{x, y}, {x + 120, y + 55}}};
      if (k == 0) node.rect.max = {x + 600, y + 400};
      if (k > 0 && k <= nested) {
        node.parent = view.nodes.front().element;
        node.nesting = relate(first, e, k).id;
      }
      if (view.notation == Notation::Bpmn) node.bpmn = k == 0 ? BpmnKind::Pool : BpmnKind::Task;
      if (view.notation == Notation::Dmn) node.dmn = k % 2 == 0 ? DmnKind::Decision : DmnKind::InputData;
      view.nodes.push_back(std::move(node));
    }
    for (int k = nested + 1; k + 1 < static_cast<int>(view.nodes.size()); ++k) {
      const int s = (first + k) % elements, t = (first + k + 1) % elements;
      Connection c{relate(s, t, k).id, static_cast<Routing>(k % 3), {}};
      if (c.routing == Routing::Manual) c.bendpoints = {{100.5f + k, 200.25f}, {-31.0f, 50.0f + k}};
      view.connections.push_back(std::move(c));
    }
    view.notes.push_back(Note{{{700, 20}, {900, 80}}, "Let op:\n\"concept\" versie " + std::to_string(v)});
    doc.diagrams.push_back(std::move(view));
  }
  for (std::size_t v = 0; v < doc.diagrams.size(); ++v)
    doc.diagrams[v].view_refs.push_back(
        ViewRef{doc.diagrams[(v + 1) % doc.diagrams.size()].id, {{720, 120}, {840, 175}}});

  for (int i = 0; static_cast<int>(m.relationships.size()) < relationships; ++i)
    relate(i % elements, (i * 7 + 3) % elements, i);
  return doc;
}

inline Document model_shaped_document(int elements) {
  return model_shaped_document(elements, view_per_hundred_elements(elements));
}

}  // namespace vel
