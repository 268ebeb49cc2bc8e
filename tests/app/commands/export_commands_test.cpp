/*
 * Runs the export commands against real files in a temporary folder with faked dialogs, so a test
 * can check the dialog asked for, the file on disk and the status text together. Replies go into
 * dialogs.answers before a command runs, and dialogs.calls is read afterwards; an empty list shows
 * that a command was refused or went ahead without asking. Views are built straight into the
 * state, since an export looks at the document, the open tabs and the active index. The menu and
 * shortcut tests at the end reach the commands through simulated clicks and keys, and recognise
 * the outcome by the dialog's filter label.
 */
#include "app/commands/export_commands.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "app/app_fixture.hpp"
#include "app/create_app.hpp"
#include "app/menus/export_menus.hpp"
#include "erd/sql_scripts.hpp"
#include "export/export_names.hpp"
#include "export/export_test_support.hpp"
#include "export/export_view.hpp"
#include "model/operations/folders.hpp"
#include "model/operations/relationship_operations.hpp"
#include "support/fake_platform.hpp"
#include "support/temp_dir.hpp"
#include "ui/painter/painter_fixture.hpp"

namespace vel {
namespace {

namespace fs = std::filesystem;

// For commands called directly, without drawing a frame. A new instance is built for each test, so
// queued answers and state do not carry over.
class ExportCommands : public ::testing::Test {
 protected:
  AppState state = create_app(nullptr, {});
  test::FakeFileDialogs dialogs;
  test::TempDir temp;
  const ImFont& font = testing::carried_font();

  void SetUp() override {
    // create_app starts with one standard view that is already open. Dropping it from both lists
    // puts the first add_view at index 0 and keeps that view out of the counts when all views are
    // exported.
    state.document.diagrams.clear();
    state.open_views.clear();
  }

  // A view with one element on it, or none, in the folder; it is opened as the active view.
  std::size_t add_view(const std::string& name, bool with_content = true, std::optional<Id> folder = {},
                       Notation notation = Notation::ArchiMate) {
    Diagram view = new_diagram(name);
    view.notation = notation;
    view.folder = folder;
    if (with_content) {
      // The element lives in the model and the node refers to it by id. It is the node that gives
      // the view content: an element without one would leave the view empty.
      const Id element = add_element(state.document.model, ElementType::Goal, "Doel");
      view.nodes.push_back(Node{element, {{0, 0}, {120, 60}}});
    }
    state.document.diagrams.push_back(std::move(view));
    // The id is read from the stored diagram because view has been moved from. Tabs are kept by id
    // while active_view is an index into the diagrams, so a view counts as open only when both are
    // set.
    state.open_views.push_back(state.document.diagrams.back().id);
    state.active_view = state.document.diagrams.size() - 1;
    return state.active_view;
  }
  // Gives "" both for no status and for an empty one; a test that must tell them apart looks at
  // state.canvas.status itself.
  std::string status() const { return state.canvas.status.value_or(""); }
};

TEST_F(ExportCommands, SingleExportNeedsAnOpenViewThatTheFormatTakes) {
  add_view("Matrix", true, {}, Notation::Raci);
  // A RACI view is turned down for every format with the same text, including the formats that
  // would refuse it for their own reasons.
  for (ExportFormat format : all_export_formats()) {
    export_active_view_with_dialog(state, dialogs, font, format);
    EXPECT_EQ(status(), "Een RACI-view exporteer je als CSV via Repository → RACI-matrix…");
  }
  add_view("Plaat");
  state.open_views.pop_back();  // active, but its tab is closed
  export_active_view_with_dialog(state, dialogs, font, ExportFormat::Png);
  EXPECT_EQ(status(), "Open eerst de view die je wilt exporteren.");
  // With an existing export folder the quick export would write without asking, so the empty
  // folder checked below shows that the open-view check comes before any writing.
  state.export_dir = temp.path();
  quick_export_jpg(state, dialogs, font);
  EXPECT_EQ(status(), "Open eerst de view die je wilt exporteren.");
  EXPECT_TRUE(dialogs.calls.empty());
  EXPECT_TRUE(fs::is_empty(temp.path()));
}

TEST_F(ExportCommands, SaveDialogSuggestsASafeNameAndTheFileIsWritten) {
  add_view("Plan: a/b");
  // Set to something other than the target's folder, so that the change after the successful
  // export can be seen.
  state.export_dir = temp.path() / "eerder";
  dialogs.answers.push_back(std::nullopt);
  export_active_view_with_dialog(state, dialogs, font, ExportFormat::Svg);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].kind, "save");
  EXPECT_EQ(dialogs.calls[0].filter_label, "SVG-afbeelding");
  // The colon and the slash each become a hyphen: "Plan: a/b" gives "Plan- a-b", and the extension
  // follows from the format.
  EXPECT_EQ(dialogs.calls[0].suggested_name, "Plan- a-b.svg");
  EXPECT_FALSE(state.canvas.status);  // cancelled: nothing happens

