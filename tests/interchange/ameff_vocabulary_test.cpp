/*
 * Checks the translation between model values and the words of the exchange format, in both
 * directions: type names, attributes, properties, identifiers and amounts. The type name written
 * for an element can depend on its relationships, so those tests build a small model and ask for
 * the name through type_name, while the reading direction is tried on plain strings. Reading is
 * the more lenient side: several names fold into one kind, and an unknown name gives an empty
 * optional instead of an error. The cost tests tie both sides together by parsing what was
 * written.
 */
#include "interchange/ameff_vocabulary.hpp"

#include <gtest/gtest.h>

#include "interchange/amount.hpp"
#include "model/records.hpp"
#include "model/text/id_text.hpp"
#include "model/view_builder.hpp"

namespace vel {
namespace {

// Relationships are pushed as records, so that the layer words can be tried on any pair of kinds.
using test::put_relationship;

// The layer words are worked out afresh from the model on each call, so a test may change the
// model between two calls. The element must exist in the model, since the lookup is dereferenced
// unchecked.
std::string_view type_name(const Model& m, const Id& element) {
  return ameff_element_type_name(*find_element(m, element), AmeffLayerWords(m));
}

TEST(AmeffVocabulary, LayerWordsComeFromStructuralRelationships) {
  Model m;
  Id app = add_element(m, ElementType::ApplicationComponent, "app");
  Id node = add_element(m, ElementType::Node, "node");
  Id both = add_element(m, ElementType::Process, "both");
  Id tech = add_element(m, ElementType::Process, "tech");
  Id served = add_element(m, ElementType::Process, "served");
  Id orphan = add_element(m, ElementType::Service, "orphan");
  Id role = add_element(m, ElementType::Role, "role");
  // The node's relationship to "both" comes before the app's, yet the Application word is
  // expected, so the first relationship found does not decide. "tech" has only the node and
  // becomes Technology.
  put_relationship(m, RelationshipKind::Realization, node, both);
  put_relationship(m, RelationshipKind::Assignment, app, both);
  put_relationship(m, RelationshipKind::Composition, node, tech);
  // Serving is not structural, so it passes on no layer and the process keeps the default word,
  // Business.
  put_relationship(m, RelationshipKind::Serving, app, served);
  // The source id belongs to no element in the model. Such a relationship must be passed over,
  // which leaves the service at Business.
  put_relationship(m, RelationshipKind::Realization, new_id(), orphan);
  // A Role is written as BusinessRole whatever is assigned to it; the app does not turn it into an
  // application role.
  put_relationship(m, RelationshipKind::Assignment, app, role);
  EXPECT_EQ(type_name(m, both), "ApplicationProcess");
  EXPECT_EQ(type_name(m, tech), "TechnologyProcess");
  EXPECT_EQ(type_name(m, served), "BusinessProcess");
  EXPECT_EQ(type_name(m, orphan), "BusinessService");
  EXPECT_EQ(type_name(m, role), "BusinessRole");
}

TEST(AmeffVocabulary, FixedTypeNames) {
  Model m;
  Id course = add_element(m, ElementType::CourseOfAction, "");
  Id actor = add_element(m, ElementType::BusinessActor, "");
  Id package = add_element(m, ElementType::WorkPackage, "");
  Id junction = add_element(m, ElementType::Junction, "");
  EXPECT_EQ(type_name(m, course), "CourseOfAction");
  EXPECT_EQ(type_name(m, actor), "BusinessActor");
  EXPECT_EQ(type_name(m, package), "WorkPackage");
  EXPECT_EQ(type_name(m, junction), "AndJunction");
  // And and Or junctions are one kind in the model, told apart by this flag alone, but two type
  // names in the file.
  find_element_mut(m, junction)->or_junction = true;
  EXPECT_EQ(type_name(m, junction), "OrJunction");
}

// Each kind is tried in four small models, two relationship kinds times two source kinds, because
// the written name may change with them. Whatever layer word comes out, reading must lead back to
// the same kind, or an export would change the model when it is imported.
TEST(AmeffVocabulary, EveryWrittenNameReadsBackAsItsKind) {
  for (ElementType kind : all_element_types()) {
    for (RelationshipKind structural : {RelationshipKind::Assignment, RelationshipKind::Serving}) {
      for (ElementType other : {ElementType::Node, ElementType::DataObject}) {
        Model m;
        Id e = add_element(m, kind, "");
        put_relationship(m, structural, add_element(m, other, ""), e);
        EXPECT_EQ(element_type_from_ameff_name(type_name(m, e)), kind) << type_name(m, e);
      }
    }
  }
}

// Folding loses detail on purpose of the mapping: Contract and BusinessObject end up as one kind.
// A layer word is accepted only where the format has such a name, so ApplicationRole gives nothing
// although Role is known. Case and spaces count, apart from the two listed spellings of
// CourseOfAction.
TEST(AmeffVocabulary, NamesOfOtherToolsAreFolded) {
  struct Case {
    std::string_view name;
    std::optional<ElementType> kind;
  } cases[] = {
      {"CourseofAction", ElementType::CourseOfAction},
      {"CourseOfAction", ElementType::CourseOfAction},
      {"Contract", ElementType::BusinessObject},
      {"Representation", ElementType::BusinessObject},
      {"Constraint", ElementType::Requirement},
      {"ApplicationInteraction", ElementType::Process},
      {"TechnologyInteraction", ElementType::Process},
      {"Interaction", ElementType::Process},
      {"Process", ElementType::Process},
      {"TechnologyFunction", ElementType::Function},
      {"ImplementationEvent", ElementType::Event},
      {"ApplicationService", ElementType::Service},
      {"Collaboration", ElementType::Collaboration},
      {"Role", ElementType::Role},
      {"Junction", ElementType::Junction},
      {"Location", ElementType::Location},
      {"Gap", std::nullopt},
      {"ApplicationRole", std::nullopt},
      {"businessactor", std::nullopt},
      {"Business Actor", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(element_type_from_ameff_name(c.name), c.kind) << c.name;
}

TEST(AmeffVocabulary, RelationshipNamesAndAttributes) {
  EXPECT_EQ(ameff_relationship_type_name(RelationshipKind::Specialization), "Specialization");
  EXPECT_EQ(relationship_kind_from_ameff_name("Serving"), RelationshipKind::Serving);
  EXPECT_EQ(relationship_kind_from_ameff_name("UsedBy"), std::nullopt);
  // Plain Access has no attribute value to write, and an absent attribute, passed as nullptr,
  // reads back as plain Access. An unknown value such as "write" in lower case also falls back to
  // Access.
  EXPECT_EQ(ameff_access_type(AccessKind::Access), std::nullopt);
  EXPECT_EQ(ameff_access_type(AccessKind::ReadWrite), "ReadWrite");
  const std::string_view read = "Read", lower = "write", rw = "ReadWrite", yes = "true", one = "1";
  EXPECT_EQ(access_kind_from_ameff(nullptr), AccessKind::Access);
  EXPECT_EQ(access_kind_from_ameff(&read), AccessKind::Read);
  EXPECT_EQ(access_kind_from_ameff(&rw), AccessKind::ReadWrite);
  EXPECT_EQ(access_kind_from_ameff(&lower), AccessKind::Access);
  // Only the text "true" makes an association directed; "1" and an absent attribute both read as
  // undirected.
  EXPECT_TRUE(directed_from_ameff(&yes));
  EXPECT_FALSE(directed_from_ameff(&one));
  EXPECT_FALSE(directed_from_ameff(nullptr));
}

// A property is matched by the name of its definition, trimmed and without regard to case. The
// definition's identifier does not count, so "propid-kosten" is not recognised.
TEST(AmeffVocabulary, PropertiesAreKnownByDefinitionName) {
  EXPECT_EQ(ameff_property_named("Kosten"), AmeffProperty::Cost);
  EXPECT_EQ(ameff_property_named("  kosten \n"), AmeffProperty::Cost);
  EXPECT_EQ(ameff_property_named("KOSTEN"), AmeffProperty::Cost);
  EXPECT_EQ(ameff_property_named("raci"), AmeffProperty::Raci);
  EXPECT_EQ(ameff_property_named("propid-kosten"), std::nullopt);
  EXPECT_EQ(ameff_property_named("Cost"), std::nullopt);
}

TEST(AmeffVocabulary, PropertyValuesOfAnElement) {
  Element e;
  e.cost = 2500;
  // An owner of only spaces counts as not filled in and yields no value, so cost is the single
  // entry.
  e.owner = "   ";
  auto values = ameff_property_values(e);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].property, AmeffProperty::Cost);
  EXPECT_EQ(values[0].text, "2500");
  e.criticality = Criticality::Extreme;
  e.owner = " Jan ";
  values = ameff_property_values(e);
  // The order is fixed and not that of assignment: criticality and owner now come before the cost
  // that was set first. The assertion stops the test before an index could run past the end.
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0].text, "extreem");
  EXPECT_EQ(values[1].text, "Jan");
  EXPECT_EQ(ameff_raci_text(RaciLetter::Consulted), "C");
}

