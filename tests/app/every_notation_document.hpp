#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "document/document_reader.hpp"
#include "model/records.hpp"
#include "raci/raci_rules.hpp"

namespace vel::test {

// The document of every notation: the fixture's five views, a RACI view of its processes and roles, and an
// element no view shows.
inline Document document_of_every_notation() {
  Result<Document> read = read_document_file(VELMORAND_TEST_FIXTURES "/canvas/notaties.quindar");
  EXPECT_TRUE(read.ok());
  Document doc = std::move(read.value());
  Diagram raci;
  raci.id = new_id();
  raci.name = "Verantwoordelijkheden";
  raci.notation = Notation::Raci;
  for (const Element& e : doc.model.elements) {
    if (e.kind == ElementType::Process || e.kind == ElementType::Role) {
      EXPECT_TRUE(place_in_raci_view(doc.model, raci, e.id, std::nullopt).ok());
    }
  }
  doc.diagrams.push_back(std::move(raci));
  add_element(doc.model, ElementType::Goal, "Nergens getoond");
  return doc;
}

}  // namespace vel::test
