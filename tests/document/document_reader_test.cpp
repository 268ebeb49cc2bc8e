/*
 * Checks that parse_document and read_document_file give back what the writers wrote, and that
 * faulty input is refused with an exact message. A text comes in two forms: lines, where a header
 * is followed by one record per line, and a single JSON object holding the whole document. A first
 * line that does not pass as a header sends the text to the whole-document reader, which is why
 * some faults in a header are told as faults of the whole file. The later tests go through files
 * on disk, up to large ones read by a child process with little room in memory.
 */
#include "document/document_reader.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "document/document_file.hpp"
#include "document/json_support.hpp"
#include "document/snapshot.hpp"
#include "model/text/id_text.hpp"
#include "support/address_checker.hpp"

namespace vel {
namespace {

using test::refusal;

using test::lines_header;

// A document with every kind of record and every optional member in use.
Document full_document() {
  // Most ids are new on each run, so tests that use this document compare one output with another
  // and not with stored text.
  Document doc = new_document();
  doc.model.name = "Alles \"erin\"\n";
  Folder top{new_id(), "Boven", std::nullopt};
  Folder inner{new_id(), "Binnen", top.id};
  doc.folders = {top, inner};

  // Criticality::None here and std::nullopt on the table must stay apart through a round trip. The
  // costs 1500, 0.1 and 1e20 cover a whole number, a fraction and a value beyond the range of
  // 64-bit integers.
  Element app{new_id(), ElementType::ApplicationComponent, "App", "doc\tregel", Criticality::None, "Eigenaar",
              1500};
  Element data{new_id(), ElementType::DataObject, "Gegevens é", "", Criticality::Extreme, "", 0.1};
  Element table{new_id(), ElementType::Artifact, "Tabel", "", std::nullopt, "", std::nullopt};
  // One column refers to an element and one does not, so both the filled and the absent reference
  // are written.
  table.columns = {Column{"id", "integer", true, true, true, std::nullopt},
                   Column{"ref", "text", false, false, false, app.id}};
  Element junction{new_id(), ElementType::Junction, "", "", std::nullopt, "", 1e20};
  junction.or_junction = true;
  Element decision{new_id(), ElementType::Process, "Besluit"};
  // The second rule has one input and no outputs, so an empty list inside a rule is covered too.
  decision.decision_table = DecisionTable{HitPolicy::Collect,
                                          Aggregation::Sum,
                                          {Clause{"leeftijd", "number", ">0"}},
                                          {Clause{"uitkomst", "", ""}},
                                          {Rule{{">= 18"}, {"\"ja\""}, "volwassen"}, Rule{{"-"}, {}, ""}}};
  doc.model.elements = {app, data, table, junction, decision};

  Relationship access{new_id(), RelationshipType::access_of(AccessKind::ReadWrite), app.id, data.id, "leest"};
  access.cardinality = Cardinality{Multiplicity::ZeroOrMany, Multiplicity::OneOrMany};
  Relationship association{new_id(), RelationshipType::association(true), app.id, table.id, ""};
  association.raci = RaciLetter::Consulted;
  doc.model.relationships = {access, association};

  Diagram& first = doc.diagrams[0];
  first.folder = inner.id;
  // Corners such as 10.25 and 33.333332 lie off the grid. The snapshot has to keep them exactly,
  // while the lines file snaps them, so the two round-trip tests below cannot ask for the same
  // thing.
  first.nodes = {
      Node{app.id, {{10.25f, 33.333332f}, {130, 90}}},
      Node{data.id, {{20, 40}, {60, 80}}, app.id, access.id, BpmnKind::DataObject, DmnKind::InputData},
      Node{table.id, {{300, 0}, {420, 60}}}};
  // The bendpoints 1e-7 and 3e12 test very small and very large floats; the second connection has
  // no bendpoints at all.
  first.connections = {Connection{access.id, Routing::Manual, {{1.5f, -2}, {1e-7f, 3e12f}}},
                       Connection{association.id, Routing::Orthogonal, {}}};
  first.notes = {Note{{{-5, -5}, {5, 5}}, "notitie\nmet \"regels\""}};
  Diagram second = new_diagram("Tweede");
  second.notation = Notation::Dmn;
  second.nodes = {Node{decision.id, {{0, 0}, {100, 50}}}};
  // The two views refer to each other, so whichever is read first holds a reference to a view that
  // comes later.
  second.view_refs = {ViewRef{first.id, {{200, 200}, {340, 260}}}};
  first.view_refs = {ViewRef{second.id, {{-100, 0}, {40, 60}}}};
  // This has to come last: push_back may move the diagrams to new storage, after which `first`
  // would refer to memory that is gone.
  doc.diagrams.push_back(std::move(second));
  return doc;
}

TEST(DocumentReader, SnapshotOfEveryRecordKindReadsBackByteEqual) {
  Document doc = full_document();
  std::string snapshot = serialize_document_snapshot(doc);
  auto read = parse_document(snapshot);
  ASSERT_TRUE(read) << read.error();
  // The snapshot loses nothing, so the document itself is compared as well as its text.
  EXPECT_EQ(*read, doc);
  EXPECT_EQ(serialize_document_snapshot(*read), snapshot);
}

TEST(DocumentReader, FileOfEveryRecordKindReadsBackToTheSameFile) {
  Document doc = full_document();
  std::string file = document_file_text(doc);
  auto read = parse_document(file);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->folders.size(), 2u);
  // Reading the file does not give the original document back, because positions were snapped and
  // sizes rounded in writing. What must hold is that a second save changes nothing.
  EXPECT_EQ(document_file_text(*read), file);
}

// The whole-document form of a fixture, stored once: the file's document gives exactly that text, and the
// text reads back to itself.
TEST(DocumentReader, TheWholeDocumentFormOfAFixtureIsStable) {
  auto file_text = [](const char* name) {
    // Opened in binary mode so that the comparison is on the stored bytes, line ends included.
    std::ifstream in(std::string(VELMORAND_TEST_FIXTURES) + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string stored = file_text("/document/notaties.snapshot.json");
  auto from_lines = parse_document(file_text("/canvas/notaties.quindar"));
  ASSERT_TRUE(from_lines) << from_lines.error();
  EXPECT_EQ(serialize_document_snapshot(*from_lines), stored);
  auto from_snapshot = parse_document(stored);
  ASSERT_TRUE(from_snapshot) << from_snapshot.error();
  EXPECT_EQ(serialize_document_snapshot(*from_snapshot), stored);
}

TEST(DocumentReader, OnlyTheHeaderGivesAnEmptyModelWithTheDefaultView) {
  // The second text ends its header with a carriage return and a newline, which must not keep it
  // from being recognised.
  for (std::string_view text :
       {lines_header, std::string_view("{\"format\":\"quindarel\",\"version\":2}\r\n")}) {
    auto read = parse_document(text);
    ASSERT_TRUE(read) << read.error();
    // The name stays empty without a model line; the name that new_document gives is not filled
    // in. The default view is added, so a document that was read has a view to show.
    EXPECT_EQ(read->model.name, "");
    EXPECT_TRUE(read->model.elements.empty() && read->folders.empty());
    ASSERT_EQ(read->diagrams.size(), 1u);
    EXPECT_EQ(read->diagrams[0].name, "Standaardview");
  }
}

TEST(DocumentReader, Messages) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Id missing = new_id();
  // Its target 2 is present in the case that uses this line, while its source is a new id that no
  // element has, so the message can only be about the source.
  const std::string relationship_line =
      "{\"type\":\"relationship\",\"id\":1,\"kind\":\"Serving\",\"source\":\"" + id_text(missing) +
      "\",\"target\":2,\"name\":\"\"}\n";
  // The line number in "ongeldige regel" counts from the header and includes blank lines, while
  // the position at the end of a message counts within that one line: the quote closing "Model" is
  // character 15. The format is judged before the version, so "iets" with version 7 is an unknown
  // format. An extra member or a blank line before the header leads to the whole-document reader,
  // which complains about text after the first object before it misses `model`. Numeric ids go
  // through legacy_id, so the messages show the derived id.
  const Case cases[] = {
      {"{\"format\":\"QUINDAREL\",\"version\":2}\n", "onbekend formaat \"QUINDAREL\""},
      {"{\"format\":\"quindarel\",\"version\":3}\n",
       "dit bestand is gemaakt met een nieuwere versie (formaatversie 3)"},
      {"{\"format\":\"iets\",\"version\":7}\n", "onbekend formaat \"iets\""},
      {std::string(lines_header) + "\n{\"type\":\"model\"}\n", "ongeldige regel 3: missing field `name`"},
      {std::string(lines_header) + "\r\n{\"type\":\"Model\"}\r\n",
       "ongeldige regel 3: unknown variant `Model`, expected one of `model`, `folder`, `view`, `element`, "
       "`relationship`, `node`, `connection`, `view_ref`, `note` at line 1 column 15"},
      {"\n" + std::string(lines_header), "ongeldig bestand: missing field `model` at line 2 column 34"},
      {"{\"format\":\"quindarel\",\"version\":2,\"x\":1}\n{\"type\":\"model\",\"name\":\"\"}\n",
       "ongeldig bestand: trailing characters at line 2 column 1"},
      {std::string(lines_header) +
           "{\"type\":\"element\",\"id\":2,\"kind\":\"Goal\",\"name\":\"\",\"documentation\":\"\"}\n" +
           relationship_line,
       "ongeldig model: element " + id_text(missing) + " bestaat niet"},
      {"\xef\xbb\xbf" + std::string(lines_header), "ongeldig bestand: expected value at line 1 column 1"},
      {std::string(lines_header) +
           "{\"type\":\"element\",\"id\":2,\"kind\":\"Goal\",\"name\":\"a\",\"documentation\":\"\"}\n"
           "{\"type\":\"element\",\"id\":3,\"kind\":\"Goal\",\"name\":\"b\",\"documentation\":\"\"}\n"
           "{\"type\":\"element\",\"id\":2,\"kind\":\"Role\",\"name\":\"c\",\"documentation\":\"\"}\n",
       "ongeldig model: element " + id_text(legacy_id("model", 2)) + " komt meer dan één keer voor"},
      {std::string(lines_header) +  // the first record that repeats an id names it
           "{\"type\":\"element\",\"id\":2,\"kind\":\"Goal\",\"name\":\"a\",\"documentation\":\"\"}\n"
           "{\"type\":\"element\",\"id\":3,\"kind\":\"Goal\",\"name\":\"b\",\"documentation\":\"\"}\n"
           "{\"type\":\"element\",\"id\":3,\"kind\":\"Goal\",\"name\":\"c\",\"documentation\":\"\"}\n"
           "{\"type\":\"element\",\"id\":2,\"kind\":\"Goal\",\"name\":\"d\",\"documentation\":\"\"}\n",
       "ongeldig model: element " + id_text(legacy_id("model", 3)) + " komt meer dan één keer voor"},
      {std::string(lines_header) +
           "{\"type\":\"element\",\"id\":2,\"kind\":\"Goal\",\"name\":\"a\",\"documentation\":\"\"}\n"
           "{\"type\":\"relationship\",\"id\":4,\"kind\":\"Influence\",\"source\":2,\"target\":2,\"name\":"
           "\"\"}\n"
           "{\"type\":\"relationship\",\"id\":4,\"kind\":\"Influence\",\"source\":2,\"target\":2,\"name\":"
           "\"\"}\n",
       "ongeldig model: relatie " + id_text(legacy_id("model", 4)) + " komt meer dan één keer voor"},
      {"{\"format\":\"quindarel\",\"version\":2,\"model\":{\"name\":\"\",\"elements\":[[7,\"Goal\",\"a\","
       "\"\"],"
       "[7,\"Goal\",\"b\",\"\"]],\"relationships\":[]},\"diagrams\":[]}",
       "ongeldig model: element " + id_text(legacy_id("model", 7)) + " komt meer dan één keer voor"},
  };
  // Each case compares the full message, so a changed word, position or order of checks shows up
  // here.
  for (const auto& c : cases) EXPECT_EQ(refusal(parse_document(c.text)), c.message) << c.text;
}

TEST(DocumentReader, LinesOfOnlyWhiteSpaceAreSkipped) {
  // Vertical tab, next line (U+0085), no-break space and ideographic space are all white space.
  const std::string text = std::string(lines_header) + " \v\t\r\n\u0085\n\u00a0\u3000\n" +
                           "{\"type\":\"model\",\"name\":\"Na witregels\"}\n";
  auto read = parse_document(text);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->model.name, "Na witregels");
  // A zero width space is not white space, so its line is read as a record and fails. Only the
  // first 17 characters are compared, exactly the length of "ongeldige regel 2".
  EXPECT_EQ(refusal(parse_document(std::string(lines_header) + "\u200b\n")).substr(0, 17),
            "ongeldige regel 2");
}

TEST(DocumentReader, HeaderWithBlankFirstLineIsReadAsWholeDocument) {
  // A lines_header that is no lines_header sends the whole text to the whole-document reader.
  EXPECT_EQ(refusal(parse_document("{\"format\":\"quindarel\",\"version\":-1}\n")),
            "ongeldig bestand: invalid value: integer `-1`, expected u32 at line 1 column 34");
}

TEST(DocumentReader, LinesAttachToTheirViewsInAnyOrder) {
  // The nodes stand before the view they belong to, so they can only be attached once all lines
  // are read. The node for view 9 has no view and is dropped without an error. Of the two model
  // lines the last one counts, and the final line needs no newline.
  std::string text =
      std::string(lines_header) +
      "{\"type\":\"element\",\"id\":2,\"kind\":\"Goal\",\"name\":\"\",\"documentation\":\"\"}\n"
      "{\"type\":\"node\",\"view\":7,\"element\":2,\"x\":20,\"y\":40,\"width\":100,\"height\":60}\n"
      "{\"type\":\"node\",\"view\":9,\"element\":2,\"x\":0,\"y\":0,\"width\":1,\"height\":1}\n"
      "{\"type\":\"model\",\"name\":\"een\"}\n"
      "{\"type\":\"view\",\"id\":7,\"name\":\"v\",\"notation\":\"ArchiMate\"}\n"
      "   \t\n"
      "{\"type\":\"model\",\"name\":\"twee\"}";
  auto read = parse_document(text);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->model.name, "twee");
  ASSERT_EQ(read->diagrams.size(), 1u);
  EXPECT_EQ(read->diagrams[0].id, legacy_id("model", 7));
  ASSERT_EQ(read->diagrams[0].nodes.size(), 1u);
  // Position and size become two corners: 20 + 100 = 120 and 40 + 60 = 100.
  EXPECT_EQ(read->diagrams[0].nodes[0].rect, (Rect{{20, 40}, {120, 100}}));
}