  const fs::path target = temp.path() / "plaat.svg";
  // The temporary stream closes at the end of the statement, so the old text is on disk before the
  // export has to replace it.
  std::ofstream(target) << "oud";
  dialogs.answers.push_back(target);
  export_active_view_with_dialog(state, dialogs, font, ExportFormat::Svg);
  // Exports the view a second time to compare. This holds only while the SVG contains nothing that
  // differs from run to run, such as a time.
  EXPECT_EQ(test::read_file(target),
            *export_view(font, state.document, state.active_view, ExportFormat::Svg));
  EXPECT_EQ(status(), "View geëxporteerd naar " + target.string());
  EXPECT_EQ(state.export_dir, temp.path());
}

TEST_F(ExportCommands, BpmnViewsGoToBpmnXmlAndTheStatusCountsFlowsWrittenAsAssociations) {
  add_view("Plaat");
  export_active_view_with_dialog(state, dialogs, font, ExportFormat::Bpmn);
  EXPECT_EQ(status(), "BPMN 2.0 XML kan alleen vanuit een BPMN-view.");
  EXPECT_TRUE(dialogs.calls.empty());
  // Starts without content, because the standard element of add_view is a Goal and this view needs
  // a pool with processes.
  add_view("Proces", false, {}, Notation::Bpmn);
  Diagram& view = state.document.diagrams[state.active_view];
  Model& model = state.document.model;
  const Id pool = add_element(model, ElementType::BusinessActor, "Bank");
  const Id a = add_element(model, ElementType::Process, "A");
  const Id b = add_element(model, ElementType::Process, "B");
  view.nodes.push_back(Node{pool, {{0, 0}, {600, 200}}});
  // The last member names the pool as the node's parent, which places both processes in the same
  // pool.
  view.nodes.push_back(Node{a, {{100, 50}, {200, 110}}, pool});
  view.nodes.push_back(Node{b, {{300, 50}, {400, 110}}, pool});
  // This one flow between two processes in the same pool comes out as an association, which gives
  // the count of 1 and the singular "stroom" in the status.
  const Id flow = *add_relationship(model, RelationshipType::of(RelationshipKind::Flow), a, b);
  view.connections.push_back(Connection{flow});
  const fs::path target = temp.path() / "proces.bpmn";
  export_view_to_path(state, font, ExportFormat::Bpmn, target);
  EXPECT_EQ(status(), "View geëxporteerd naar " + target.string() + "; 1 stroom als associatie geschreven");
  EXPECT_NE(test::read_file(target).find("<association id=\"rel_"), std::string::npos);
}

