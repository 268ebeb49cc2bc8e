#include <gtest/gtest.h>

#include <random>

#include "document/document_file.hpp"
#include "document/document_reader.hpp"
#include "document/json/json_heap.hpp"
#include "document/json_support.hpp"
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

// A list of a million zeros, about two bytes of text each.
std::string long_list() {
  std::string list = "[0";
  for (int i = 0; i < 1'000'000; ++i) list += ",0";
  return list + "]";
}

// The most the JSON heap held, beyond what it held before, while the text was read.
std::size_t heap_peak_reading(const std::string& text, RecordReading reading = RecordReading::Direct) {
  reset_json_heap_peak();
  const std::size_t before = json_heap_use().now;
  EXPECT_TRUE(parse_document(text, reading)) << text.substr(0, 80);
  return json_heap_use().peak - before;
}

using test::lines_header;

// A member that no reader looks at is parsed but never built, in a line and in a whole document, whether the
// record is read straight from the text or, for the escape in its name, as a tree.
TEST(ReaderRobustness, UnreadMembersAreNotBuilt) {
  const std::string list = long_list();
  const std::string texts[] = {
      std::string(lines_header) + R"({"type":"model","name":"","x":)" + list + "}\n",
      std::string(lines_header) + R"({"type":"model","name":"\u00e9","x":)" + list + "}\n",
      R"({"format":"quindarel","version":2,"model":{"name":"","elements":[],"relationships":[]},"diagrams":[],"x":)" +
          list + "}",
  };
  for (const auto& text : texts) {
    for (RecordReading reading : {RecordReading::Direct, RecordReading::TreeOnly})
      EXPECT_LT(heap_peak_reading(text, reading), text.size() / 16) << text.substr(0, 60);
  }
}

// A line whose tag does not come first is built whole: its tree costs the same small multiple of its text at
// any length.
TEST(ReaderRobustness, TreeReadingGrowsWithTheText) {
  const std::string list = long_list();
  const std::string line = std::string(lines_header) + R"({"name":"","x":)";
  const std::string small = line + list + R"(,"type":"model"})" + "\n";
  const std::string large =
      line + list.substr(0, list.size() - 1) + "," + list.substr(1) + R"(,"type":"model"})" + "\n";
  const double small_ratio = static_cast<double>(heap_peak_reading(small)) / small.size();
  const double large_ratio = static_cast<double>(heap_peak_reading(large)) / large.size();
  EXPECT_GT(small_ratio, 4.0);  // built, not passed over
  EXPECT_LT(large_ratio, 20.0);
  EXPECT_LT(large_ratio, small_ratio * 1.25);
}

// A heap that runs out while a record is built gives the reader's message, not a crash.
TEST(ReaderRobustness, HeapRunningOutGivesTheMessage) {
  const std::string text =
      std::string(lines_header) + R"({"name":"","x":)" + long_list() + R"(,"type":"model"})" + "\n";
  for (RecordReading reading : {RecordReading::Direct, RecordReading::TreeOnly}) {
    limit_json_heap(json_heap_use().now + text.size());
    auto read = parse_document(text, reading);
    limit_json_heap(std::nullopt);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), "openen mislukt: onvoldoende geheugen");
  }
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