TEST(DocumentReader, VersionOneRepairsWholeDocumentViewIdsOnly) {
  const Id x = new_id();
  // Three views: one without an id, one with x and one that repeats x.
  std::string views = "[{\"nodes\":[],\"connections\":[]},{\"id\":\"" + id_text(x) +
                      "\",\"nodes\":[],\"connections\":[]},{\"id\":\"" + id_text(x) +
                      "\",\"nodes\":[],\"connections\":[]}]";
  auto read = parse_document(
      "{\"format\":\"quindarel\",\"version\":1,\"model\":{\"name\":\"\",\"elements\":[],\"relationships\":[]}"
      ","
      "\"diagrams\":" +
      views + "}");
  ASSERT_TRUE(read) << read.error();
  // A view without an id, or with one already used, gets an id derived from its index in the list,
  // so reading the same file again gives the same ids. The first view with x keeps it; the third,
  // at index 2, is the one renumbered.
  EXPECT_EQ(read->diagrams[0].id, legacy_id("view-zonder-nummer", 0));
  EXPECT_EQ(read->diagrams[1].id, x);
  EXPECT_EQ(read->diagrams[2].id, legacy_id("view-zonder-nummer", 2));
  EXPECT_EQ(read->diagrams[0].name, "Standaardview");

  auto lines = parse_document(
      "{\"format\":\"quindarel\",\"version\":1}\n{\"type\":\"view\",\"id\":3,\"name\":\"v\",\"notation\":"
      "\"Raci\"}\n");
  ASSERT_TRUE(lines) << lines.error();
  // In the lines form a view's number is derived under "model", in version 1 too; the
  // whole-document form derives it under "view", as the next test shows.
  EXPECT_EQ(lines->diagrams[0].id, legacy_id("model", 3));
}