TEST_F(ExportCommands, ErdViewsGoToSqlUnderASafeName) {
  add_view("Plaat");
  export_active_view_with_dialog(state, dialogs, font, ExportFormat::Sql);
  EXPECT_TRUE(dialogs.calls.empty());
  add_view("Data/model", false, {}, Notation::Erd);
  const Id table = add_element(state.document.model, ElementType::Artifact, "Klant");
  // The column belongs to the element in the model, not to the node, so the script needs the model
  // as well as the view.
  find_element_mut(state.document.model, table)->columns.push_back(Column{"id", "INTEGER", true});
  state.document.diagrams[state.active_view].nodes.push_back(Node{table, {{0, 0}, {200, 51}}});
  const fs::path target = temp.path() / "model.sql";
  dialogs.answers.push_back(target);
  export_active_view_with_dialog(state, dialogs, font, ExportFormat::Sql);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].suggested_name, "Data-model.sql");
  // Compares with the script generator's own result: this pins the way from command to file, while
  // the SQL itself is not judged here.
  EXPECT_EQ(test::read_file(target),
            view_sql_script(state.document.model, state.document.diagrams[state.active_view]));
  EXPECT_EQ(status(), "View geëxporteerd naar " + target.string());
}

TEST_F(ExportCommands, FailuresAreReportedAndKeepTheExportFolder) {
  add_view("Leeg", false);
  state.export_dir = temp.path();
  export_view_to_path(state, font, ExportFormat::Png, temp.path() / "leeg.png");
  EXPECT_EQ(status(), "Exporteren mislukt: de view is leeg");

  add_view("Vol");
  // The folder "ontbreekt" does not exist. Exporting a single view does not create it but reports
  // the failure, unlike the export of all views, which makes its subfolders.
  export_view_to_path(state, font, ExportFormat::Svg, temp.path() / "ontbreekt" / "vol.svg");
  EXPECT_EQ(status(), "Exporteren mislukt: bestand of map bestaat niet");
  // Only the second failure can show this: the first target lay in the export folder itself, while
  // the second would have changed it to "ontbreekt".
  EXPECT_EQ(state.export_dir, temp.path());
  EXPECT_TRUE(fs::is_empty(temp.path()));
}

TEST_F(ExportCommands, QuickJpgGoesStraightIntoAnExistingExportFolder) {
  add_view("Overzicht");
  state.export_dir = temp.path();
  // The quick export replaces an existing file of the same name without a question.
  std::ofstream(temp.path() / "Overzicht.jpg") << "oud";
  quick_export_jpg(state, dialogs, font);
  EXPECT_TRUE(dialogs.calls.empty());
  // A JPEG file starts with the bytes FF D8 FF, so this proves that the old text is gone without
  // comparing the compressed image.
  EXPECT_TRUE(test::read_file(temp.path() / "Overzicht.jpg").starts_with("\xFF\xD8\xFF"));
  EXPECT_EQ(status(), "View geëxporteerd naar " + (temp.path() / "Overzicht.jpg").string());

  // Without a usable folder the save dialog asks, as the menu's JPG entry does.
  for (std::optional<fs::path> folder : {std::optional<fs::path>(), std::optional(temp.path() / "weg")}) {
    // Two ways to have no usable folder: none set at all, and a path that does not exist.
    state.export_dir = folder;
    quick_export_jpg(state, dialogs, font);
  }
  // The direct export above recorded no call, so these two come from the loop, one for each round.
  ASSERT_EQ(dialogs.calls.size(), 2u);
  for (const auto& call : dialogs.calls) {
    EXPECT_EQ(call.kind, "save");
    EXPECT_EQ(call.filter_label, "JPG-afbeelding");
    EXPECT_EQ(call.suggested_name, "Overzicht.jpg");
  }
}