// The text may hold no exponent, because parse_amount drops the letter e: "1e-7" would be left as
// "1-7", which is no number. The comparison is exact, so the text needs enough digits to give back
// the very same double, as with 1.0 / 3.
TEST(AmeffVocabulary, CostTextIsShortestPlainDecimalAndReadsBack) {
  struct Case {
    double cost;
    std::string_view text;
  } cases[] = {{1500, "1500"}, {0.1, "0.1"}, {1e-7, "0.0000001"}, {1234.5, "1234.5"}, {-2.25, "-2.25"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ameff_cost_text(c.cost), c.text);
    EXPECT_EQ(parse_amount(ameff_cost_text(c.cost)), c.cost);
  }
  EXPECT_EQ(parse_amount(ameff_cost_text(1.0 / 3)), 1.0 / 3);
}

// The "id-" prefix matters because an XML ID may not start with a digit, which an id text can.
// Node and connection ids also carry the view's index, so an element shown in two views gets two
// different identifiers.
TEST(AmeffVocabulary, Identifiers) {
  Id id = new_id();
  EXPECT_EQ(ameff_id(id), "id-" + id_text(id));
  EXPECT_EQ(ameff_node_id(3, id), "id-n3-" + id_text(id));
  EXPECT_EQ(ameff_connection_id(0, id), "id-c0-" + id_text(id));
  EXPECT_EQ(ameff_view_id(12), "id-view-12");
}

