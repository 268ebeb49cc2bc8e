/*
 * Holds two ways of reading a document to one result: the direct scan of the text and the reader
 * that goes through a JSON tree. The tests build texts, from generated, mutated, handwritten or
 * imported documents, and pass them to reading_disagreement, where an empty answer means that both
 * agree. Documents come in two forms, the lines of document_file_text and the single JSON object
 * of serialize_document_snapshot. The random tests use fixed seeds, so their engines give the same
 * numbers on each run.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "../../bench/model_shaped_document.hpp"
#include "document/json/json_writer.hpp"
#include "document/json_support.hpp"
#include "interchange/ameff_reader.hpp"
#include "support/reading_agreement.hpp"

namespace vel {
namespace {

using test::reading_disagreement;

using test::lines_header;
constexpr std::string_view id_a = "11111111-1111-4111-8111-111111111111";
constexpr std::string_view id_b = "22222222-2222-4222-8222-222222222222";

// Fills in the ids after a text is put together, so rows stay short: each $A becomes the 36
// characters of id_a and each $B those of id_b. A row must not use either mark for anything else,
// not even inside a name.
std::string with_ids(std::string text) {
  // The search resumes at the start of the id just written, which still comes to an end because
  // neither id contains a dollar sign.
  for (auto [mark, id] : {std::pair{std::string_view("$A"), id_a}, std::pair{std::string_view("$B"), id_b}})
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
      text.replace(at, mark.size(), id);
  return text;
}

std::string fixture_text(const std::filesystem::path& path) {
  // Binary mode keeps line ends and other bytes as they are on disk, so the readers see the file
  // unchanged. A file that cannot be opened yields an empty text rather than an error.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every line the writer gives, but the lines_header, is read straight from the text; so is its whole-document
// form.
void expect_read_directly(const Document& doc) {
  const std::string lines = document_file_text(doc);
  // Starts behind the first newline to pass over the header. Each line, the last included, has to
  // end in a newline: without one, end would be npos and end + 1 would wrap to 0, starting the
  // walk again.
  for (std::size_t at = lines.find('\n') + 1; at < lines.size();) {
    const std::size_t end = lines.find('\n', at);
    Line line;
    EXPECT_TRUE(scan_line(std::string_view(lines).substr(at, end - at), line)) << lines.substr(at, end - at);
    at = end + 1;
  }
  EXPECT_TRUE(scan_model_file(serialize_document_snapshot(doc)));
}

TEST(DirectReading, GeneratedDocumentsReadAsTheTreeReaderReadsThem) {
  const Document doc = model_shaped_document(1500);
  for (const std::string& text : {document_file_text(doc), serialize_document_snapshot(doc)})
    EXPECT_EQ(reading_disagreement(text), "");
  // Agreement alone does not show that the direct scan took a text instead of leaving it to the
  // tree reader, so this second check demands that it takes the writer's own output. It runs on a
  // copy without decision tables and so says nothing about lines that carry one.
  Document plain = doc;
  for (Element& e : plain.model.elements) e.decision_table.reset();
  expect_read_directly(plain);
}

// Costs and coordinates of every magnitude, and texts of every kind of character, in both forms.
TEST(DirectReading, NumbersAndTextsOfEveryKindReadAlike) {
  std::mt19937_64 random(31);
  Document doc = model_shaped_document(300);
  // The bytes ed 9f bf are U+D7FF, the last code point before the surrogates. The entry with u0041
  // is six plain characters, starting with a backslash; a reading that unescaped it twice would
  // turn it into the letter A.
  const std::string texts[] = {"",     "\"",         "\\",      "a\nb\r\tc\b\f", "/",      "\x01\x1f",
                               "\x7f", "Cliënt ✓ 😀", "\\u0041", "\xed\x9f\xbf",  "💡\"\\\n"};
  for (std::size_t i = 0; i < doc.model.elements.size(); ++i) {
    Element& e = doc.model.elements[i];
    double cost;
    const std::uint64_t bits = random();
    // Copying raw bits gives doubles from the whole range of exponents, which numbers drawn from
    // an interval would hardly reach.
    std::memcpy(&cost, &bits, sizeof cost);
    // JSON has no way to write infinity or NaN, so such a pattern is swapped for a fraction below
    // 100000 / 7.
    if (!std::isfinite(cost)) cost = static_cast<double>(bits % 100000) / 7;
    // Some entries sit where digits get lost: 1e16 + i lies above 2^53, where doubles are 2 apart,
    // so i = 3 is stored as 10000000000000004. Shifting by 11 leaves 53 bits, the widest whole
    // number that a double always holds exactly. 5e-324 is the smallest positive double.
    const double choices[] = {cost,
                              0.1 * static_cast<double>(i),
                              -0.0,
                              1e16 + static_cast<double>(i),
                              5e-324,
                              static_cast<double>(bits >> 11),
                              0.30000000000000004};
    // There are 7 costs and 11 texts, with no common factor, so a pairing of cost and name comes
    // back only after 77 elements.
    e.cost = choices[i % std::size(choices)];
    e.name = texts[i % std::size(texts)];
    e.documentation = texts[(i + 3) % std::size(texts)] + e.name;
  }
  for (Diagram& view : doc.diagrams) {
    for (Node& node : view.nodes) {
      std::uint32_t bits = static_cast<std::uint32_t>(random());
      // Only the min corner changes, so max may end up left of it or above it; the readers are
      // compared on the numbers, not on a sensible rectangle.
      std::memcpy(&node.rect.min.x, &bits, sizeof bits);
      if (!std::isfinite(node.rect.min.x)) node.rect.min.x = static_cast<float>(bits % 1000) / 3;
      node.rect.min.y = static_cast<float>(random() % 100000) / 7;
    }
  }
  for (const std::string& text : {document_file_text(doc), serialize_document_snapshot(doc)})
    EXPECT_EQ(reading_disagreement(text), "");
}

// Texts of a small model-shaped document with one byte changed, inserted or removed at random: JSON's own
// characters, digits, letters, escapes and bytes of multi-byte characters.
TEST(DirectReading, MutatedDocumentsReadAlike) {
  std::mt19937 random(7);
  const Document doc = model_shaped_document(40);
  // The byte 01 may not stand bare in a JSON string. c3 a9 is a whole two-byte character, while ed
  // a0 starts an encoded surrogate, which UTF-8 forbids. Each byte is drawn alone, so a hit can
  // also leave half a character behind.
  constexpr std::string_view bytes = "{}[]:,\"\\ \t\r\n0123456789-+.eEtrufalsn/ux\x01\xc3\xa9\xed\xa0";
  for (const std::string& text : {document_file_text(doc), serialize_document_snapshot(doc)}) {
    for (int round = 0; round < 500; ++round) {
      // Each round starts from the untouched text, so edits do not pile up and a disagreement
      // comes from a single byte.
      std::string mutated = text;
      // The position lies inside the text, so replacing and erasing stay in bounds, and an
      // inserted byte goes in front of an existing one, never after the last.
      const std::size_t at = random() % mutated.size();
      const char c = bytes[random() % bytes.size()];
      switch (random() % 3) {
        case 0:
          mutated[at] = c;
          break;
        case 1:
          mutated.insert(mutated.begin() + static_cast<std::ptrdiff_t>(at), c);
          break;
        default:
          mutated.erase(at, 1);
      }
      ASSERT_EQ(reading_disagreement(mutated), "") << mutated;
    }
  }
}

// Numbers written by hand, each as an element's cost, a coordinate and a placement.
TEST(DirectReading, HandWrittenNumbersReadAlike) {
  // Many entries sit at an edge. 16777217 is 2^24 + 1, the first whole number a float cannot hold,
  // and 9007199254740993 is 2^53 + 1, the same for a double. 3.4028235e38 still rounds to the
  // largest float, 3.4028236e38 overflows it, and 1e309 overflows a double. The values near
  // 2147483648 and 18446744073709551616 lie around the limits of signed 32-bit and unsigned 64-bit
  // integers. Forms such as 01, .5, +1 and 1. are not JSON numbers, so there the readings have to
  // agree on a text that is not valid JSON.
  const std::string_view numbers[] = {"0",
                                      "-0",
                                      "-0.0",
                                      "0.0",
                                      "1.5",
                                      "1E5",
                                      "2.5e-3",
                                      "1e+2",
                                      "1e308",
                                      "1e309",
                                      "1e-320",
                                      "1e-400",
                                      "1e1000",
                                      "01",
                                      "1.",
                                      ".5",
                                      "-",
                                      "+1",
                                      "1.0e",
                                      "0.1",
                                      "3.4028235e38",
                                      "3.4028236e38",
                                      "1e39",
                                      "16777217",
                                      "1.00000005960464477539",
                                      "2147483647",
                                      "2147483648",
                                      "-2147483648",
                                      "-2147483649",
                                      "9007199254740993",
                                      "-9223372036854775808",
                                      "18446744073709551615",
                                      "18446744073709551616",
                                      "123456789012345678901234567890",
                                      "0.30000000000000004",
                                      "0.3000000000000000444089209850062616169452667236328125",
                                      "4.9406564584124654e-324",
                                      "2.2250738585072014e-308",
                                      "1.7976931348623157e308",
                                      "1 ",
                                      "1x",
                                      "true"};
  for (std::string_view n : numbers) {
    const std::string number(n);
    EXPECT_EQ(reading_disagreement(with_ids(
                  std::string(lines_header) +
                  R"({"type":"element","id":"$A","kind":"Node","name":"","documentation":"","cost":)" +
                  number + "}\n")),
              "")
        << n;
    // Here a comma follows the number, whereas in the element above it is the last value before
    // the closing brace, so both ways for a number to end are tried.
    EXPECT_EQ(reading_disagreement(with_ids(std::string(lines_header) +
                                            R"({"type":"node","view":"$A","element":"$B","x":)" + number +
                                            R"(,"y":0,"width":1,"height":1})" + "\n")),
              "")
        << n;
    // The same number in the whole-document form, where it is min.x of a node's rectangle instead
    // of a flat x on a line of its own.
    EXPECT_EQ(
        reading_disagreement(with_ids(
            R"({"format":"quindarel","version":2,"model":{"name":"","elements":[],"relationships":[]},"diagrams":[{"nodes":[{"element":"$A","rect":{"min":{"x":)" +
            number + R"(,"y":0},"max":{"x":1,"y":1}},"parent":null,"nesting":null}],"connections":[]}]})")),
        "")
        << n;
  }
}

// Odd records, each once: a record the direct reading takes must be the tree reader's, and one it leaves
// keeps the tree reader's message and position.
TEST(DirectReading, OddLinesReadAlike) {
  // The fields of a complete element without its braces, so a row can append one oddity and close
  // the record itself. Since nothing required is left out, the added part is what the row tries.
  const std::string_view element =
      R"("type":"element","id":"$A","kind":"Node","name":"n","documentation":"d")";
  std::vector<std::string> lines = {
      R"({"id":"$A","type":"element","kind":"Node","name":"n","documentation":"d"})",
      R"(["element","$A","Node","n","d"])",
      "{" + std::string(element) + R"(,"name":"again"})",
      "{" + std::string(element) + R"(,"colour":"red"})",
      "{" + std::string(element) + R"(,"type":"element"})",
      "{" + std::string(element) + R"(,"owner":"\u0041\u00e9"})",
      "{" + std::string(element) + R"(,"owner":"\ud83d\ude00"})",
      "{" + std::string(element) + R"(,"owner":"\ud800"})",
      "{" + std::string(element) + R"(,"owner":"\udc00x"})",
      "{" + std::string(element) + R"(,"owner":"\u0000"})",
      "{" + std::string(element) + R"(,"owner":"\x"})",
      "{" + std::string(element) + ",\"owner\":\"a\tb\"}",
      "{" + std::string(element) + ",\"owner\":\"a\x01\"}",
      "{" + std::string(element) + ",\"owner\":\"\xff\"}",
      "{" + std::string(element) + R"(,"owner":null})",
      "{" + std::string(element) + R"(,"n\u0061me":"x"})",
      "{" + std::string(element) + R"(,"criticality":{"High":null}})",
      "{" + std::string(element) + R"(,"criticality":"Hoog"})",
      "{" + std::string(element) + R"(,"or_junction":false,"columns":[]})",
      "{" + std::string(element) + R"(,"columns":[{"name":"a","data_type":"b","references":null}]})",
      "{" + std::string(element) + R"(,"columns":[["a","b"]]})",
      "{" + std::string(element) + R"(,"columns":[{"name":"a","data_type":"b","references":5}]})",
      "{" + std::string(element) + R"(,"decision_table":null})",
      "{" + std::string(element) +
          R"(,"decision_table":{"hit_policy":"Unique","inputs":[],"outputs":[],"rules":[]}})",
      "{" + std::string(element) + R"(,"unknown":)" + std::string(200, '[') + std::string(200, ']') + "}",
      "{" + std::string(element) + R"(,"unknown":)" + std::string(120, '[') + std::string(120, ']') + "}",
      "{" + std::string(element) + "}  \t\r",
      "{" + std::string(element) + "} x",
      "{" + std::string(element) + ",}",
      " { \"type\" : \"element\" , \"id\" : \"$A\" ,\"kind\":\"Node\",\"name\":\"n\",\"documentation\":\"d\" "
      "} ",
      R"({"type":"element","id":"$A","kind":"Node","name":"n"})",
      R"({"type":"element","id":"$A","kind":"Node","name":null,"documentation":"d"})",
      R"({"type":"element","id":"$A","kind":{"Node":null},"name":"n","documentation":"d"})",
      R"({"type":"element","id":5,"kind":"Node","name":"n","documentation":"d"})",
      R"({"type":"element","id":0,"kind":"Node","name":"n","documentation":"d"})",
      R"({"type":"element","id":-0,"kind":"Node","name":"n","documentation":"d"})",
      R"({"type":"element","id":-1,"kind":"Node","name":"n","documentation":"d"})",
      R"({"type":"element","id":1.0,"kind":"Node","name":"n","documentation":"d"})",
      R"({"type":"element","id":1e2,"kind":"Node","name":"n","documentation":"d"})",
      R"({"type":"element","id":18446744073709551615,"kind":"Node","name":"n","documentation":"d"})",
      R"({"type":"element","id":18446744073709551616,"kind":"Node","name":"n","documentation":"d"})",
      R"({"type":"element","id":"{11111111-1111-4111-8111-111111111111}","kind":"Node","name":"n","documentation":"d"})",
      R"({"type":"element","id":"urn:uuid:11111111-1111-4111-8111-111111111111","kind":"Node","name":"n","documentation":"d"})",
      R"({"type":"element","id":"11111111111141118111111111111111","kind":"Node","name":"n","documentation":"d"})",
      R"({"type":"element","id":"11111111-1111-4111-8111-11111111111G","kind":"Node","name":"n","documentation":"d"})",
      R"({"type":"element","id":"AAAAAAAA-1111-4111-8111-111111111111","kind":"Node","name":"n","documentation":"d"})",
      R"({"type":"relationship","id":"$A","kind":"Flow","source":"$A","target":"$B","name":""})",
      R"({"type":"relationship","id":"$A","kind":{"Flow":null},"source":"$A","target":"$B","name":""})",
      R"({"type":"relationship","id":"$A","kind":"Access","source":"$A","target":"$B","name":""})",
      R"({"type":"relationship","id":"$A","kind":{"Access":"Read"},"source":"$A","target":"$B","name":""})",
      R"({"type":"relationship","id":"$A","kind":{"Access":{"Read":{}}},"source":"$A","target":"$B","name":""})",
      R"({"type":"relationship","id":"$A","kind":{"Access":"Read","x":1},"source":"$A","target":"$B","name":""})",
      R"({"type":"relationship","id":"$A","kind":{"Association":{"directed":true}},"source":"$A","target":"$B","name":""})",
      R"({"type":"relationship","id":"$A","kind":{"Association":{"directed":true,"directed":false}},"source":"$A","target":"$B","name":""})",
      R"({"type":"relationship","id":"$A","kind":{"Association":[true]},"source":"$A","target":"$B","name":""})",
      R"({"type":"relationship","id":"$A","kind":"Association","source":"$A","target":"$B","name":""})",
      R"({"type":"relationship","id":"$A","kind":"Flow","source":"$A","target":"$B","name":"","raci":"R","cardinality":{"source":"ExactlyOne","target":"ZeroOrMany"}})",
      R"({"type":"relationship","id":"$A","kind":"Flow","source":"$A","target":"$B","name":"","cardinality":{"source":"ExactlyOne"}})",
      R"({"type":"node","view":"$A","element":"$B","x":0,"y":0,"width":1,"height":1,"parent":null,"bpmn":"Task"})",
      R"({"type":"node","view":"$A","element":"$B","x":0,"y":0,"width":1})",
      R"({"type":"node","view":"$A","element":"$B","x":0,"x":0,"y":0,"width":1,"height":1})",
      R"({"type":"node","x":0,"y":0,"width":1,"height":1,"view":"$A","element":"$B","dmn":"Decision"})",
      R"({"type":"connection","view":"$A","relationship":"$B","routing":"Manual","bendpoints":[[1,2],[-3,4]]})",
      R"({"type":"connection","view":"$A","relationship":"$B","routing":"Manual","bendpoints":[[1,2,3]]})",
      R"({"type":"connection","view":"$A","relationship":"$B","routing":"Manual","bendpoints":[[1]]})",
      R"({"type":"connection","view":"$A","relationship":"$B","routing":"Manual","bendpoints":[[1.5,2]]})",
      R"({"type":"connection","view":"$A","relationship":"$B","routing":"Manual","bendpoints":[]})",
      R"({"type":"view_ref","view":"$A","target":"$B","x":0,"y":0,"width":1,"height":1})",
      R"({"type":"note","view":"$A","x":0,"y":0,"width":1,"height":1,"text":"a\"b"})",
      R"({"type":"view","id":"$A","name":"v","folder":null,"notation":"Bpmn"})",
      R"({"type":"view","id":"$A","name":"v"})",
      R"({"type":"folder","id":"$A","name":"f","parent":"$B"})",
      R"({"type":"folder","id":3,"name":"f","parent":4})",
      R"({"type":"model","name":"m"})",
      R"({"type":"model","name":"m"}{})",
      R"({"type":"model","x":[0,{"a":[1,"\u00e9",true]},null],"name":"m","x":2})",
      R"({"type":"model","name":"m","x":1e400})",
      R"({"type":"model","name":"m","x":"\udc00"})",
      R"({"type":"model","name":"m","x":{"\ud800":1}})",
      R"({"type":"model","name":"m","x":[1,2})",
      R"({"type":"model","name":"m","x":[1,2]]})",
      R"({"type":"model","name":"m","type":"model"})",
      R"({"type":"node","view":"$A","element":"$B","x":0,"y":0,"width":1,"height":1,"z":{"x":[]}})",
      R"({"type":"Model","name":"m"})",
  };
  // The object around the brackets is a level itself, so 126, 127 and 128 brackets make 127, 128
  // and 129 levels. If nesting is limited, the limit has to strike at the same depth in both
  // readings.
  for (std::size_t depth : {118, 119, 126, 127, 128}) {
    lines.push_back(R"({"type":"model","name":"m","x":)" + std::string(depth, '[') + std::string(depth, ']') +
                    "}");
  }
  for (const std::string& line : lines) {
    // Each row gets a text of its own, the header and one line, so an error in one row cannot end
    // the reading of another. The failure message shows the row with its marks unfilled.
    const std::string text = with_ids(std::string(lines_header) + line + "\n");
    EXPECT_EQ(reading_disagreement(text), "") << line;
  }
}

TEST(DirectReading, OddWholeDocumentsReadAlike) {
  const std::string element = R"({"id":"$A","kind":"Node","name":"n","documentation":"d"})";
  const std::string node = R"({"element":"$A","rect":{"min":{"x":0,"y":0},"max":{"x":1,"y":1}}})";
  // The rest argument lands inside the outermost object, after the diagrams array, so it has to
  // begin with its own comma. Text meant to follow the document is appended to the result instead,
  // as in the row that adds " x".
  auto file = [](const std::string& elements, const std::string& diagrams, const std::string& rest = "") {
    return with_ids(R"({"format":"quindarel","version":2,"model":{"name":"m","elements":[)" + elements +
                    R"(],"relationships":[]},"diagrams":[)" + diagrams + "]" + rest + "}");
  };
  // The 124 and 125 brackets sit under four levels, namely the document, the model, the elements
  // array and the element, and so reach 128 and 129, the same depths as 127 and 128 brackets in a
  // single line. 4294967296 is 2^32, which would turn into 0 if cut to 32 bits. Other rows repeat
  // a key such as version or nodes, give the same element twice, or drop the opening brace.
  const std::string texts[] = {
      file(element, ""),
      file(element + "," + element, ""),
      file(
          R"({"id":"$A","kind":"Node","name":"n","documentation":"d","decision_table":{"hit_policy":"Unique","inputs":[{"label":"x"}],"outputs":[],"rules":[{"inputs":["1"],"outputs":["2"]}]}})",
          ""),
      file(R"(["$A","Node","n","d"])", ""),
      file(R"({"id":"$A","kind":"Node","name":"n","documentation":"d","x":)" + std::string(124, '[') +
               std::string(124, ']') + "}",
           ""),
      file(R"({"id":"$A","kind":"Node","name":"n","documentation":"d","x":)" + std::string(125, '[') +
               std::string(125, ']') + "}",
           ""),
      file(element, R"({"nodes":[)" + node + R"(],"connections":[]})"),
      file(
          element,
          R"({"id":7,"name":"v","nodes":[)" + node +
              R"(],"connections":[{"relationship":"$B","routing":"Manual","bendpoints":[{"x":1.5,"y":-2}]}],"view_refs":[{"view":3,"rect":{"min":{"x":0,"y":0},"max":{"x":1,"y":1}}}],"folder":null,"notation":"Dmn","notes":[{"rect":{"min":{"x":0,"y":0},"max":{"x":1,"y":1}},"text":"t"}]})"),
      file(element, R"({"nodes":[{"element":"$A","rect":[[0,0],[1,1]]}],"connections":[]})"),
      file(element, R"({"nodes":[],"connections":[],"nodes":[]})"),
      file(element,
           R"({"nodes":[{"element":"$A","rect":{"min":{"x":0,"y":0,"z":[1]},"max":{"x":1,"y":1}}}]})",
           R"(,"extra":{"model":1})"),
      file(element, R"({"nodes":[]})"),
      file(element, R"([null,"v",[],[]])"),
      file(element, R"({"nodes":[],"connections":[]})", R"(,"folders":[{"id":1,"name":"f","parent":null}])"),
      file(element, R"({"nodes":[],"connections":[]})", R"(,"extra":1)"),
      file(element, R"({"nodes":[],"connections":[]})", R"(,"version":3)"),
      file(element, R"({"nodes":[],"connections":[]})", "") + " x",
      file(element, R"({"nodes":[],"connections":[]})", "").substr(1),
      R"({"format":"quindarel","version":-0,"model":{"name":"","elements":[],"relationships":[]},"diagrams":[]})",
      R"({"format":"quindarel","version":4294967296,"model":{"name":"","elements":[],"relationships":[]},"diagrams":[]})",
      R"({"format":"other","version":2,"model":{"name":"","elements":[],"relationships":[]},"diagrams":[]})",
  };
  for (const std::string& text : texts) EXPECT_EQ(reading_disagreement(text), "") << text;
}

// The documents of the fixtures, and those that files of other tools import to, in both forms. A missing
// folder fails: it would leave its files untried.
TEST(DirectReading, FixturesAndImportedFilesReadAlike) {
  const std::filesystem::path fixtures = VELMORAND_TEST_FIXTURES;
  for (const auto* folder : {"canvas", "document", "exchange"})
    ASSERT_TRUE(std::filesystem::is_directory(fixtures / folder)) << fixtures / folder;
  for (const auto* folder : {"canvas", "document"})
    for (const auto& entry : std::filesystem::directory_iterator(fixtures / folder))
      EXPECT_EQ(reading_disagreement(fixture_text(entry.path())), "") << entry.path();
  // These files go through read_ameff first, and what is compared is the resulting Document
  // written out in both forms, not the file's own text. The ASSERT has to come before the next
  // line, which dereferences imported.
  for (const auto& entry : std::filesystem::directory_iterator(fixtures / "exchange")) {
    auto imported = read_ameff(fixture_text(entry.path()));
    ASSERT_TRUE(imported) << entry.path();
    const Document& doc = imported->document;
    for (const std::string& text : {document_file_text(doc), serialize_document_snapshot(doc)})
      EXPECT_EQ(reading_disagreement(text), "") << entry.path();
  }
}

}  // namespace
}  // namespace vel
