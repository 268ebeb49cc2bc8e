/*
 * Feeds single lines of a document to parse_line and parse_header and checks the record that comes
 * out or the exact refusal. A line is an object with a type tag or, for some records, an array
 * that starts with the tag; the result holds one alternative per kind of record, which the tests
 * take out with std::get. Refusals are compared word for word, so a change of wording, column or
 * order of checks shows up here. The last test ties the quick shape check may_be_header to
 * parse_header: what the first rules out, the second must refuse.
 */
#include "document/line_readers.hpp"

#include <gtest/gtest.h>

#include "document/json_support.hpp"

namespace vel {
namespace {

using test::refusal;

// The text ends in a comma and leaves the object open, so whatever is appended must start with a
// member; node() adds the closing brace.
constexpr std::string_view node_head = R"({"type":"node","view":7,"element":8,)";

Result<Line> node(std::string_view rest) {
  return parse_line(std::string(node_head) + std::string(rest) + "}");
}

// An object finds its tag by key, wherever it stands; an array has no keys, so its first item is
// the tag and the fields follow in order.
TEST(LineReader, TagMayStandAnywhereAndArraysTakeItFirst) {
  auto line = parse_line(R"({"name":"Repo","type":"model"})");
  ASSERT_TRUE(line) << line.error();
  EXPECT_EQ(std::get<ModelLine>(*line).name, "Repo");
  EXPECT_EQ(std::get<ModelLine>(*parse_line(R"(["model","Repo"])")).name, "Repo");
}

TEST(LineReader, RefusalsOfTheTagAndTheJsonCarryTheirPosition) {
  struct Case {
    std::string_view line;
    std::string_view message;
  };
  // Columns count from 1 and point at the last byte read: in the first case the value "Model"
  // fills columns 9 to 15, so the refusal says 15. A text that ends too early reports its own
  // length, which gives column 0 for the empty line.
  const Case cases[] = {
      {R"({"type":"Model","name":"x"})",
       "unknown variant `Model`, expected one of `model`, `folder`, `view`, `element`, `relationship`, "
       "`node`, "
       "`connection`, `view_ref`, `note` at line 1 column 15"},
      {R"({"type":1})", "invalid type: integer `1`, expected variant identifier at line 1 column 9"},
      {R"({"type":"model","type":"model"})", "duplicate field `type` at line 1 column 22"},
      {R"({"name":"x"})", "missing field `type` at line 1 column 12"},
      {"[]", "missing field `type` at line 1 column 2"},
      {"\"model\"",
       "invalid type: string \"model\", expected internally tagged enum Line at line 1 column 7"},
      {R"({"type":"model","name":"x"} x)", "trailing characters at line 1 column 29"},
      {R"({"type":"model","name":"x")", "EOF while parsing an object at line 1 column 26"},
      {R"(["model","x")", "EOF while parsing a list at line 1 column 12"},
      {R"({"type" "model"})", "expected `:` at line 1 column 9"},
      {R"({"type":"model" "name":1})", "expected `,` or `}` at line 1 column 17"},
      {R"(["model" "x"])", "expected `,` or `]` at line 1 column 10"},
      {R"({type:1})", "key must be a string at line 1 column 2"},
      {R"({"type":})", "expected value at line 1 column 9"},
      {"", "EOF while parsing a value at line 1 column 0"},
      {R"({"type":"mod)", "EOF while parsing a string at line 1 column 12"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(parse_line(c.line)), c.message) << c.line;
}

// The counts are not all taken alike: ["model"] reports 0, the items after the tag, while
// ["view",1,"v"] reports 3, which includes the tag, against the 4 fields of a view.
TEST(LineReader, ArrayFormLengths) {
  EXPECT_EQ(refusal(parse_line(R"(["model"])")),
            "invalid length 0, expected struct variant Line::Model with 1 element");
  EXPECT_EQ(refusal(parse_line(R"(["model","a","b"])")), "invalid length 2, expected 1 element in sequence");
  EXPECT_EQ(refusal(parse_line(R"(["view",1,"v"])")),
            "invalid length 3, expected struct ViewLine with 4 elements");
  // Fields in an array are known by place, so a view without a folder has to write null there to
  // keep the notation in fourth position.
  auto view = parse_line(R"(["view",1,"v",null,"Bpmn"])");
  ASSERT_TRUE(view) << view.error();
  EXPECT_EQ(std::get<ViewLine>(*view).notation, Notation::Bpmn);
}

TEST(LineReader, NodeLinesAndTheirPlacement) {
  auto read = node(R"("x":10,"y":-20,"width":-5,"height":40,"color":"rood")");
  ASSERT_TRUE(read) << read.error();
  const auto& n = std::get<NodeLine>(*read);
  EXPECT_EQ(n.view, legacy_id("model", 7));
  EXPECT_EQ(n.element, legacy_id("model", 8));
  EXPECT_FALSE(n.parent || n.nesting || n.bpmn || n.dmn);
  // A negative width is kept as read, neither refused nor turned positive, so the rectangle made
  // from it has its right edge left of its left edge.
  EXPECT_EQ(n.placement.width, -5);
  Rect r = rect_of(n.placement);
  EXPECT_LT(r.max.x, r.min.x);
  // An optional member may be written as null as well as left out.
  EXPECT_TRUE(node(R"("parent":null,"x":0,"y":0,"width":1,"height":1)"));

  struct Case {
    std::string_view rest;
    std::string_view message;
  };
  // Placement numbers must be whole and fit 32 signed bits: 10.5 is not rounded, and 3000000000
  // lies above the largest value, 2147483647. The two get different messages, invalid type and
  // invalid value.
  const Case cases[] = {
      {R"("x":10.5,"y":0,"width":1,"height":1)", "invalid type: floating point `10.5`, expected i32"},
      {R"("x":3000000000,"y":0,"width":1,"height":1)", "invalid value: integer `3000000000`, expected i32"},
      {R"("x":1,"y":0,"width":1)", "missing field `height`"},
      {R"("x":1,"x":2,"y":0,"width":1,"height":1)", "duplicate field `x`"},
      {R"("x":1,"y":0,"width":1,"height":1,"bpmn":"pool")",
       "unknown variant `pool`, expected one of `Pool`, `Lane`, `Task`, `UserTask`, `ManualTask`, "
       "`ServiceTask`, "
       "`ScriptTask`, `SubProcess`, `CallActivity`, `StartEvent`, `IntermediateEvent`, `EndEvent`, "
       "`ExclusiveGateway`, `ParallelGateway`, `InclusiveGateway`, `DataObject`, `DataStore`, `Message`, "
       "`Group`, "
       "`Annotation`"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(node(c.rest)), c.message) << c.rest;
  // Own fields are judged before the placement members.
  EXPECT_EQ(refusal(parse_line(R"({"type":"node","view":7})")), "missing field `element`");
  // Here x comes first in the text and 1.5 is not a whole number, yet the refusal is about the
  // element id "12", whose two characters are the length found.
  EXPECT_EQ(refusal(parse_line(R"({"type":"node","x":1.5,"view":7,"element":"12"})")),
            "invalid length: found 2");
  // Nodes have no array form, unlike models and views, so even a full list of values is refused.
  EXPECT_EQ(refusal(parse_line(R"(["node",7,8,0,0,1,1])")),
            "invalid type: sequence, expected struct NodeLine");
}

TEST(LineReader, ElementDefaultsAndRefusals) {
  auto read = parse_line(R"({"type":"element","id":1,"kind":"Goal","name":"n","documentation":""})");
  ASSERT_TRUE(read) << read.error();
  const auto& e = std::get<Element>(*read);
  EXPECT_TRUE(e.owner.empty());
  EXPECT_FALSE(e.criticality || e.cost || e.or_junction || e.decision_table);
  EXPECT_TRUE(e.columns.empty());
  // Documentation may be empty, as in the line above, but it may not be left out.
  EXPECT_EQ(refusal(parse_line(R"({"type":"element","id":1,"kind":"Goal","name":"n"})")),
            "missing field `documentation`");
  // Keys are matched by exact case. Name is passed over as an unknown member without a refusal of
  // its own, and the line then fails because name is absent.
  EXPECT_EQ(refusal(parse_line(R"({"type":"element","id":1,"kind":"Goal","Name":"n","documentation":""})")),
            "missing field `name`");
  auto nulls = parse_line(
      R"({"type":"element","id":1,"kind":"Goal","name":"n","documentation":"","criticality":null,"cost":null,"decision_table":null})");
  EXPECT_TRUE(nulls) << nulls.error();
  // Null stands for no cost, but a number inside quotes is not converted.
  EXPECT_EQ(refusal(parse_line(
                R"({"type":"element","id":1,"kind":"Goal","name":"n","documentation":"","cost":"5"})")),
            "invalid type: string \"5\", expected f64");
}

TEST(LineReader, RelationshipReportsTheFirstAbsentRequiredField) {
  EXPECT_EQ(refusal(parse_line(R"({"type":"relationship","id":1,"source":2,"name":""})")),
            "missing field `kind`");
}

// Numbered ids are turned into ids under a prefix, "map" for folders and "model" for views. The
// folder and the view here both have number 7 and still get separate ids, and the view's folder
// field must use the folder prefix, or it would point at no folder.
TEST(LineReader, NumberedIdsMeetTheirRecords) {
  auto folder = parse_line(R"({"type":"folder","id":7,"name":"f"})");
  auto view = parse_line(R"({"type":"view","id":7,"name":"v","folder":7,"notation":"Erd"})");
  ASSERT_TRUE(folder && view);
  EXPECT_EQ(std::get<Folder>(*folder).id, legacy_id("map", 7));
  EXPECT_EQ(std::get<ViewLine>(*view).folder, legacy_id("map", 7));
  EXPECT_EQ(std::get<ViewLine>(*view).id, legacy_id("model", 7));
}

TEST(LineReader, ConnectionBendpoints) {
  // Unlike node_head this ends without a comma, so that nothing at all can be appended; a rest
  // that adds members brings its own leading comma.
  constexpr std::string_view head = R"({"type":"connection","view":1,"relationship":2,"routing":"Manual")";
  auto read = [&](std::string_view rest) { return parse_line(std::string(head) + std::string(rest) + "}"); };
  EXPECT_TRUE(std::get<ConnectionLine>(*read("")).bendpoints.empty());
  auto two = read(R"(,"bendpoints":[[0,20],[-40,60]])");
  ASSERT_TRUE(two) << two.error();
  EXPECT_EQ(std::get<ConnectionLine>(*two).bendpoints[1], (std::array<std::int32_t, 2>{-40, 60}));
  // A point is exactly two numbers. Too many and too few are refused with different messages, and
  // a point written as an object is refused as a map.
  EXPECT_EQ(refusal(read(R"(,"bendpoints":[[1,2,3]])")), "invalid length 3, expected 2 elements in sequence");
  EXPECT_EQ(refusal(read(R"(,"bendpoints":[[1]])")), "invalid length 1, expected an array of length 2");
  EXPECT_EQ(refusal(read(R"(,"bendpoints":[{"x":1}])")), "invalid type: map, expected an array of length 2");
}

// A header holds a format and a version and nothing else. The version must be written as a whole
// number that is not negative, so 2.0 is refused although it equals 2; both version 1 and version
// 2 are read.
TEST(LineReader, HeaderForms) {
  EXPECT_EQ(parse_header(R"({"format":"quindarel","version":2})")->version, 2u);
  EXPECT_EQ(parse_header(R"(["quindarel",1])")->version, 1u);
  for (std::string_view bad :
       {R"({"format":"quindarel","version":2,"x":1})", R"({"format":"quindarel"})",
        R"({"format":"quindarel","version":-1})", R"({"format":"quindarel","version":2.0})",
        R"({"format":"quindarel","version":2}x)", R"(["quindarel",2,3])", ""})
    EXPECT_FALSE(parse_header(bad)) << bad;
}

// A true answer promises nothing: {} and the text with a trailing x pass the shape check though
// parse_header refuses them. A false answer has to be certain.
TEST(LineReader, TheHeaderShapeRulesOutOnlyWhatNoHeaderHolds) {
  for (std::string_view header :
       {R"({"format":"quindarel","version":2})", R"( {"version":2, "format":"x"} )", R"(["quindarel",1])",
        R"({"format":"quindarel","version":2}x)", R"({"format":"quindarel")", "{}", "[]", ""}) {
    EXPECT_TRUE(may_be_header(header)) << header;
  }
  // Each of these shows something no header has: a third member or item, a nested value, a
  // repeated key, or a top level that is neither object nor array. The first text is cut off in
  // the middle of its model, so the answer must not depend on reaching the end.
  for (std::string_view other :
       {R"({"format":"quindarel","version":2,"model":{"name":"")", R"({"format":"quindarel","x":1})",
        R"({"format":{"a":1},"version":2})", R"(["quindarel",2,3])", R"(["quindarel",[2]])",
        R"({"format":"a","format":"b","version":2})", R"("quindarel")", "2"}) {
    EXPECT_FALSE(may_be_header(other)) << other;
    // This keeps the shape check honest: a text it rules out must not be one that the full reader
    // would have accepted.
    EXPECT_FALSE(parse_header(other)) << other;
  }
}

}  // namespace
}  // namespace vel
