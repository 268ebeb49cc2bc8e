#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/every_notation_document.hpp"
#include "model/operations/folders.hpp"
#include "model/records.hpp"

namespace vel::test {

inline constexpr std::size_t long_text_characters = 25'000;
// Rules of the long document's decision table, every one matching its test values.
inline constexpr std::size_t long_table_rules = 10'000;
// Rules at each end of that table whose cells, outputs and annotations are long too.
inline constexpr std::size_t long_rules_at_each_end = 3;

// A text of `long_text_characters` characters: the start, then words with accented letters; with `lines`,
// a line break after every few of them, as a long note or documentation reads.
inline std::string long_text_from(std::string start, bool lines = false) {
  static const std::string words = " lange tekst met één café en ëxtra woorden";
  std::string text = std::move(start);
  std::size_t characters = 0;
  std::size_t end = 0;
  for (std::size_t added = 0;; ++end) {
    if (end == text.size()) text += lines && ++added % 3 == 0 ? words + "\n" : words;
    if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) continue;  // a continuation byte
    if (characters++ == long_text_characters) break;
  }
  text.resize(end);
  return text;
}

// A list of numbers, "1, 2, 3, …", of `long_text_characters` characters: a cell that matches 1.
inline std::string long_number_list() {
  std::string text;
  for (int n = 1; text.size() + 8 < long_text_characters; ++n)
    text += (n > 1 ? ", " : "") + std::to_string(n);
  while (text.size() < long_text_characters) text += " ";
  return text;
}

// The text quoted, as a string cell or value reads.
inline std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// The string the second input's long cells hold, and its test value.
inline std::string long_test_string() {
  return long_text_from("Toetswaarde");
}

// The first decision of the document's DMN view.
inline Element* first_decision_element(Document& doc) {
  for (const Diagram& view : doc.diagrams) {
    if (view.notation != Notation::Dmn) continue;
    for (const Node& node : view.nodes)
      if (node.dmn == DmnKind::Decision) return find_element_mut(doc.model, node.element);
  }
  ADD_FAILURE() << "no decision";
  return nullptr;
}

// The test values that every rule of the long document's decision table matches.
inline std::vector<std::string> long_table_test_values() {
  return {"1", quoted(long_test_string()), long_text_from("Vrij")};
}

// A decision table of long labels, types and allowed values, of `long_table_rules` rules that all match
// `long_table_test_values()`; the rules at both ends hold long cells, outputs and annotations, those between
// short ones.
inline DecisionTable long_decision_table(HitPolicy policy) {
  DecisionTable table;
  table.hit_policy = policy;
  for (const char* start : {"Leeftijd", "Klantsoort", "Vrije invoer"})
    table.inputs.push_back({long_text_from(start), long_text_from("Type"), long_text_from("Waarden")});
  std::string allowed;
  for (int n = 1; allowed.size() < long_text_characters; ++n)
    allowed += (n > 1 ? ", " : "") + quoted("uitkomst " + std::to_string(n));
  for (const char* start : {"Korting", "Reden"})
    table.outputs.push_back({long_text_from(start), long_text_from("Type"), allowed});
  const std::string numbers = long_number_list(), text = quoted(long_test_string());
  const std::string long_output = quoted(long_text_from("Uitkomst")),
                    annotation = long_text_from("Toelichting");
  table.rules.reserve(long_table_rules);
  for (std::size_t n = 0; n < long_table_rules; ++n) {
    const bool long_rule = n < long_rules_at_each_end || n + long_rules_at_each_end >= long_table_rules;
    Rule rule;
    rule.inputs = {long_rule ? numbers : "-", long_rule ? text : "-", "-"};
    rule.outputs = {long_rule ? long_output : quoted("uitkomst " + std::to_string(n % 7 + 1)),
                    long_rule ? long_output : quoted("uitkomst 1")};
    if (long_rule) rule.annotation = annotation;
    table.rules.push_back(std::move(rule));
  }
  return table;
}

// The document of every notation in which every text the user names is long: the model's, folders', views',
// elements' and relationships' names, documentation and owners, the views' notes, the ERD tables' columns
// and types; the views lie in two folders, one in the other, and the first decision holds a long table.
inline Document document_of_long_texts(HitPolicy policy = HitPolicy::Collect) {
  Document doc = document_of_every_notation();
  doc.model.name = long_text_from("Model");
  std::size_t n = 0;
  for (Element& element : doc.model.elements) {
    const std::string number = std::to_string(++n) + " ";
    element.name = long_text_from(number + (element.name.empty() ? "Naam" : element.name));
    element.documentation = long_text_from(number + "Toelichting", true);
    element.owner = long_text_from(number + "Eigenaar");
    element.cost = 1000.0 * static_cast<double>(n);
    element.criticality = static_cast<Criticality>(n % 5);
    for (Column& column : element.columns) {
      column.name = long_text_from(number + column.name);
      column.data_type = long_text_from(number + column.data_type);
    }
  }
  for (Relationship& relationship : doc.model.relationships)
    relationship.name = long_text_from(std::to_string(++n) + " Relatie");
  const Id outer = add_folder(doc, long_text_from("Map"), std::nullopt);
  const Id inner = add_folder(doc, long_text_from("Submap"), outer);
  for (std::size_t v = 0; v < doc.diagrams.size(); ++v) {
    Diagram& view = doc.diagrams[v];
    view.name = long_text_from(std::to_string(v + 1) + " View");
    if (v % 3 != 0) view.folder = v % 3 == 1 ? outer : inner;
    if (view.notation != Notation::Raci)
      view.notes.push_back(
          {{{600, 20}, {760, 100}}, long_text_from(std::to_string(v + 1) + " Notitie", true)});
  }
  if (Element* decision = first_decision_element(doc)) decision->decision_table = long_decision_table(policy);
  return doc;
}

}  // namespace vel::test
