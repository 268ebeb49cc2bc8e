/*
 * Checks the text form of the settings: what is written, what is read back, and what is refused.
 * Most tests serialize a small Settings value and compare the text, or change one piece of that
 * text and read the result. Reading yields either a whole Settings or an error message. Unknown
 * fields and absent optional ones are passed over, while one bad part refuses the whole value.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/dock/dock_layout.hpp"
#include "settings/record_text.hpp"
#include "settings/settings.hpp"

namespace vel {
namespace {

// Source, target and parent are indices into the template's own elements: the Role has parent 0,
// the Grouping. The two relationships differ in kind, nesting, routing and bendpoints, so each of
// those is written in two forms.
Template small_template() {
  return {.name = "Sjabloon",
          .description = "Twee elementen.",
          .elements = {{ElementType::Grouping, "Business", {{0, 0}, {540, 120}}, std::nullopt},
                       {ElementType::Role, "Rol", {{40, 40}, {180, 100}}, 0}},
          .relationships = {
              {RelationshipType::of(RelationshipKind::Aggregation), 0, 1, true, Routing::Straight, {}},
              {RelationshipType::association(false), 1, 0, false, Routing::Manual, {{1.5f, 2.25f}}}}};
}

// The base of most tests. Many of them look for exact pieces of its text, so a change here can
// break their replacements.
Settings small_settings() {
  Settings settings;
  settings.dock = new_dock_state(Pane::Canvas);
  settings.templates = {small_template()};
  return settings;
}

// Replaces the first occurrence only. A missing piece is reported as a failure, because otherwise
// a case would go on to test the unchanged text.
std::string replaced(std::string text, std::string_view what, std::string_view with) {
  auto at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

// A stored value with templates, a dock layout and an export folder, kept as a file: it reads, and writes
// back byte for byte.
TEST(SettingsText, AStoredValueReadsAndWritesBackUnchanged) {
  // Binary mode keeps the line ends as they are, which the comparison byte for byte needs.
  std::ifstream in(VELMORAND_TEST_FIXTURES "/settings/instellingen.txt", std::ios::binary);
  const std::string stored(std::istreambuf_iterator<char>(in), {});
  auto read = deserialize_settings(stored);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->templates.size(), 2u);
  EXPECT_EQ(read->templates[0].name, "Mijn \"eigen\" sjabloon é");
  EXPECT_EQ(serialize_settings(*read), stored);
}

TEST(SettingsText, WritesOneLineInTheRecordNotation) {
  Settings settings;
  settings.dock = new_dock_state(Pane::Canvas);
  EXPECT_EQ(serialize_settings(settings),
            "(dock:(main:(nodes:[Leaf(tabs:[Canvas],active:0)]),windows:[],focus:Some((surface:0,node:0))),"
            "show_type_names:false,snap_to_grid:true,default_routing:Straight,templates:[],export_dir:None)");

  std::string text = serialize_settings(small_settings());
  EXPECT_NE(text.find("(kind:Grouping,name:\"Business\",rect:(min:(x:0.0,y:0.0),max:(x:540.0,y:120.0)),"
                      "parent:None)"),
            std::string::npos);
  EXPECT_NE(text.find("(kind:Aggregation,source:0,target:1,nesting:true,routing:Straight,bendpoints:[])"),
            std::string::npos);
  EXPECT_NE(text.find("parent:Some(0)"), std::string::npos);
  EXPECT_NE(text.find("kind:Association(directed:false)"), std::string::npos);
  EXPECT_NE(text.find("bendpoints:[(x:1.5,y:2.25)]"), std::string::npos);
}

TEST(SettingsText, ReadsBackWhatItWrites) {
  Settings settings;
  settings.dock = default_dock_layout();
  // Both panes leave the main surface before they return in windows of their own, so neither
  // stands in the layout twice.
  remove_dock_tab(settings.dock, *find_dock_tab(settings.dock, Pane::Relations));
  remove_dock_tab(settings.dock, *find_dock_tab(settings.dock, Pane::Views));
  settings.dock.windows.push_back({{{12.5f, 30}, {412.25f, 330}}, new_dock_tree<Pane>({Pane::Relations})});
  settings.dock.windows.push_back({{{1, 2}, {3, 4}}, new_dock_tree<Pane>({Pane::Views})});
  // Surface 0 is the main one and the windows follow, so this puts the focus in the second window.
  settings.dock.focus = DockPlace{2, 0};
  settings.show_type_names = true;
  settings.snap_to_grid = false;
  settings.default_routing = Routing::Orthogonal;
  Template t = small_template();
  t.relationships.push_back({RelationshipType::access_of(AccessKind::ReadWrite),
                             0,
                             1,
                             false,
                             Routing::Orthogonal,
                             {{0.1f, -0.0f}}});
  // Target 7 and, below, parent 99 point past the template's three elements. They have to come
  // back unchanged: reading does not check indices against the list.
  t.relationships.push_back({RelationshipType::association(true), 1, 7, false, Routing::Straight, {}});
  // Covers the edges of float: a small fraction, a value near the largest, and the smallest normal
  // one, which need enough digits to read back exactly.
  t.elements.push_back({ElementType::Junction, "", {{1e-7f, 123456.78f}, {3.4e38f, -1.17549435e-38f}}, 99});
  settings.templates = {t, small_template()};
  settings.export_dir = std::filesystem::path("/home/zoë/exports");
  // Reading refuses an invalid dock layout, so this check separates a mistake in the set-up above
  // from a fault in the text.
  ASSERT_TRUE(is_valid_dock_state(settings.dock));

  auto read = deserialize_settings(serialize_settings(settings));
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(*read, settings);
}

TEST(SettingsText, EscapesQuotesBackslashesAndInvisibleCharactersButNotAccents) {
  struct Case {
    std::string name, stored;
  };
  // An accented letter that is one character stays readable, but a separate combining accent is
  // escaped as its code point. The explicit length of 8 keeps the closing null byte, which a plain
  // C string would lose.
  const Case cases[] = {
      {"a\"b'c\\d", R"("a\"b\'c\\d")"},
      {"café ë", "\"café ë\""},
      {"regel\neen\ttab\r", R"("regel\neen\ttab\r")"},
      {"e\xCC\x81", R"("e\u{301}")"},  // combining acute accent
      {std::string("bel\x07nul\0", 8), R"("bel\u{7}nul\u{0}")"},
  };
  for (const auto& c : cases) {
    Settings settings = small_settings();
    settings.templates[0].name = c.name;
    std::string text = serialize_settings(settings);
    EXPECT_NE(text.find("name:" + c.stored), std::string::npos) << text;
    auto read = deserialize_settings(text);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->templates[0].name, c.name);
  }
}

TEST(SettingsText, NumbersAreTheShortestDecimalWithAPointZeroWhenWhole) {
  struct Case {
    float value;
    std::string_view text;
  };
  // The small value is written out in full, without an exponent, and minus zero keeps its sign.
  // Comparing floats would miss that sign, as -0.0 == 0.0, so the text is compared.
  const Case cases[] = {
      {540, "540.0"}, {0.1f, "0.1"}, {-0.0f, "-0.0"}, {1e-7f, "0.0000001"}, {-2.5f, "-2.5"}};
  for (const auto& c : cases) {
    std::string out;
    write_record_number(out, c.value);
    EXPECT_EQ(out, c.text);
  }
}

TEST(SettingsText, PassesOverUnknownFieldsAndAbsentOptionalOnesAtEveryLevel) {
  const std::string base = serialize_settings(small_settings());
  // The unknown field holds a list with a record inside, so passing over it means reading to its
  // matching end and not just to the next comma.
  std::string text = replaced(base, "(dock:", "(oud:[1,(a:\"x\")],dock:");
  text = replaced(text, "(name:\"Sjabloon\"", "(naam:3,name:\"Sjabloon\"");
  text = replaced(text, "(kind:Grouping", "(kleur:Rood(1),kind:Grouping");
  text = replaced(text, "(kind:Aggregation", "(dik:true,kind:Aggregation");
  text = replaced(text, "Association(directed:false)", "Association(directed:false,extra:None)");
  // Only the Grouping has no parent, so this hits that one field; leaving it out must read the
  // same as None.
  text = replaced(text, ",parent:None", "");
  // A line break, spaces and a tab between the parts are allowed, although the writer uses none.
  text = replaced(text, ",templates:[", ",\n  templates :\t[ ");
  auto read = deserialize_settings(text);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(*read, small_settings());

  // Renaming templates to x tests two things at once: a filled list under an unknown name is
  // passed over, and the templates that are now absent read as an empty list.
  auto without = deserialize_settings(replaced(replaced(base, ",export_dir:None", ""), "templates:[", "x:["));
  ASSERT_TRUE(without) << without.error();
  EXPECT_TRUE(without->templates.empty());
  EXPECT_FALSE(without->export_dir);

  auto access = deserialize_settings(replaced(base, "kind:Aggregation", "kind:Access(ReadWrite)"));
  ASSERT_TRUE(access) << access.error();
  EXPECT_EQ(access->templates[0].relationships[0].kind, RelationshipType::access_of(AccessKind::ReadWrite));
}

TEST(SettingsText, RefusesTheWholeValueForOneBadPart) {
  const std::string base = serialize_settings(small_settings());
  struct Case {
    std::string text;
    std::string_view message;
  };
  // Each case spoils one place in a text that is otherwise good. A few rest on a small difference:
  // names of kinds are case-sensitive, so "role" is unknown; active:1 is out of range with a
  // single tab; \xff never occurs in UTF-8; and \xc3 opens a two-byte character that the closing
  // quote cuts short. Unlike parent or templates, bendpoints may not be left out, even when empty.
  const Case cases[] = {
      {replaced(base, "show_type_names:false,", ""), "missing field `show_type_names`"},
      {replaced(base, "snap_to_grid:true,", ""), "missing field `snap_to_grid`"},
      {replaced(base, "default_routing:Straight,", ""), "missing field `default_routing`"},
      {"(" + base.substr(base.find("show_type_names")), "missing field `dock`"},
      {replaced(base, "snap_to_grid:true", "snap_to_grid:true,snap_to_grid:false"), "duplicate field"},
      {replaced(base, "default_routing:Straight", "default_routing:Metro"), "unknown variant `Metro`"},
      {replaced(base, "kind:Role", "kind:role"), "unknown variant `role`, expected one of `Resource`"},
      {replaced(base, "kind:Role", "kind:Business Actor"), "expected `,` or `)`"},
      {replaced(base, "kind:Role", "kind:13"), "invalid type: integer `13`, expected enum ElementType"},
      {replaced(base, "kind:Aggregation", "kind:Access"), "expected newtype variant"},
      {replaced(base, "Association(directed:false)", "Association()"), "missing field `directed`"},
      {replaced(base, "Association(directed:false)", "Association"), "expected struct variant"},
      {replaced(base, "kind:Aggregation", "kind:Aggregation(Read)"), "expected unit variant"},
      {replaced(base, ",bendpoints:[]", ""), "missing field `bendpoints`"},
      {replaced(base, "show_type_names:false", "show_type_names:\"false\""), "expected a boolean"},
      {replaced(base, "source:0", "source:-1"), "expected usize"},
      {replaced(base, "source:0", "source:0.5"), "expected usize"},
      {replaced(base, "tabs:[Canvas]", "tabs:[Canvas,Canvas]"), "dock layout"},
      {replaced(base, "tabs:[Canvas]", "tabs:[Tekencanvas]"), "unknown variant `Tekencanvas`"},
      {replaced(base, "active:0", "active:1"), "dock layout"},
      {replaced(base, "name:\"Rol\"", "name:\"Rol"), "unterminated text"},
      {replaced(base, "name:\"Rol\"", "name:\"R\\ql\""), "invalid escape"},
      {replaced(base, "name:\"Rol\"", "name:\"R\xffl\""), "invalid UTF-8 in text"},
      {replaced(base, "name:\"Rol\"", "name:\"R\xc3\""), "invalid UTF-8 in text"},
      {base.substr(0, base.size() - 1), "unexpected end of text"},
      {base + ")", "trailing characters"},
      {base + " x", "trailing characters"},
      {std::string(200, '[') + std::string(200, ']'), "nested too deeply"},
      {"", "unexpected end of text"},
  };
  for (const auto& c : cases) {
    auto read = deserialize_settings(c.text);
    ASSERT_FALSE(read) << c.text;
    // The message only has to contain the expected part, so the reader may add more, such as the
    // list of known variants.
    EXPECT_NE(read.error().find(c.message), std::string::npos) << read.error() << "\n" << c.text;
  }
}

TEST(SettingsText, AnExportFolderThatIsNotUtf8IsLeftOutAndTheRestIsWritten) {
  Settings settings = small_settings();
  // False is not the default, so finding it again shows that this setting was really written and
  // read.
  settings.snap_to_grid = false;
  // The bytes FF and FE occur in no UTF-8 text, while a Linux path may hold them. The folder can't
  // be written as text, and losing it must not cost the other settings.
  settings.export_dir = std::filesystem::path("/tmp/\xFF\xFEmap");
  std::string text = serialize_settings(settings);
  EXPECT_NE(text.find("export_dir:None"), std::string::npos);
  auto read = deserialize_settings(text);
  ASSERT_TRUE(read) << read.error();
  EXPECT_FALSE(read->export_dir);
  EXPECT_FALSE(read->snap_to_grid);
  EXPECT_EQ(read->templates, settings.templates);
}

}  // namespace
}  // namespace vel
