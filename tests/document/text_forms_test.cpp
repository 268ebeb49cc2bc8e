/*
 * Checks how enumerations, relationship types, identifiers and element records are read from JSON,
 * and that the first two are written in the same form. Text is parsed by a Json object, its
 * value() goes to a reader, and the result is compared either with the value or, through refusal,
 * with the exact message. An empty refusal stands for a successful read, which lets one table hold
 * both outcomes. The messages are compared in full, so a change in their wording shows up here.
 */
#include <gtest/gtest.h>

#include "document/json/enum_json.hpp"
#include "document/json/json_value.hpp"
#include "document/json_support.hpp"
#include "document/record_readers.hpp"

namespace vel {
namespace {

using test::Json;
using test::refusal;

// Each value by position writes the stored name given here, as the file format lists them, and that name
// reads back as the value; the enumeration has no further values.
template <class E>
void expect_stored_names(std::initializer_list<std::string_view> names) {
  // The loop below walks the names given by the caller, so it can't notice a stored name that the
  // list lacks; this count does.
  EXPECT_EQ(stored_names<E>().size(), names.size());
  std::size_t i = 0;
  for (std::string_view name : names) {
    // The position in the list is the numeric value, so the enumerators must run from zero without
    // gaps and the list must keep their order. For ElementType, 0 has to write "Resource" and 1
    // "Capability"; an enumerator inserted halfway shifts all names after it.
    const auto value = static_cast<E>(i++);
    std::string text;
    // The writer puts its output straight into `text`, which is compared without a closing call.
    JsonWriter out(text);
    write_enum_name(value, out);
    EXPECT_EQ(text, "\"" + std::string(name) + "\"");
    Json json("\"" + std::string(name) + "\"");
    auto read = read_enum_value<E>(json.value());
    // A failed ASSERT leaves this helper but not the test that called it: the remaining names of
    // this enumeration are skipped, and the next enumeration is still checked.
    ASSERT_TRUE(read) << name << ": " << read.error();
    EXPECT_EQ(*read, value) << name;
  }
}

// Spelling and order are both part of the check. When an enumerator is added, its name has to go
// at the matching position here, not simply at the end.
TEST(TextForms, EveryEnumerationValueHasItsStoredName) {
  expect_stored_names<ElementType>({"Resource",
                                    "Capability",
                                    "ValueStream",
                                    "CourseOfAction",
                                    "Process",
                                    "Function",
                                    "Event",
                                    "Service",
                                    "Role",
                                    "Collaboration",
                                    "Path",
                                    "Grouping",
                                    "Location",
                                    "BusinessActor",
                                    "BusinessInterface",
                                    "BusinessObject",
                                    "Product",
                                    "ApplicationComponent",
                                    "ApplicationInterface",
                                    "DataObject",
                                    "Node",
                                    "Device",
                                    "SystemSoftware",
                                    "TechnologyInterface",
                                    "CommunicationNetwork",
                                    "DistributionNetwork",
                                    "Equipment",
                                    "Facility",
                                    "Artifact",
                                    "Material",
                                    "Stakeholder",
                                    "Driver",
                                    "Assessment",
                                    "Goal",
                                    "Outcome",
                                    "Principle",
                                    "Requirement",
                                    "Meaning",
                                    "Value",
                                    "WorkPackage",
                                    "Deliverable",
                                    "Plateau",
                                    "Junction"});
  // "Access" is a value of this enumeration and also the name of a relationship kind, which is why
  // the plain access relationship is stored as {"Access":"Access"} in the next test.
  expect_stored_names<AccessKind>({"Access", "Read", "Write", "ReadWrite"});
  expect_stored_names<BpmnKind>({"Pool",
                                 "Lane",
                                 "Task",
                                 "UserTask",
                                 "ManualTask",
                                 "ServiceTask",
                                 "ScriptTask",
                                 "SubProcess",
                                 "CallActivity",
                                 "StartEvent",
                                 "IntermediateEvent",
                                 "EndEvent",
                                 "ExclusiveGateway",
                                 "ParallelGateway",
                                 "InclusiveGateway",
                                 "DataObject",
                                 "DataStore",
                                 "Message",
                                 "Group",
                                 "Annotation"});
  // "None" is a stored name like the others here; it differs from a null, as
  // CriticalityNoneIsAValueAndNullIsNone shows.
  expect_stored_names<Criticality>({"None", "Limited", "Medium", "High", "Extreme"});
  expect_stored_names<RaciLetter>({"Responsible", "Accountable", "Consulted", "Informed"});
  expect_stored_names<Notation>({"ArchiMate", "Bpmn", "Erd", "Organigram", "Dmn", "Raci"});
  expect_stored_names<Routing>({"Straight", "Orthogonal", "Manual"});
  expect_stored_names<Multiplicity>({"ZeroOrOne", "ExactlyOne", "ZeroOrMany", "OneOrMany"});
  expect_stored_names<DmnKind>({"Decision", "InputData", "KnowledgeModel", "KnowledgeSource",
                                "DecisionService", "Group", "Annotation"});
  expect_stored_names<HitPolicy>(
      {"Unique", "Any", "Priority", "First", "Collect", "RuleOrder", "OutputOrder"});
  expect_stored_names<Aggregation>({"List", "Sum", "Min", "Max", "Count"});
}

// Every relationship kind in the order of the catalogue, written and read back in its JSON form.
TEST(TextForms, EveryRelationshipTypeHasItsStoredForm) {
  struct Case {
    RelationshipType kind;
    std::string_view json;
  };
  // Three shapes occur. A kind without further data is a bare string, Access is a map from its
  // name to the access kind, and Association is a map from its name to a record with `directed`.
  // Both payload kinds have a row for each of their values, so that a lost payload can't pass as
  // the default one.
  const Case cases[] = {
      {RelationshipType::of(RelationshipKind::Composition), "\"Composition\""},
      {RelationshipType::of(RelationshipKind::Aggregation), "\"Aggregation\""},
      {RelationshipType::of(RelationshipKind::Assignment), "\"Assignment\""},
      {RelationshipType::of(RelationshipKind::Realization), "\"Realization\""},
      {RelationshipType::of(RelationshipKind::Serving), "\"Serving\""},
      {RelationshipType::access_of(AccessKind::Access), "{\"Access\":\"Access\"}"},
      {RelationshipType::access_of(AccessKind::Read), "{\"Access\":\"Read\"}"},
      {RelationshipType::access_of(AccessKind::Write), "{\"Access\":\"Write\"}"},
      {RelationshipType::access_of(AccessKind::ReadWrite), "{\"Access\":\"ReadWrite\"}"},
      {RelationshipType::of(RelationshipKind::Influence), "\"Influence\""},
      {RelationshipType::of(RelationshipKind::Triggering), "\"Triggering\""},
      {RelationshipType::of(RelationshipKind::Flow), "\"Flow\""},
      {RelationshipType::of(RelationshipKind::Specialization), "\"Specialization\""},
      {RelationshipType::association(true), "{\"Association\":{\"directed\":true}}"},
      {RelationshipType::association(false), "{\"Association\":{\"directed\":false}}"},
  };
  // The fifteen rows stand for eleven kinds: nine bare ones, four rows for Access and two for
  // Association. A new kind changes the count and stops the test here, as a reminder that the
  // table needs a row for it.
  ASSERT_EQ(relationship_kind_count, 11);
  for (const auto& c : cases) {
    std::string text;
    JsonWriter out(text);
    write_relationship_type(c.kind, out);
    EXPECT_EQ(text, c.json);
    // The text to read comes from the table and not from the writer's output, so a mistake shared
    // by writer and reader can't cancel itself out.
    Json json(c.json);
    auto read = read_relationship_type(json.value());
    ASSERT_TRUE(read) << c.json << ": " << read.error();
    EXPECT_EQ(*read, c.kind) << c.json;
  }
}

TEST(TextForms, NamesAreComparedExactly) {
  // The list in the message is built from the stored names instead of being spelled out again. The
  // two assertions on its first 20 and last 10 characters make sure that it isn't empty or cut
  // short before it serves as the expected text.
  const std::string all_kinds = one_of(stored_names<ElementType>());
  ASSERT_EQ(all_kinds.substr(0, 20), "one of `Resource`, `");
  ASSERT_EQ(all_kinds.substr(all_kinds.size() - 10), "`Junction`");
  // These differ from "BusinessActor" in upper and lower case, an inner space or a leading space.
  // All are refused, so the reader neither trims nor folds case, and the message repeats the name
  // as it was given, leading space included.
  for (std::string_view name : {"businessActor", "Business Actor", " BusinessActor", "Businessactor"}) {
    Json json("\"" + std::string(name) + "\"");
    EXPECT_EQ(refusal(read_enum_value<ElementType>(json.value())),
              "unknown variant `" + std::string(name) + "`, expected " + all_kinds);
  }
  EXPECT_EQ(
      refusal(read_enum_value<Notation>(Json("\"Archimate\"").value())),
      "unknown variant `Archimate`, expected one of `ArchiMate`, `Bpmn`, `Erd`, `Organigram`, `Dmn`, `Raci`");
  EXPECT_EQ(*read_enum_value<Notation>(Json("\"ArchiMate\"").value()), Notation::ArchiMate);
}

TEST(TextForms, EnumerationRefusals) {
  struct Case {
    std::string_view json;
    std::string_view message;
  };
  // An enumeration value may be a string or a map with a single key. The outer shape is judged
  // first: `["Pool"]` fails as a sequence where a string or map is expected, while `{"Pool":[]}`
  // gets past that and fails on the payload, which must be a unit. No key and two keys give the
  // same message.
  const Case cases[] = {
      {"13", "invalid type: integer `13`, expected string or map"},
      {"null", "invalid type: null, expected string or map"},
      {"[\"Pool\"]", "invalid type: sequence, expected string or map"},
      {"{\"Pool\":[]}", "invalid type: sequence, expected unit"},
      {"{\"Pool\":1}", "invalid type: integer `1`, expected unit"},
      {"{}", "invalid value: map, expected map with a single key"},
      {"{\"Pool\":null,\"Lane\":null}", "invalid value: map, expected map with a single key"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(refusal(read_enum_value<BpmnKind>(Json(c.json).value())), c.message) << c.json;
  // As the payload of the map form, null and an empty map both count as a unit, in contrast to the
  // empty list refused above.
  for (std::string_view accepted : {"\"Pool\"", "{\"Pool\":null}", "{\"Pool\":{}}"})
    EXPECT_EQ(*read_enum_value<BpmnKind>(Json(accepted).value()), BpmnKind::Pool) << accepted;
}

TEST(TextForms, RelationshipTypePayloads) {
  struct Case {
    std::string_view json;
    std::string_view message;  // "" when it reads
    // Rows that expect a refusal leave this at its default; it is compared just for rows with an
    // empty message.
    RelationshipType kind = {};
  };
  // Access takes any form that the enumeration reader takes, so `{"Write":null}` works as its
  // payload. Association takes a map, in which the unknown key `kleur` is skipped together with
  // its list, or a sequence of exactly one boolean; lengths 0 and 2 are refused with different
  // messages. A bare "Access" or "Association" is refused because the payload is lacking, whereas
  // a bare kind such as Serving also accepts the map form with a unit.
  const Case cases[] = {
      {"\"Access\"", "invalid type: unit variant, expected newtype variant"},
      {"{\"Access\":\"Read\"}", "", RelationshipType::access_of(AccessKind::Read)},
      {"{\"Access\":{\"Write\":null}}", "", RelationshipType::access_of(AccessKind::Write)},
      {"{\"Access\":null}", "invalid type: null, expected string or map"},
      {"\"Association\"", "invalid type: unit variant, expected struct variant"},
      {"{\"Association\":{\"kleur\":[1],\"directed\":true}}", "", RelationshipType::association(true)},
      {"{\"Association\":{}}", "missing field `directed`"},
      {"{\"Association\":{\"directed\":true,\"directed\":false}}", "duplicate field `directed`"},
      {"{\"Association\":{\"directed\":\"ja\"}}", "invalid type: string \"ja\", expected a boolean"},
      {"{\"Association\":[false]}", "", RelationshipType::association(false)},
      {"{\"Association\":[]}",
       "invalid length 0, expected struct variant RelationshipType::Association with 1 element"},
      {"{\"Association\":[true,false]}", "invalid length 2, expected 1 element in sequence"},
      {"{\"Association\":7.5}", "invalid type: floating point `7.5`, expected struct variant"},
      {"{\"Serving\":{}}", "", RelationshipType::of(RelationshipKind::Serving)},
      {"{\"Serving\":true}", "invalid type: boolean `true`, expected unit"},
      {"\"serving\"",
       "unknown variant `serving`, expected one of `Composition`, `Aggregation`, `Assignment`, "
       "`Realization`, "
       "`Serving`, `Access`, `Influence`, `Triggering`, `Flow`, `Specialization`, `Association`"},
  };
  for (const auto& c : cases) {
    // The Json object lives until the end of this statement, while `read` is used after it, so the
    // result has to stand on its own.
    auto read = read_relationship_type(Json(c.json).value());
    // Compared for successful rows too: if one of them is refused, the failure shows the reader's
    // message against the empty text.
    EXPECT_EQ(refusal(read), c.message) << c.json;
    // Checking `read` first keeps an unexpected refusal from being dereferenced; the comparison
    // above has already reported it.
    if (read && c.message.empty()) {
      EXPECT_EQ(*read, c.kind) << c.json;
    }
  }
}

TEST(TextForms, CriticalityNoneIsAValueAndNullIsNone) {
  // The star opens the reader's result, not the optional inside it. "None" gives an optional that
  // holds Criticality::None, null gives an empty one, and mixing them up would lose the difference
  // between a chosen value and no value.
  EXPECT_EQ(*read_optional_enum<Criticality>(Json("\"None\"").value()), std::optional(Criticality::None));
  EXPECT_EQ(*read_optional_enum<Criticality>(Json("null").value()), std::nullopt);
}

TEST(TextForms, IdentifierReaders) {
  // Braces and capital letters don't matter: both spellings give the same identifier.
  EXPECT_EQ(*read_id(Json("\"{67E55044-10B1-426F-9247-BB680E5FE0C8}\"").value(), "model"),
            *read_id(Json("\"67e55044-10b1-426f-9247-bb680e5fe0c8\"").value(), "model"));
  // A number is turned into an identifier by legacy_id, together with the word passed as second
  // argument, so the reader must hand that word on unchanged.
  EXPECT_EQ(*read_id(Json("12").value(), "model"), legacy_id("model", 12));
  // The largest unsigned 64-bit number is still read exactly. One more, tried below, no longer
  // fits an integer, arrives as a floating point number and is refused instead of being rounded to
  // some other identifier.
  EXPECT_EQ(*read_id(Json("18446744073709551615").value(), "map"), legacy_id("map", 18446744073709551615u));
  // Digits in quotes are taken as the text of a UUID and not as a number, hence the complaint
  // about a length of 2.
  EXPECT_EQ(refusal(read_id(Json("\"12\"").value(), "model")), "invalid length: found 2");
  EXPECT_EQ(refusal(read_id(Json("-1").value(), "model")),
            "invalid type: integer `-1`, expected een UUID of een nummer");
  EXPECT_EQ(refusal(read_id(Json("18446744073709551616").value(), "model")),
            "invalid type: floating point `18446744073709552000.0`, expected een UUID of een nummer");
  // The written form decides: 1.0 is refused although its value is whole.
  EXPECT_EQ(refusal(read_id(Json("1.0").value(), "model")),
            "invalid type: floating point `1.0`, expected een UUID of een nummer");
  EXPECT_EQ(refusal(read_id(Json("null").value(), "model")),
            "invalid type: null, expected een UUID of een nummer");
}

TEST(TextForms, RecordListsStopAtTheFirstRefusedItem) {
  // The text stops right after the key `columns`; the lambda below adds the list under test and
  // the closing brace, so the rest of the record is valid and a refusal comes from the columns.
  const std::string element_head = R"({"id":1,"kind":"Artifact","name":"t","documentation":"","columns":)";
  auto read = [&](std::string_view columns) {
    return read_element(Json(element_head + std::string(columns) + "}").value());
  };
  EXPECT_TRUE(read("[]")->columns.empty());
  EXPECT_EQ(refusal(read("{}")), "invalid type: map, expected a sequence");
  EXPECT_EQ(refusal(read("null")), "invalid type: null, expected a sequence");
  // The first two items are sound, one as a map and one by position, so the message belongs to the
  // third. It comes through without the item's index or the name of the list.
  EXPECT_EQ(refusal(read(R"([{"name":"a","data_type":"int"},["b","text"],{"name":"c"}])")),
            "missing field `data_type`");
  EXPECT_EQ(refusal(read(R"([{"name":"a","data_type":"int"},3])")),
            "invalid type: integer `3`, expected struct Column");
  // The first item is a map and the second a sequence that gives four of the six values in field
  // order. Whatever is left out falls back to false, or to no reference.
  auto columns =
      read(R"([{"name":"a","data_type":"int","primary_key":true,"references":5},["b","text",false,true]])");
  ASSERT_TRUE(columns) << columns.error();
  // The reference 5 goes through the same numeric route as other identifiers, with "model" as its
  // word, so it can match an element stored under the number 5.
  EXPECT_EQ(columns->columns[0], (Column{"a", "int", true, false, false, legacy_id("model", 5)}));
  EXPECT_EQ(columns->columns[1], (Column{"b", "text", false, true, false, std::nullopt}));
}

}  // namespace
}  // namespace vel