TEST_F(ExportCommands, AllViewsGoIntoAFolderTreeWithUniqueNames) {
  const Id plannen = add_folder(state.document, "Plannen", std::nullopt);
  const Id oud = add_folder(state.document, "Oud: 2023", plannen);
  add_view("Overzicht");
  add_view("Overzicht");
  add_view("Overzicht", false);  // empty: skipped, but its name is taken
  add_view("Overzicht");
  // The second view to be skipped, next to the empty one: seven views are added and five are
  // written.
  add_view("Matrix", true, {}, Notation::Raci);
  add_view("a/b", true, plannen);
  add_view("Overzicht", true, oud);
  const fs::path chosen = temp.path() / "alles";
  dialogs.answers.push_back(chosen);

  export_all_views(state, dialogs, font, ExportFormat::Png);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].kind, "folder");
  EXPECT_EQ(dialogs.calls[0].filter_label, "Map voor alle views als PNG-afbeelding");
  EXPECT_EQ(status(), "5 views geëxporteerd naar " + chosen.string() +
                          "; 2 overgeslagen (leeg of niet als PNG-afbeelding)");
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(chosen))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), chosen).string());
  // Directory iteration has no fixed order. After sorting, "Overzicht (2).png" precedes
  // "Overzicht.png" because a space compares lower than a dot, and "Oud-" precedes "a-b" because
  // capitals come before small letters.
  std::sort(files.begin(), files.end());
  // The third "Overzicht" is empty but uses up number 3, so the fourth becomes "(4)". Numbering is
  // per folder: the one in "Oud- 2023" has no namesake there and stays without a number.
  EXPECT_EQ(files, (std::vector<std::string>{"Overzicht (2).png", "Overzicht (4).png", "Overzicht.png",
                                             "Plannen/Oud- 2023/Overzicht.png", "Plannen/a-b.png"}));
  EXPECT_EQ(state.export_dir, chosen);
}

TEST_F(ExportCommands, FailuresOfAllViewsAreCountedAndTheFirstIsNamed) {
  const Id plannen = add_folder(state.document, "Plannen", std::nullopt);
  add_view("Hier");
  add_view("Daar", true, plannen);
  add_view("Ginder", true, plannen);
  // A plain file occupies the name of the folder that has to be made, so both views in "Plannen"
  // fail. "Hier" goes into the chosen folder itself and is still written; "Daar" is named as the
  // earlier of the two failures.
  std::ofstream(temp.path() / "Plannen") << "een bestand waar een map moet komen";
  dialogs.answers.push_back(temp.path());

  export_all_views(state, dialogs, font, ExportFormat::Svg);
  EXPECT_EQ(status(), "1 view geëxporteerd naar " + temp.path().string() +
                          "; 2 mislukt, o.a. Daar: een deel van het pad is geen map");
  EXPECT_TRUE(fs::exists(temp.path() / "Hier.svg"));
}

TEST_F(ExportCommands, NamesTooLongForTheFileSystemAreCutKeepingNumberAndExtension) {
  const std::string long_name(300, 'x');
  // 260 letters and an accented one; the cut at 255 bytes leaves only the letters m.
  const Id folder = add_folder(state.document, std::string(260, 'm') + "é", std::nullopt);
  add_view(long_name, true, folder);
  add_view(long_name, true, folder);
  dialogs.answers.push_back(temp.path());
  export_all_views(state, dialogs, font, ExportFormat::Svg);
  const fs::path sub = temp.path() / std::string(255, 'm');
  // Both names come to exactly 255 bytes: 251 + 4 for ".svg", and 247 + 4 for " (2)" + 4 for
  // ".svg". The stem gives way, so the number that keeps the two views apart survives.
  EXPECT_TRUE(fs::exists(sub / (std::string(251, 'x') + ".svg")));
  EXPECT_TRUE(fs::exists(sub / (std::string(247, 'x') + " (2).svg")));
  EXPECT_EQ(status(), "2 views geëxporteerd naar " + temp.path().string());
}