TEST(DocumentReader, WholeDocumentMembers) {
  // The smallest model the reader accepts; each case adds the rest of the members after it, so it
  // fails on those alone.
  const std::string model = "\"model\":{\"name\":\"\",\"elements\":[],\"relationships\":[]}";
  auto whole = [&](const std::string& rest) {
    return parse_document("{\"format\":\"quindarel\",\"version\":2," + model + rest + "}");
  };
  // The column of the closing brace when `rest` is empty: 34 characters up to the model, 52 for
  // the model and 1 for the brace make 87.
  const std::size_t end = std::string("{\"format\":\"quindarel\",\"version\":2,").size() + model.size() + 1;
  // Faults in these members are told at the closing brace of the outer object and not where they
  // stand, so the column grows with the length of `rest` alone.
  auto at_end = [&](const std::string& rest, const std::string& message) {
    return "ongeldig bestand: " + message + " at line 1 column " + std::to_string(end + rest.size());
  };
  struct Case {
    std::string rest;
    std::string message;
  };
  // A record may also be given as a list, but then with its full length: a node of 2 values is
  // refused where 6 are expected. A coordinate must fit a float. 3.4028236e38 is refused because
  // it lies past 3.40282357e38, the point from which rounding no longer ends at the largest float.
  const Case cases[] = {
      {",\"diagrams\":[{\"nodes\":[]}]", "missing field `connections`"},
      {",\"diagrams\":[{\"nodes\":[],\"connections\":[{\"relationship\":1,\"routing\":\"Straight\"}]}]",
       "missing field `bendpoints`"},
      {",\"diagrams\":[{\"nodes\":[[1,{\"min\":[0,0],\"max\":[1,1]}]],\"connections\":[]}]",
       "invalid length 2, expected struct Node with 6 elements"},
      {",\"diagrams\":[{\"nodes\":[{\"element\":1,\"rect\":{\"min\":{\"x\":\"0\",\"y\":0},\"max\":[1,1]}}],"
       "\"connections\":[]}]",
       "invalid type: string \"0\", expected f32"},
      {",\"diagrams\":[{\"nodes\":[{\"element\":1,\"rect\":{\"min\":{\"x\":0,\"y\":-1e39},\"max\":[1,1]}}],"
       "\"connections\":[]}]",
       "invalid value: floating point `-1000000000000000000000000000000000000000.0`, expected f32"},
      {",\"diagrams\":[{\"nodes\":[],\"connections\":[{\"relationship\":1,\"routing\":\"Straight\","
       "\"bendpoints\":[[3.4028236e38,0]]}]}]",
       "invalid value: floating point `340282360000000000000000000000000000000.0`, expected f32"},
      {",\"diagrams\":[],\"model\":{}", "duplicate field `model`"},
      {"", "missing field `diagrams`"},
      {",\"diagrams\":[[1,\"n\"]]", "invalid length 2, expected struct Diagram with 8 elements"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(whole(c.rest)), at_end(c.rest, c.message)) << c.rest;

  // An unknown member is skipped, and absent folders, notation and view id are filled in. The
  // model has no elements, yet the node for element 1 does not make the read fail.
  auto read = whole(
      ",\"comment\":[1,2],\"diagrams\":[{\"nodes\":[{\"element\":1,\"rect\":{\"min\":{\"x\":20,\"y\":40},"
      "\"max\":[60,80]}}],\"connections\":[],\"view_refs\":[{\"view\":3,\"rect\":[[0,0],[1,1]]}]},"
      "{\"id\":3,\"nodes\":[],\"connections\":[]}]");
  ASSERT_TRUE(read) << read.error();
  EXPECT_TRUE(read->folders.empty());
  EXPECT_EQ(read->diagrams[0].notation, Notation::ArchiMate);
  EXPECT_EQ(read->diagrams[1].id, legacy_id("view", 3));
  EXPECT_EQ(read->diagrams[0].view_refs.size(), 1u);  // its view is the second diagram
  // The largest float in its shortest form lies just beyond it and still reads as that float.
  auto largest = whole(
      ",\"diagrams\":[{\"nodes\":[],\"connections\":[{\"relationship\":1,\"routing\":\"Straight\","
      "\"bendpoints\":[[3.4028235e38,-3.4028235e38]]}]}]");
  ASSERT_TRUE(largest) << largest.error();
  EXPECT_EQ(refusal(parse_document("[1]")),
            "ongeldig bestand: invalid type: sequence, expected struct ModelFile at line 1 column 1");
}

TEST(DocumentReader, DeepNestingIsRefusedNotFollowed) {
  // The reader stops at the 129th bracket, after 128 open levels. Without such a bound the depth
  // of the input would decide how much stack a recursive reader uses.
  std::string deep(100000, '[');
  EXPECT_EQ(refusal(parse_document(deep)), "ongeldig bestand: recursion limit exceeded at line 1 column 129");
}

// A text handed over directly (as undo does) is not refused as a whole: bytes that are not UTF-8 and escapes
// of lone surrogates are refused where they stand, in the first line that holds them, with their position.
TEST(DocumentReader, TextsWithBytesThatAreNotUtf8OrLoneSurrogates) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::string model_line = "{\"type\":\"model\",\"name\":\"Repo\"}\n";
  const Case cases[] = {
      {std::string(lines_header) + "{\"type\":\"model\",\"name\":\"caf\xe9\"}\n",
       "ongeldige regel 2: invalid unicode code point at line 1 column 28"},
      {std::string(lines_header) + model_line + "{\"type\":\"model\",\"x\":\"\xed\xa0\x80\",\"name\":\"\"}\n",
       "ongeldige regel 3: invalid unicode code point at line 1 column 22"},
      {std::string(lines_header) + "{\"type\":\"model\",\"name\":\"\\udc00\"}\n",
       "ongeldige regel 2: lone leading surrogate in hex escape at line 1 column 32"},
      {std::string(lines_header) + "{\"type\":\"model\",\"\\ud800\":1,\"name\":\"\"}\n",
       "ongeldige regel 2: lone leading surrogate in hex escape at line 1 column 18"},
      {std::string(lines_header) + "{\"type\":\"model\"}\n{\"type\":\"model\",\"name\":\"\xff\"}\n",
       "ongeldige regel 2: missing field `name`"},
      {std::string(lines_header) + "{\"type\":\"model\",\"name\":\"\xff\"}\n{\"type\":\"model\"}\n",
       "ongeldige regel 2: invalid unicode code point at line 1 column 25"},
      {std::string(lines_header) + "\xff\n", "ongeldige regel 2: expected value at line 1 column 1"},
      {"{\"format\":\"quindarel\",\"version\":2,\"model\":{\"name\":\"\xc0\xaf\"}}",
       "ongeldig bestand: invalid unicode code point at line 1 column 52"},
      {"{\"format\":\"quindarel\",\"version\":2,\"model\":{\"name\":\"\\udfff\"}}",
       "ongeldig bestand: lone leading surrogate in hex escape at line 1 column 59"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(parse_document(c.text)), c.message) << c.text;

  // The counterpart of the refusals: two surrogate escapes that form a pair give one character of
  // four bytes, and an escaped é gives the same two bytes as a raw one.
  auto read = parse_document(std::string(lines_header) +
                             "{\"type\":\"model\",\"name\":\"\\ud83d\\ude00 \\u00e9 \xc3\xa9\"}\n");
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->model.name, "\xf0\x9f\x98\x80 \xc3\xa9 \xc3\xa9");
}

