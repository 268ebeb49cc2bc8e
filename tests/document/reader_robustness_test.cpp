#include <gtest/gtest.h>

#include <random>

#include "document/document_file.hpp"
#include "document/document_reader.hpp"
#include "document/snapshot.hpp"

namespace vel {
namespace {

Document sample_document() {
  Document doc = new_document();
  Id a = add_element(doc.model, ElementType::ApplicationComponent, "App");
  Id b = add_element(doc.model, ElementType::DataObject, "Gegevens");
  doc.model.relationships.push_back(
      Relationship{new_id(), RelationshipType::access_of(AccessKind::Read), a, b, "leest"});
  doc.model.elements[0].columns.push_back(Column{"id", "int", true});
  doc.model.elements[1].decision_table =
      DecisionTable{HitPolicy::First, Aggregation::Count, {Clause{"x"}}, {}, {}};
  doc.folders.push_back(Folder{new_id(), "Map"});
  auto& view = doc.diagrams[0];
  view.nodes = {Node{a, {{0, 0}, {100, 50}}}, Node{b, {{200, 0}, {300, 50}}}};
  view.connections = {Connection{doc.model.relationships[0].id, Routing::Manual, {{10, 20}}}};
  view.notes = {Note{{{0, 0}, {1, 1}}, "n"}};
  return doc;
}

// Truncated and mutated documents: each gives a document or one message, never a crash or a hang.
TEST(ReaderRobustness, DamagedTextsGiveADocumentOrAMessage) {
  Document doc = sample_document();
  const std::string sources[] = {document_file_text(doc), serialize_document_snapshot(doc)};
  const char replacements[] = {'{',  '}', '[', ']', '"',  ',',    ':', '\\',
                               '\n', '0', '-', 'e', '\0', '\xff', ' '};
  std::mt19937 random(20240611);
  std::size_t messages = 0, documents = 0;
  for (const auto& source : sources) {
    for (std::size_t cut = 0; cut < source.size(); cut += 7) {
      auto read = parse_document(source.substr(0, cut));
      (read ? documents : messages)++;
      if (!read) {
        EXPECT_FALSE(read.error().empty());
      }
    }
    for (int round = 0; round < 3000; ++round) {
      std::string text = source;
      int edits = 1 + static_cast<int>(random() % 4);
      for (int e = 0; e < edits; ++e) {
        std::size_t at = random() % text.size();
        switch (random() % 3) {
          case 0:
            text[at] = replacements[random() % sizeof replacements];
            break;
          case 1:
            text.erase(at, 1 + random() % 8);
            break;
          default:
            text.insert(at, text.substr(random() % text.size(), 1 + random() % 16));
        }
        if (text.empty()) text = "x";
      }
      auto read = parse_document(text);
      (read ? documents : messages)++;
      if (read) {
        EXPECT_FALSE(read->diagrams.empty());
      }
    }
  }
  EXPECT_GT(messages, 0u);
  EXPECT_GT(documents, 0u);
}

}  // namespace
}  // namespace vel
