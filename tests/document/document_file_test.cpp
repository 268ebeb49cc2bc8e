/*
 * Checks the text a document is saved as, and how that text reaches the disk. The first tests
 * build small records with fixed ids and compare the JSON lines of write_document_line and
 * document_file_text with literal text, down to order, rounding and absent values. The SaveFile
 * tests then give write_document_file a fresh folder per test and look at its result, at the bytes
 * left at the path and at the number of entries in the folder, since a temporary file left behind
 * would raise that number.
 */
#include "document/document_file.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/text/id_text.hpp"
#include "platform/file_size_signal.hpp"
#include "support/unprivileged.hpp"

namespace vel {
namespace {

// Ids that sort by their number.
Id id_of(std::uint8_t n) {
  // Only byte 15 is set, so two of these ids differ in that byte alone and compare as their
  // numbers do.
  Id id;
  id.bytes[15] = n;
  return id;
}

// The id as it stands in the JSON, quotes included, for splicing into expected lines.
std::string q(std::uint8_t n) {
  return "\"" + id_text(id_of(n)) + "\"";
}

// getline gives no extra empty line after a closing newline, so the size of the result is the
// number of lines in the file.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

Document empty_document() {
  Document doc = new_document();
  // A new view gets an id of its own making; a fixed one lets the tests spell out the whole text.
  doc.diagrams[0].id = id_of(1);
  return doc;
}

TEST(DocumentFile, NewDocumentIsExactlyThreeLines) {
  EXPECT_EQ(document_file_text(empty_document()),
            "{\"format\":\"quindarel\",\"version\":2}\n"
            "{\"type\":\"model\",\"name\":\"Nieuwe repository\"}\n"
            "{\"type\":\"view\",\"id\":" +
                q(1) + ",\"name\":\"Standaardview\",\"notation\":\"ArchiMate\"}\n");
}

TEST(DocumentFile, NodePositionSnapsToTheGridAndSizeBecomesWhole) {
  std::string out;
  // Halves go to the grid line away from zero: 10 / 20 = 0.5 gives 20 and -10 gives -20. The size
  // comes from the corners before snapping: 130.5 - 10 = 120.5 becomes 121, where the snapped x
  // would have given 110.5. The height is 44.4 + 10 = 54.4, so 54.
  NodeLine line{id_of(1), id_of(2), placement_of({{10, -10}, {130.5f, 44.4f}})};
  write_document_line(out, line);
  EXPECT_EQ(out, "{\"type\":\"node\",\"view\":" + q(1) + ",\"element\":" + q(2) +
                     ",\"x\":20,\"y\":-20,\"width\":121,\"height\":54}\n");
  // Just below and exactly on the middle of a grid step: 29.9 / 20 = 1.495 goes down to 20, 30 /
  // 20 = 1.5 goes up to 40.
  auto p = placement_of({{29.9f, 30}, {29.9f, 30}});
  EXPECT_EQ(p.x, 20);
  EXPECT_EQ(p.y, 40);
}

TEST(DocumentFile, CoordinatesRoundHalvesAwayFromZeroAndSaturate) {
  EXPECT_EQ(placement_of({{0, 0}, {0.5f, -0.5f}}).width, 1);
  EXPECT_EQ(placement_of({{0, 0}, {0.5f, -0.5f}}).height, -1);
  EXPECT_EQ(placement_of({{0, 0}, {1.49f, 1.5f}}).width, 1);
  EXPECT_EQ(placement_of({{0, 0}, {1.49f, 1.5f}}).height, 2);
  // Casting a float outside the range of int is undefined in C++, so such values must be clamped
  // first. NaN minus 1e30 is still NaN, which becomes 0.
  auto huge = placement_of({{1e30f, -1e30f}, {NAN, 0}});
  EXPECT_EQ(huge.x, 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so its negation would not be
  // an int literal.
  EXPECT_EQ(huge.y, -2147483647 - 1);
  EXPECT_EQ(huge.width, 0);
}

TEST(DocumentFile, ElementMembersCostAndCriticality) {
  Element e;
  e.id = id_of(3);
  e.kind = ElementType::BusinessActor;
  e.name = "Klant";
  e.cost = 1500;
  // Criticality::None is a value and is written as "None"; an element without criticality gives
  // null, as the loop below checks.
  e.criticality = Criticality::None;
  std::string out;
  write_document_line(out, e);
  EXPECT_EQ(out, "{\"type\":\"element\",\"id\":" + q(3) +
                     ",\"kind\":\"BusinessActor\",\"name\":\"Klant\",\"documentation\":\"\","
                     "\"criticality\":\"None\",\"owner\":\"\",\"cost\":1500.0}\n");
  // JSON has no form for infinity or NaN, so both are written like an absent cost.
  for (auto cost : {std::optional<double>(), std::optional<double>(INFINITY), std::optional<double>(NAN)}) {
    e.cost = cost;
    e.criticality.reset();
    // write_document_line appends, so the text of the previous round has to go first.
    out.clear();
    write_document_line(out, e);
    EXPECT_NE(out.find("\"criticality\":null,\"owner\":\"\",\"cost\":null}"), std::string::npos) << out;
  }
}

TEST(DocumentFile, FoldersViewsAndConnections) {
  std::string out;
  write_document_line(out, Folder{id_of(4), "Map", std::nullopt});
  EXPECT_EQ(out, "{\"type\":\"folder\",\"id\":" + q(4) + ",\"name\":\"Map\",\"parent\":null}\n");

  out.clear();
  // A connection without bendpoints leaves the member out altogether instead of writing an empty
  // list.
  write_document_line(out, ConnectionLine{id_of(1), id_of(5), Routing::Manual, {}});
  EXPECT_EQ(out, "{\"type\":\"connection\",\"view\":" + q(1) + ",\"relationship\":" + q(5) +
                     ",\"routing\":\"Manual\"}\n");

  out.clear();
  // Bendpoints snap to the same grid as nodes: 7 / 20 = 0.35 gives 0, 13 gives 20, -31 / 20 =
  // -1.55 gives -40 and 50 / 20 = 2.5 gives 60.
  write_document_line(out, ConnectionLine{id_of(1),
                                          id_of(5),
                                          Routing::Orthogonal,
                                          {line_bendpoint_of({7, 13}), line_bendpoint_of({-31, 50})}});
  EXPECT_NE(out.find(",\"bendpoints\":[[0,20],[-40,60]]}"), std::string::npos) << out;
}

TEST(DocumentFile, RelationshipKindsWithPayloads) {
  // A kind that carries a value becomes an object with the kind as its one key, unlike the plain
  // string of an element's kind.
  Relationship r{id_of(6), RelationshipType::access_of(AccessKind::Read), id_of(2), id_of(3), "leest"};
  r.raci = RaciLetter::Accountable;
  r.cardinality = Cardinality{Multiplicity::ZeroOrMany, Multiplicity::ExactlyOne};
  std::string out;
  write_document_line(out, r);
  EXPECT_EQ(out, "{\"type\":\"relationship\",\"id\":" + q(6) +
                     ",\"kind\":{\"Access\":\"Read\"},\"source\":" + q(2) + ",\"target\":" + q(3) +
                     ",\"name\":\"leest\",\"raci\":\"Accountable\","
                     "\"cardinality\":{\"source\":\"ZeroOrMany\",\"target\":\"ExactlyOne\"}}\n");
  r = Relationship{id_of(6), RelationshipType::association(false), id_of(2), id_of(3), ""};
  out.clear();
  write_document_line(out, r);
  EXPECT_NE(out.find("\"kind\":{\"Association\":{\"directed\":false}}"), std::string::npos) << out;
}

TEST(DocumentFile, LinesComeInKindOrderAndViewsInIdOrder) {
  Document doc = empty_document();
  Diagram b = new_diagram("B");
  b.id = id_of(9);
  Diagram a = new_diagram("A");
  a.id = id_of(8);
  // Both views get one record of each of the four kinds, so the order of the lines shows whether
  // kind or view counts first.
  for (Diagram* view : {&a, &b}) {
    view->nodes.push_back(Node{id_of(30), {}});
    view->connections.push_back(Connection{id_of(40)});
    view->view_refs.push_back(ViewRef{id_of(1)});
    view->notes.push_back(Note{{}, "regel 1\n\"citaat\" é ë"});
  }
  // B, with id 9, goes in before A, with id 8, so insertion order and id order disagree.
  doc.diagrams.push_back(std::move(b));
  doc.diagrams.push_back(std::move(a));
  auto lines = lines_of(document_file_text(doc));
  // Header and model, three views, then four kinds for two views.
  ASSERT_EQ(lines.size(), 2u + 3u + 8u);
  auto tag_and_view = [&](std::size_t i) {
    // The value of "type" starts at index 9, after the nine characters of {"type":" and runs to
    // the next quote.
    auto type = lines[i].substr(9, lines[i].find('"', 9) - 9);
    auto view = lines[i].find(id_text(id_of(8))) != std::string::npos ? "A" : "B";
    return type + ":" + view;
  };
  std::vector<std::string> order;
  // The first five lines are header, model and the three views, which this check passes over.
  for (std::size_t i = 5; i < lines.size(); ++i) order.push_back(tag_and_view(i));
  EXPECT_EQ(order, (std::vector<std::string>{"node:A", "node:B", "connection:A", "connection:B", "view_ref:A",
                                             "view_ref:B", "note:A", "note:B"}));
  // The line break inside the note is written as an escape, since a raw one would split the record
  // over two lines; é and ë stay as they are.
  EXPECT_NE(lines.back().find("\"text\":\"regel 1\\n\\\"citaat\\\" é ë\""), std::string::npos);
  Document reordered = doc;
  std::swap(reordered.diagrams[0], reordered.diagrams[1]);
  EXPECT_EQ(document_file_text(reordered), document_file_text(doc));
}

TEST(DocumentFile, RecordsAreSortedByIdWithoutReorderingTheDocument) {
  Document doc = empty_document();
  for (std::uint8_t n : {7, 5, 6}) doc.model.elements.push_back(Element{id_of(n), ElementType::Goal});
  auto lines = lines_of(document_file_text(doc));
  ASSERT_EQ(lines.size(), 6u);
  // Elements follow the header, the model and the one view, so they start at index 3.
  EXPECT_NE(lines[3].find(q(5)), std::string::npos);
  EXPECT_NE(lines[4].find(q(6)), std::string::npos);
  EXPECT_NE(lines[5].find(q(7)), std::string::npos);
  // The writer must sort something other than the document itself: 7 is still the first element.
  EXPECT_EQ(doc.model.elements[0].id, id_of(7));
}

class SaveFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("velmorand-save-" + id_text(new_id()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // A test may have taken away the write permission on the folder, without which its entries
    // cannot be removed.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir_);
  }
  static std::string contents(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path dir_;
};

TEST_F(SaveFile, WritesTheFileTextAndLeavesNoTemporaryFile) {
  auto path = dir_ / "model.quindar";
  Document doc = empty_document();
  ASSERT_TRUE(write_document_file(doc, path.string()));
  EXPECT_EQ(contents(path), document_file_text(doc));
  // The second save meets an existing file, so replacing is covered as well as creating.
  doc.model.name = "Tweede";
  ASSERT_TRUE(write_document_file(doc, path.string()));
  EXPECT_EQ(contents(path), document_file_text(doc));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(SaveFile, MissingDirectoryFailsWithTheSystemText) {
  auto result = write_document_file(empty_document(), (dir_ / "nergens" / "model.quindar").string());
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "opslaan mislukt: bestand of map bestaat niet");
}

// The shell ignores the file-size signal, so that a save past the process's limit fails like any other write:
// reported, its temporary file removed, the old file as it was.
TEST_F(SaveFile, PastTheFileSizeLimitFailsAndLeavesNothingBehind) {
  const auto path = dir_ / "model.quindar";
  std::ofstream(path) << "oud";
  Document doc = empty_document();
  // Two hundred element lines of over a hundred bytes each go well past the 4096 bytes allowed
  // below.
  for (int i = 0; i < 200; ++i)
    add_element(doc.model, ElementType::BusinessActor, "Actor " + std::to_string(i));
  // The limit holds for a whole process and a lowered hard limit cannot normally be raised again,
  // so only a child takes it on.
  pid_t child = ::fork();
  if (child == 0) {
    ignore_file_size_signal();
    const rlimit bound{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &bound) != 0) _exit(2);
    auto result = write_document_file(doc, path.string());
    // _exit ends the child without running the test framework's cleanup a second time. Status 0 is
    // the expected refusal, 1 another outcome and 2 a limit that could not be set.
    _exit(!result && result.error() == "opslaan mislukt: bestand te groot" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child killed by the signal would not have exited normally, so WIFEXITED is checked before
  // the status is read.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(contents(path), "oud");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(SaveFile, ReadOnlyFileIsRefusedAndStays) {
  auto path = dir_ / "model.quindar";
  { std::ofstream(path) << "oud"; }
  // A rename asks for write permission on the folder, not on the file it replaces, so the save has
  // to heed the file's own mode to refuse here.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  auto result = write_document_file(empty_document(), path.string());
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "opslaan mislukt: geen toegang");
  EXPECT_EQ(contents(path), "oud");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

// In a folder that takes no new file, a file the user may write is written in place; a new one fails.
TEST_F(SaveFile, FolderWithoutRoomForANewFile) {
  auto path = dir_ / "model.quindar";
  { std::ofstream(path) << "een oude inhoud die langer is dan de nieuwe tekst, zodat het afkappen telt"; }
  test::give_to_unprivileged(path);
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                         std::filesystem::perms::group_exec |
                                         std::filesystem::perms::others_read |
                                         std::filesystem::perms::others_exec);
  // Without root the test's own user owns the folder, and the owner's write bit has to go before
  // the folder refuses new files.
  if (::geteuid() != 0)
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
  const Document doc = empty_document();
  EXPECT_TRUE(test::as_unprivileged([&] { return bool(write_document_file(doc, path.string())); }));
  EXPECT_EQ(contents(path), document_file_text(doc));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
  // With no existing file to write into and no right to create one, the save has nothing to fall
  // back on.
  EXPECT_TRUE(test::as_unprivileged([&] {
    auto result = write_document_file(doc, (dir_ / "nieuw.quindar").string());
    return !result && result.error() == "opslaan mislukt: geen toegang";
  }));
}

TEST_F(SaveFile, FailedRenameRemovesTheTemporaryFile) {
  auto path = dir_ / "map.quindar";
  // The target is a folder with something in it, which a rename of a file cannot replace.
  std::filesystem::create_directories(path / "binnen");
  auto result = write_document_file(empty_document(), path.string());
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "opslaan mislukt: dit is een map");
  EXPECT_TRUE(std::filesystem::exists(path / "binnen"));
  // The one entry is map.quindar itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(SaveFile, KeepsThePermissionsOfTheFileItReplaces) {
  auto path = dir_ / "model.quindar";
  { std::ofstream(path) << "oud"; }
  // Readable and writable for the owner alone; a newly created file commonly grants more, so the
  // old mode has to be carried over.
  std::filesystem::permissions(path,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_TRUE(write_document_file(empty_document(), path.string()));
  EXPECT_EQ(std::filesystem::status(path).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace vel