// A text that came in without a check (an import, a stored template) never makes a file that cannot be
// opened again.
TEST(DocumentReader, TextsThatAreNotUtf8AreWrittenSoThatTheyReadBack) {
  Document doc = new_document();
  // \xe9 is followed by a space and so is no complete character; \xed\xa0\x80 is the encoded form
  // of a surrogate, which UTF-8 does not allow.
  add_element(doc.model, ElementType::BusinessActor, "caf\xe9 \xed\xa0\x80");
  const auto file =
      std::filesystem::path(VELMORAND_TEST_OUTPUT) / ("niet-utf8-" + id_text(new_id()) + ".quindar");
  ASSERT_TRUE(write_document_file(doc, file.string()));
  auto read = read_document_file(file.string());
  // Removed before the check, because a failing ASSERT leaves the test at once and the file would
  // stay.
  std::filesystem::remove(file);
  ASSERT_TRUE(read) << read.error();
  // Each byte that cannot be part of a character becomes its own U+FFFD: one for \xe9 and three
  // for \xed\xa0\x80.
  EXPECT_EQ(read->model.elements[0].name, "caf\uFFFD \uFFFD\uFFFD\uFFFD");
  // The snapshot has to replace the same bytes in the same way, or the two forms would give
  // different names for one document.
  auto restored = parse_document(serialize_document_snapshot(doc));
  ASSERT_TRUE(restored) << restored.error();
  EXPECT_EQ(restored->model.elements[0].name, read->model.elements[0].name);
}