// Characters that cannot belong to a number are dropped first, so "1e3" becomes 13 and "ca. 300"
// becomes ".300", which is 0.3. If a comma is present it is the decimal sign and dots are dropped:
// "1.234,56" gives 1234.56, but "1,234.56" gives 1.23456. Without a comma a dot is the decimal
// sign, so two dots give no amount.
TEST(ParseAmount, LenientDecimalComma) {
  struct Case {
    std::string_view text;
    std::optional<double> amount;
  } cases[] = {
      {"1,5", 1.5},
      {"1.5", 1.5},
      {"1.234", 1.234},
      {"1,234.56", 1.23456},
      {"1.234.567", {}},
      {"12-3", {}},
      {"-", {}},
      {"", {}},
      {"-7,5", -7.5},
      {"5.", 5},
      {".5", 0.5},
      {"1e3", 13},
      {"€ 1.234,56", 1234.56},
      {"ca. 300", 0.3},
      {"onbekend", {}},
      {".", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_amount(c.text), c.amount) << c.text;
  // A 1 with 400 zeros is beyond the range of a double, about 1.8e308, and must give no amount
  // rather than infinity.
  EXPECT_EQ(parse_amount("1" + std::string(400, '0')), std::nullopt);
  EXPECT_EQ(keep_number_chars("€ +1 234,5e"), "1234,5");
}

}  // namespace
}  // namespace vel
