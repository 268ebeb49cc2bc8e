/*
 * Pins the exact text that serialize_document_snapshot gives: the order of the keys, null for
 * links that are absent, the form of numbers and the order of lists. The expected strings are
 * compared character for character, so a renamed or moved key fails here.
 */
#include "document/snapshot.hpp"

#include <gtest/gtest.h>

#include "model/text/id_text.hpp"

namespace vel {
namespace {

TEST(Snapshot, NewDocument) {
  Document doc = new_document();
  EXPECT_EQ(
      serialize_document_snapshot(doc),
      "{\"format\":\"quindarel\",\"version\":2,\"model\":{\"name\":\"Nieuwe repository\",\"elements\":[],"
      "\"relationships\":[]},\"diagrams\":[{\"id\":\"" +
          id_text(doc.diagrams[0].id) +
          "\",\"name\":\"Standaardview\",\"nodes\":[],\"connections\":[],\"view_refs\":[],\"folder\":null,"
          "\"notation\":\"ArchiMate\"}],\"folders\":[]}");
}

TEST(Snapshot, NodesKeepExactCoordinatesAndWriteAbsentLinksAsNull) {
  Document doc = new_document();
  Id element = new_id();
  // 10.25 and 33.333332 come out with the digits of the float, not of the longer double it would
  // widen to, while the whole numbers 130 and 60 gain a `.0`.
  doc.diagrams[0].nodes.push_back(
      Node{element, {{10.25f, 33.333332f}, {130, 60}}, std::nullopt, std::nullopt, BpmnKind::Task});
  std::string text = serialize_document_snapshot(doc);
  EXPECT_NE(text.find("\"nodes\":[{\"element\":\"" + id_text(element) +
                      "\",\"rect\":{\"min\":{\"x\":10.25,\"y\":33.333332},\"max\":{\"x\":130.0,\"y\":60.0}},"
                      "\"parent\":null,\"nesting\":null,\"bpmn\":\"Task\"}]"),
            std::string::npos)
      << text;
}

TEST(Snapshot, ListOrderChangesTheText) {
  Document doc = new_document();
  add_element(doc.model, ElementType::Goal, "a");
  add_element(doc.model, ElementType::Goal, "b");
  std::string before = serialize_document_snapshot(doc);
  // Both elements stay as they are and just trade places, so a difference can come from their
  // order alone.
  std::swap(doc.model.elements[0], doc.model.elements[1]);
  EXPECT_NE(serialize_document_snapshot(doc), before);
}

}  // namespace
}  // namespace vel