TEST(DocumentReader, FileThatCannotBeReadOrIsNotUtf8) {
  auto dir = std::filesystem::temp_directory_path() / ("velmorand-read-" + id_text(new_id()));
  std::filesystem::create_directories(dir);
  // A file's own faults start with "openen mislukt", unlike faults in its contents, which give the
  // messages of parse_document.
  EXPECT_EQ(refusal(read_document_file((dir / "weg.quindar").string())),
            "openen mislukt: bestand of map bestaat niet");
  EXPECT_EQ(refusal(read_document_file(dir.string())), "openen mislukt: dit is een map");
  { std::ofstream(dir / "latin1.quindar") << lines_header << "{\"type\":\"model\",\"name\":\"caf\xe9\"}\n"; }
  EXPECT_EQ(refusal(read_document_file((dir / "latin1.quindar").string())),
            "openen mislukt: geen geldige UTF-8-tekst");
  Document doc = full_document();
  ASSERT_TRUE(write_document_file(doc, (dir / "goed.quindar").string()));
  auto read = read_document_file((dir / "goed.quindar").string());
  ASSERT_TRUE(read) << read.error();
  // The same round trip as in memory, now through the disk; the file texts are compared because
  // saving snaps positions.
  EXPECT_EQ(document_file_text(*read), document_file_text(doc));
  std::filesystem::remove_all(dir);
}