TEST(NumberedFileName, CutsOnlyWhatDoesNotFit) {
  const std::string two_accents = "\xC3\xA9\xC3\xA9";  // 4 bytes
  // Number 1 adds nothing to the name; higher numbers go in brackets before the extension.
  const struct {
    std::string name;
    int number;
    std::string want;
  } cases[] = {
      {"Overzicht", 1, "Overzicht.png"},
      {"Overzicht", 12, "Overzicht (12).png"},
      {std::string(251, 'x'), 1, std::string(251, 'x') + ".png"},
      {std::string(252, 'x'), 1, std::string(251, 'x') + ".png"},
      {std::string(243, 'a') + two_accents, 2, std::string(243, 'a') + two_accents + " (2).png"},
      // The cut falls inside the last character, which goes whole.
      {std::string(244, 'a') + two_accents, 2, std::string(244, 'a') + "\xC3\xA9 (2).png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want.size());
    const std::string got = numbered_file_name(c.name, c.number, "png");
    EXPECT_EQ(got, c.want);
    // At most 255, not exactly: in the last case 244 + 4 + 8 bytes for " (2).png" makes 256.
    // Dropping one byte would split the final accented letter, so both its bytes go and 254
    // remain.
    EXPECT_LE(got.size(), 255u);
  }
}

// The format submenus drawn in a plain window, where their entries stand in rows from the window's top.
class ExportMenus : public test::AppFixture {
 protected:
  // Clicks the entry in the row (separators take no row here: the model formats follow one below) and gives
  // the title or filter of the dialog it opened.
  std::string dialog_of_row(void (*menu)(AppState&, const Services&), int row, float separators = 0) {
    ImVec2 top;
    auto draw = [&] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(400, 400));
      ImGui::Begin("exportmenu");
      top = ImGui::GetCursorScreenPos();
      menu(state, platform.services());
      ImGui::End();
      noted_changes.check(state);
    };
    // A first frame without input, because top is only known once the window has been drawn and
    // the click position depends on it.
    gui.frame(draw);
    const ImGuiStyle& style = ImGui::GetStyle();
    // Aims at the middle of the row's text. With a font size of 13 and a spacing of 4, row 2
    // starts 34 below top and is clicked at 40.5; each separator above it adds its 1 pixel line
    // plus one spacing.
    const float y = top.y + static_cast<float>(row) * (ImGui::GetFontSize() + style.ItemSpacing.y) +
                    separators * (1 + style.ItemSpacing.y) + ImGui::GetFontSize() / 2;
    // Cleared just before the click, so a dialog left from an earlier row cannot pass for this
    // one. An empty result means that the click opened no dialog.
    platform.dialogs.calls.clear();
    gui.run(test::click(ImVec2(top.x + 40, y)), draw);
    return platform.dialogs.calls.empty() ? std::string() : platform.dialogs.calls.back().filter_label;
  }
  std::string status_text() const { return state.canvas.status.value_or(""); }
};

TEST_F(ExportMenus, EveryFormatInMenuOrderWithTheModelFormatsBelowASeparator) {
  state.export_dir.reset();
  for (int row = 0; row < export_format_count; ++row) {
    const ExportFormat format = all_export_formats()[static_cast<std::size_t>(row)];
    const std::string label(export_format_label(format));
    // Relies on the enum order matching the menu order: Ameff is the first format below the
    // separator, and every later one is shifted by it too.
    const float separators = format >= ExportFormat::Ameff ? 1 : 0;
    // The menu for all views asks for a folder whatever the active view is, even for formats which
    // that view would refuse.
    EXPECT_EQ(dialog_of_row(show_export_all_views_menu, row, separators), "Map voor alle views als " + label);
    // The active view is an ArchiMate view: SQL and BPMN 2.0 XML are refused before any dialog.
    const auto refusal = export_format_refusal(format, Notation::ArchiMate);
    EXPECT_EQ(dialog_of_row(show_export_view_menu, row, separators), refusal ? "" : label);
    if (refusal) {
      EXPECT_EQ(status_text(), *refusal);
    }
  }
  // Clicks where one more entry would stand, so an entry outside the list of formats would be
  // noticed.
  EXPECT_EQ(dialog_of_row(show_export_all_views_menu, export_format_count, 1), "") << "no entry below";
}

// Ctrl+J acts from the keyboard in any frame: without an export folder it opens the JPG save dialog.
class QuickExportShortcut : public test::AppFixture {};

TEST_F(QuickExportShortcut, CtrlJOpensTheJpgSaveDialogWithoutAnExportFolder) {
  state.export_dir.reset();
  run(test::chord('j', true));
  ASSERT_EQ(platform.dialogs.calls.size(), 1u);
  EXPECT_EQ(platform.dialogs.calls[0].filter_label, "JPG-afbeelding");
}

}  // namespace
}  // namespace vel