// A file gives what its text gives, whichever form it holds, an empty or one-line file included.
TEST(DocumentReader, AFileReadsAsItsText) {
  const auto dir = std::filesystem::path(VELMORAND_TEST_OUTPUT) / ("reader-file-" + id_text(new_id()));
  std::filesystem::create_directories(dir);
  const Document doc = full_document();
  // The last text has no closing newline, so the reader must not count on one at the end of a
  // file.
  const std::string texts[] = {serialize_document_snapshot(doc), "", std::string(lines_header),
                               std::string(lines_header) + "{\"type\":\"model\",\"name\":\"M\"}"};
  for (const std::string& text : texts) {
    { std::ofstream(dir / "tekst.quindar", std::ios::binary) << text; }
    // The block above closes the stream, so the whole text is in the file before it is read.
    auto from_file = read_document_file((dir / "tekst.quindar").string());
    auto from_text = parse_document(text);
    // Some of these texts may be refused; what matters is that file and text agree, in outcome and
    // in message.
    ASSERT_EQ(from_file.ok(), from_text.ok()) << text.substr(0, 80);
    if (from_text) {
      EXPECT_EQ(from_file->model.name, from_text->model.name);
      EXPECT_EQ(from_file->model.elements.size(), from_text->model.elements.size());
      EXPECT_EQ(from_file->diagrams.size(), from_text->diagrams.size());
    } else {
      EXPECT_EQ(from_file.error(), from_text.error());
    }
  }
  { std::ofstream(dir / "tekst.quindar", std::ios::binary) << texts[0]; }
  auto snapshot = read_document_file((dir / "tekst.quindar").string());
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(snapshot) << snapshot.error();
  // The document came from a snapshot file, yet saved as lines it must equal the lines of the
  // original: the two forms hold the same document.
  EXPECT_EQ(document_file_text(*snapshot), document_file_text(doc));
}

// A lines file of several megabytes, whose pages are given back while it is read, reads whole, and a fault on
// its last line is told as in the text.
TEST(DocumentReader, ALargeLinesFileReadsWhole) {
  Document doc = new_document();
  // Eighty extra characters a name take the text past 4 MiB, for which 40,000 lines need about 105
  // bytes each; the check below makes sure of it.
  for (int i = 0; i < 40'000; ++i)
    add_element(doc.model, ElementType::BusinessActor, "Actor " + std::to_string(i) + std::string(80, 'x'));
  const std::string text = document_file_text(doc);
  ASSERT_GT(text.size(), std::size_t{4} << 20);
  const auto file =
      std::filesystem::path(VELMORAND_TEST_OUTPUT) / ("groot-" + id_text(new_id()) + ".quindar");
  { std::ofstream(file, std::ios::binary) << text; }
  auto read = read_document_file(file.string());
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(document_file_text(*read), text);

  // The added line has a type but none of the members an element needs. It stands behind
  // everything else, so its line number is right only if the lines before it were counted
  // correctly.
  const std::string faulty = text + "{\"type\":\"element\"}\n";
  { std::ofstream(file, std::ios::binary) << faulty; }
  auto refused = read_document_file(file.string());
  std::filesystem::remove(file);
  EXPECT_EQ(refusal(refused), refusal(parse_document(faulty)));
}

// Reads the file in a child process whose address space may grow by no more than `room` bytes; true when
// the reader answered there with the message.
bool reads_within(const std::filesystem::path& file, std::size_t room, const std::string& message) {
  // The limit is set in a child because it would otherwise stay on the test process and starve the
  // tests that follow.
  pid_t child = ::fork();
  if (child == 0) {
    // The first figure in statm is the size of the address space in pages. The child starts with a
    // copy of its parent's, so the limit must be that size plus `room`; a fixed limit could be
    // used up before the reader starts.
    std::ifstream status("/proc/self/statm");
    std::size_t pages = 0;
    status >> pages;
    const rlim_t limit = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + room;
    const rlimit bound{limit, limit};
    if (::setrlimit(RLIMIT_AS, &bound) != 0) _exit(2);
    auto read = read_document_file(file.string());
    // The message is compared by its start, so a caller can leave out the details. A reader that
    // dies on a failed allocation does not exit with 0 and counts as false in the parent.
    _exit(!read && read.error().starts_with(message) ? 0 : 1);
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(DocumentReader, RoomForRecordsIsBoundedByTheBytesAndADocumentTooLargeIsRefused) {
#ifdef VELMORAND_ADDRESS_CHECKER
  GTEST_SKIP() << "the address space is the sanitizer's";
#endif
  const auto dir =
      std::filesystem::path(VELMORAND_TEST_OUTPUT) / ("reader-room-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // 48 MiB, or 50,331,648 bytes, has to hold the file's contents as well as the records made from
  // them.
  constexpr std::size_t room = 48u << 20;
  {
    // Lines that start like records but are far too short to be one.
    std::ofstream out(dir / "prefixes.quindar", std::ios::binary);
    out << lines_header;
    for (int i = 0; i < 1'000'000; ++i) out << "{\"type\":\"node\",\n";
  }
  EXPECT_TRUE(reads_within(dir / "prefixes.quindar", room, "ongeldige regel 2: "));
  {
    std::ofstream out(dir / "groot.quindar", std::ios::binary);
    out << lines_header << "{\"type\":\"view\",\"id\":1,\"name\":\"v\",\"notation\":\"ArchiMate\"}\n";
    // About 75 bytes a line make some 45 MB, so the file itself still fits in the room but leaves
    // only around 9 bytes for each of the 600,000 nodes.
    for (int i = 0; i < 600'000; ++i)
      out << "{\"type\":\"node\",\"view\":1,\"element\":" << i
          << ",\"x\":0,\"y\":0,\"width\":0,\"height\":0}\n";
  }
  // Running out of memory must come back as an ordinary refusal and not end the process.
  EXPECT_TRUE(reads_within(dir / "groot.quindar", room, "openen mislukt: onvoldoende geheugen"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vel
