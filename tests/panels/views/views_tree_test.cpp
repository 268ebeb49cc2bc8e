#include "panels/views/views_tree.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "model/operations/folders.hpp"
#include "support/drawn_text.hpp"
#include "support/headless_gui.hpp"

namespace vel::views_tree_test {
namespace {

using namespace test::input;
using test::backspace_key;
using test::enter_key;

std::vector<std::string> folder_names(const Document& doc, std::span<const std::size_t> positions) {
  std::vector<std::string> names;
  for (std::size_t p : positions) names.push_back(doc.folders[p].name);
  return names;
}

std::vector<std::size_t> listed(std::span<const std::size_t> positions) {
  return {positions.begin(), positions.end()};
}

TEST(ViewsTreeOrder, SortsEachLevelByLowerCasedNameKeepingDocumentOrderForEqualNames) {
  Document doc = new_document();  // "Standaardview", position 0
  const Id golf = add_folder(doc, "Golf", std::nullopt);
  add_folder(doc, "bravo", std::nullopt);
  add_folder(doc, "Zulu", golf);
  add_folder(doc, "alfa", golf);
  const auto add_view = [&](const char* name, Notation notation, std::optional<Id> folder) {
    Diagram view = new_diagram_from_str(name);
    view.notation = notation;
    view.folder = folder;
    doc.diagrams.push_back(std::move(view));
  };
  add_view("beheer", Notation::ArchiMate, std::nullopt);  // 1
  add_view("Beheer", Notation::ArchiMate, std::nullopt);  // 2: equal key, stays behind 1
  add_view("Aanvraag", Notation::Bpmn, std::nullopt);     // 3: another notation
  add_view("Archief", Notation::ArchiMate, golf);         // 4
  add_view("Proces", Notation::Bpmn, golf);               // 5

  ViewsTreeOrder order;
  const DocumentRevision revision;
  order.refresh(doc, Notation::ArchiMate, revision);
  EXPECT_EQ(folder_names(doc, order.folders(std::nullopt)), (std::vector<std::string>{"bravo", "Golf"}));
  EXPECT_EQ(folder_names(doc, order.folders(golf)), (std::vector<std::string>{"alfa", "Zulu"}));
  EXPECT_EQ(listed(order.views(std::nullopt)), (std::vector<std::size_t>{1, 2, 0}));
  EXPECT_EQ(listed(order.views(golf)), (std::vector<std::size_t>{4}));

  // With a BPMN view active only BPMN views are listed; every folder still is.
  order.refresh(doc, Notation::Bpmn, revision);
  EXPECT_EQ(listed(order.views(std::nullopt)), (std::vector<std::size_t>{3}));
  EXPECT_EQ(listed(order.views(golf)), (std::vector<std::size_t>{5}));
  EXPECT_EQ(order.folders(std::nullopt).size(), 2u);
  EXPECT_TRUE(order.views(doc.folders[1].id).empty());
}

TEST(ViewsTreeOrder, SortsAgainOnlyAfterAChangeOfViews) {
  Document doc = new_document();  // "Standaardview", position 0
  Diagram second = new_diagram_from_str("Beheer");
  doc.diagrams.push_back(std::move(second));
  DocumentRevision revision;
  ViewsTreeOrder order;
  order.refresh(doc, Notation::ArchiMate, revision);
  ASSERT_EQ(listed(order.views(std::nullopt)), (std::vector<std::size_t>{1, 0}));

  doc.diagrams[0].name = "Aanvraag";
  for (const DocumentChange& other :
       {layout_change(), element_change(new_id()), relationship_change(new_id())}) {
    revision.note(other);
    order.refresh(doc, Notation::ArchiMate, revision);
    EXPECT_EQ(listed(order.views(std::nullopt)), (std::vector<std::size_t>{1, 0}));
  }
  revision.note(views_change());
  order.refresh(doc, Notation::ArchiMate, revision);
  EXPECT_EQ(listed(order.views(std::nullopt)), (std::vector<std::size_t>{0, 1}));

  // The lists are known by the revision, not by where they lie: lists that moved without a change keep
  // their order.
  const std::uint64_t sorted = order.mark();
  const Document moved = doc;
  order.refresh(moved, Notation::ArchiMate, revision);
  EXPECT_EQ(order.mark(), sorted);
  EXPECT_EQ(listed(order.views(std::nullopt)), (std::vector<std::size_t>{0, 1}));
}

TEST(ViewsTreeFolders, OpeningUpwardOpensEveryAncestorAndStopsOnACycle) {
  Document doc = new_document();
  const Id a = add_folder(doc, "A", std::nullopt);
  const Id b = add_folder(doc, "B", a);
  const Id c = add_folder(doc, "C", b);
  ViewsTree tree;
  tree.closed_folders = {a, b, c};
  open_folders_upward(tree, doc, b);
  EXPECT_TRUE(is_folder_open(tree, a));
  EXPECT_TRUE(is_folder_open(tree, b));
  EXPECT_FALSE(is_folder_open(tree, c));

  doc.folders[0].parent = c;  // a cycle that a file might bring
  tree.closed_folders = {a, b, c};
  open_folders_upward(tree, doc, c);
  EXPECT_TRUE(tree.closed_folders.ids().empty());
}

// Rows of a tree of folders A (closed) and B at the top, C in A, D in B, views in each: each level's
// folders before its views, a closed folder's content left out, other notations left out.
TEST(ViewsTreeRows, ListTheOpenTreeFromTheTopEachFolderAndViewOnce) {
  Document doc = new_document();  // "Standaardview", view 0, at the top
  const Id a = add_folder(doc, "A", std::nullopt);
  const Id b = add_folder(doc, "B", std::nullopt);
  add_folder(doc, "C", a);
  const Id d = add_folder(doc, "D", b);
  const auto add_view = [&](const char* name, std::optional<Id> folder, Notation notation) {
    Diagram view = new_diagram_from_str(name);
    view.folder = folder;
    view.notation = notation;
    doc.diagrams.push_back(std::move(view));
  };
  add_view("in A", a, Notation::ArchiMate);  // 1
  add_view("in D", d, Notation::ArchiMate);  // 2
  add_view("bpmn", b, Notation::Bpmn);       // 3
  ViewsTree tree;
  tree.closed_folders = {a};
  DocumentRevision revision;
  tree.order.refresh(doc, Notation::ArchiMate, revision);
  const auto rows = [&] {
    const auto shown = tree.rows.rows(doc, Notation::ArchiMate, tree.order, tree.closed_folders);
    return std::vector<ViewsTreeRow>(shown.begin(), shown.end());
  };
  EXPECT_EQ(rows(), (std::vector<ViewsTreeRow>{
                        {0, 0, true}, {1, 0, true}, {3, 1, true}, {2, 2, false}, {0, 0, false}}));
  tree.closed_folders.open(a);
  EXPECT_EQ(rows(), (std::vector<ViewsTreeRow>{{0, 0, true},
                                               {2, 1, true},
                                               {1, 1, false},
                                               {1, 0, true},
                                               {3, 1, true},
                                               {2, 2, false},
                                               {0, 0, false}}));

  // A repeated id shows its content under the first of its folders only; a cycle that no repair has cut
  // yet is not reached from the top.
  doc.folders.push_back(Folder{a, "A", std::nullopt});
  const Id e = add_folder(doc, "E", std::nullopt);
  add_folder(doc, "F", e);
  doc.folders[5].parent = doc.folders[6].id;
  revision.note(views_change());
  tree.order.refresh(doc, Notation::ArchiMate, revision);
  EXPECT_EQ(rows(), (std::vector<ViewsTreeRow>{{0, 0, true},
                                               {2, 1, true},
                                               {1, 1, false},
                                               {4, 0, true},
                                               {1, 0, true},
                                               {3, 1, true},
                                               {2, 2, false},
                                               {0, 0, false}}));
}

// The tree drawn in a window of its own at the top-left corner of a headless screen, with the actions it
// requested recorded frame by frame.
class ViewsTreePane : public ::testing::Test {
 protected:
  test::HeadlessGui gui;
  Document doc = new_document();
  ViewsTree tree;
  std::vector<Id> open_views{doc.diagrams[0].id};
  Notation notation = Notation::ArchiMate;
  std::vector<ViewsPanelAction> actions;
  DocumentRevision revision;
  bool renamed = false;         // in any frame drawn since it was last cleared
  bool holds_keyboard = false;  // in the last frame
  float scroll = 0;

  void draw(const test::InputScript& script = {Idle{}}) {
    gui.run(script, [&] {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(400, 500));
      ImGui::Begin("views-test", nullptr, ImGuiWindowFlags_NoDecoration);
      if (scroll > 0) ImGui::SetScrollY(scroll);
      tree.order.refresh(doc, notation, revision);
      ViewsActionSlot action;
      const FieldEdit edits = show_views_tab(tree, ViewsTreeContext{doc, open_views, 0, notation}, action);
      renamed = renamed || edits.typed;
      holds_keyboard = edits.holds_keyboard;
      ImGui::End();
      if (action) actions.push_back(*action);
    });
  }
  // The middle of a row of the tree, counted from the top.
  static ImVec2 row(int index) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float height = std::max(16.0f, ImGui::GetFrameHeight());
    return ImVec2(
        150, style.WindowPadding.y + (height + style.ItemSpacing.y) * static_cast<float>(index) + height / 2);
  }
  static ImVec2 below_tree() { return ImVec2(150, 300); }
  void drag(ImVec2 from, ImVec2 to) {
    draw({MouseMove{from}, MouseDown{0}, MouseMove{ImVec2(from.x + 10, from.y + 10)}, MouseMove{to},
          MouseMove{ImVec2(to.x + 1, to.y)}, MouseUp{0}, Idle{}});
  }
  void wait_past_double_click() { draw(test::InputScript(20, Idle{})); }
  void press(int key) { draw({KeyDown{key}, KeyUp{key}}); }
  void clear_view_name() {
    for (std::size_t i = doc.diagrams[0].name.size(); i > 0; --i) press(backspace_key);
  }
  static bool typing_in_a_field() { return ImGui::GetIO().WantTextInput; }
};

// A top-level view starts where a folder's triangle does; what an open folder holds starts one step in.
TEST_F(ViewsTreePane, IndentationShowsWhichViewsSitInAFolder) {
  const Id folder = add_folder(doc, "Archief", std::nullopt);
  Diagram inside = new_diagram_from_str("Binnen");
  inside.folder = folder;
  doc.diagrams.push_back(std::move(inside));
  doc.diagrams.push_back(new_diagram_from_str("Buiten"));
  open_views.clear();  // no row highlighted
  draw();              // rows: the folder, its view, then the views at the top level
  // The leftmost point drawn in a row.
  const auto row_ink_left = [](int index) {
    float left = FLT_MAX;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; l < data->CmdListsCount; ++l)
      for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer)
        if (std::abs(v.pos.y - row(index).y) < 6) left = std::min(left, v.pos.x);
    return left;
  };
  const float folder_left = row_ink_left(0);
  EXPECT_NEAR(row_ink_left(2), folder_left, 4.0f);
  EXPECT_GE(row_ink_left(1), row_ink_left(2) + ImGui::GetStyle().IndentSpacing - 1);
}

TEST_F(ViewsTreePane, DraggingAViewOntoAFolderHeaderOrTheFreeAreaAsksToMoveIt) {
  const Id folder = add_folder(doc, "Archief", std::nullopt);
  draw();  // rows: the folder (open, empty), then the view
  drag(row(1), row(0));
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0], ViewsPanelAction(views_action::MoveView{doc.diagrams[0].id, folder}));
  EXPECT_EQ(ImGui::GetDragDropPayload(), nullptr);

  actions.clear();
  wait_past_double_click();
  drag(row(1), below_tree());
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0], ViewsPanelAction(views_action::MoveView{doc.diagrams[0].id, std::nullopt}));
}

TEST_F(ViewsTreePane, AFolderDroppedOnItsOwnHeaderIsIgnoredAndOnAnotherIsAskedToMove) {
  const Id archief = add_folder(doc, "Archief", std::nullopt);
  const Id oud = add_folder(doc, "Oud", archief);
  draw();  // rows: Archief, Oud (inside it), the view
  drag(row(0), ImVec2(row(0).x + 40, row(0).y));
  EXPECT_TRUE(actions.empty());
  // Onto a folder below it: the tree asks, the shell refuses.
  drag(row(0), row(1));
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0], ViewsPanelAction(views_action::MoveFolder{archief, oud}));
}

TEST_F(ViewsTreePane, AClickOpensAViewAndADoubleClickAlsoStartsItsRename) {
  const Id folder = add_folder(doc, "Archief", std::nullopt);
  draw();
  draw(test::click(row(1)));
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0], ViewsPanelAction(views_action::Open{0}));
  EXPECT_FALSE(tree.renaming_view);
  draw(test::click(row(1)));
  EXPECT_EQ(tree.renaming_view, 0u);

  // On a folder a click closes or opens it, a double click starts its rename.
  tree.renaming_view.reset();
  wait_past_double_click();
  draw(test::click(row(0)));
  EXPECT_FALSE(is_folder_open(tree, folder));
  draw(test::click(row(0)));
  EXPECT_EQ(tree.renaming_folder, folder);
}

TEST_F(ViewsTreePane, RowsScrolledOutOfSightKeepThePlaceOfTheRowsBelowThem) {
  for (int i = 0; i < 40; ++i) {
    doc.diagrams.push_back(new_diagram((i < 10 ? "View 0" : "View ") + std::to_string(i)));
    open_views.push_back(doc.diagrams.back().id);
  }
  scroll = 500;  // rows: "Standaardview", then "View 00" to "View 39"
  draw({Idle{}, Idle{}});
  draw(test::click(ImVec2(row(30).x, row(30).y - scroll)));
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0], ViewsPanelAction(views_action::Open{30}));
}

TEST_F(ViewsTreePane, ARenameFieldTakesTheKeyboardWithTheWholeNameSelected) {
  const Id folder = add_folder(doc, "Nieuwe map", std::nullopt);
  tree.renaming_folder = folder;
  draw({Idle{}, Idle{}, Idle{}});
  EXPECT_TRUE(typing_in_a_field());
  draw(test::typing("Oud"));
  EXPECT_EQ(doc.folders[0].name, "Oud");
  press(enter_key);
  EXPECT_FALSE(tree.renaming_folder);
  EXPECT_FALSE(tree.folder_edit);
  EXPECT_EQ(doc.folders[0].name, "Oud");
}

TEST_F(ViewsTreePane, AViewsRenameFieldTakesTheKeyboardWithoutSelectingTheName) {
  tree.renaming_view = 0;
  draw({Idle{}, Idle{}, Idle{}});
  EXPECT_TRUE(typing_in_a_field());
  EXPECT_FALSE(renamed);
  draw(test::typing(" 2"));
  EXPECT_EQ(doc.diagrams[0].name, "Standaardview 2");
  EXPECT_TRUE(renamed);
  EXPECT_TRUE(holds_keyboard);
}

// A blank name is restored whenever its field closes: at once, after frames of editing, or when the field
// goes away without losing the keyboard itself.
TEST_F(ViewsTreePane, ANameLeftBlankGetsBackItsFormerNameWhenTheFieldCloses) {
  const Id folder = add_folder(doc, "Archief", std::nullopt);
  tree.renaming_folder = folder;
  draw({Idle{}, Idle{}, Idle{}});
  draw({KeyDown{backspace_key}, KeyUp{backspace_key}, Character{' '}});
  EXPECT_EQ(doc.folders[0].name, " ");
  draw({Idle{}, Idle{}, Idle{}});
  EXPECT_EQ(doc.folders[0].name, " ");
  renamed = false;
  draw(test::click(below_tree()));
  EXPECT_EQ(doc.folders[0].name, "Archief");
  EXPECT_TRUE(renamed);
  EXPECT_FALSE(tree.renaming_folder);

  tree.renaming_view = 0;  // the view, below the folder; its field starts with the cursor after the name
  draw({Idle{}, Idle{}, Idle{}});
  clear_view_name();
  EXPECT_EQ(doc.diagrams[0].name, "");
  press(enter_key);
  EXPECT_EQ(doc.diagrams[0].name, "Standaardview");
  EXPECT_FALSE(tree.renaming_view);

  tree.renaming_view = 0;
  draw({Idle{}, Idle{}, Idle{}});
  clear_view_name();
  notation = Notation::Bpmn;  // the view is no longer listed
  renamed = false;
  draw();
  EXPECT_EQ(doc.diagrams[0].name, "Standaardview");
  EXPECT_TRUE(renamed);
  EXPECT_FALSE(tree.renaming_view);
  EXPECT_FALSE(tree.view_edit);
}

TEST_F(ViewsTreePane, TheFreeAreaMenuAsksForANewViewOrFolder) {
  draw();
  draw({MouseMove{below_tree()}, MouseDown{1}, MouseUp{1}, Idle{}});
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  ASSERT_EQ(g.OpenPopupStack.Size, 1);
  const ImGuiWindow* menu = g.OpenPopupStack[0].Window;
  ASSERT_NE(menu, nullptr);
  const ImGuiStyle& style = ImGui::GetStyle();
  const float line = ImGui::GetTextLineHeight() + style.ItemSpacing.y;
  const ImVec2 second(menu->Pos.x + style.WindowPadding.x + 10,
                      menu->Pos.y + style.WindowPadding.y + line + ImGui::GetTextLineHeight() / 2);
  draw(test::click(second));
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0], ViewsPanelAction(views_action::NewFolder{}));
}

// "Verplaats naar" shows a folder name holding "##" whole, and choosing it moves the view there.
TEST_F(ViewsTreePane, AMoveMenuEntryShowsItsNameAsWritten) {
  const Id folder = add_folder(doc, "Plan ##2 van de afdeling Noord en Zuid ###3", std::nullopt);
  draw();  // rows: the folder, then the view
  draw({MouseMove{row(1)}, MouseDown{1}, MouseUp{1}, Idle{}});
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  ASSERT_EQ(g.OpenPopupStack.Size, 1);
  const ImGuiWindow* menu = g.OpenPopupStack[0].Window;
  const ImGuiStyle& style = ImGui::GetStyle();
  const float line = ImGui::GetTextLineHeight() + style.ItemSpacing.y;
  const ImVec2 move_entry(menu->Pos.x + style.WindowPadding.x + 10,
                          menu->Pos.y + style.WindowPadding.y + 2 * line + ImGui::GetTextLineHeight() / 2);
  draw(test::InputScript(10, MouseMove{move_entry}));
  ASSERT_EQ(g.OpenPopupStack.Size, 2);
  const ImGuiWindow* targets = g.OpenPopupStack[1].Window;
  EXPECT_GE(targets->ContentSize.x,
            ImGui::CalcTextSize("Plan ##2 van de afdeling Noord en Zuid ###3", nullptr, false).x);
  const ImVec2 entry(targets->Pos.x + style.WindowPadding.x + 10,
                     targets->DC.CursorMaxPos.y - ImGui::GetTextLineHeight() / 2);
  draw({MouseMove{ImVec2(entry.x, move_entry.y)}, MouseMove{entry}, MouseDown{0}, MouseUp{0}, Idle{}});
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0], ViewsPanelAction(views_action::MoveView{doc.diagrams[0].id, folder}));
  EXPECT_EQ(g.OpenPopupStack.Size, 0);
}

// The text of the tooltip drawn in the last frame, blanks left out; empty without one.
std::string tooltip_text() {
  const ImGuiWindow* tip = ImGui::FindWindowByName("##Tooltip_00");
  return tip && tip->Active ? test::drawn_text(*tip->DrawList) : std::string();
}

std::string without_blanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

// Names wider than the pane end in "…" at its edge; hovering shows the name whole at once, and with the
// row's hint once the pointer rested. A name that fits shows only the hint, after the rest.
TEST_F(ViewsTreePane, ANameWiderThanThePaneEndsInAnEllipsisAndShowsWholeOnHover) {
  const std::string folder_name = "Map##2 met oude views van de afdeling Inkoop en Logistiek in het noorden";
  doc.diagrams[0].name = "Applicatielandschap van de afdeling Inkoop en Logistiek in het noorden";
  add_folder(doc, folder_name, std::nullopt);
  Diagram fits = new_diagram_from_str("Kort");
  doc.diagrams.push_back(std::move(fits));
  draw();  // rows: the folder, "Applicatielandschap…", "Kort"
  const ImGuiWindow* pane = ImGui::FindWindowByName("views-test");
  const auto row_text = [&](int index) {
    const float pitch = row(1).y - row(0).y;
    return test::drawn_text(*pane->DrawList, ImVec2(0, row(index).y - pitch / 2),
                            ImVec2(1e9f, row(index).y + pitch / 2));
  };
  EXPECT_TRUE(row_text(0).starts_with("Map##2metoude")) << row_text(0);
  EXPECT_TRUE(row_text(0).ends_with("…")) << row_text(0);
  EXPECT_TRUE(row_text(1).starts_with("Applicatielandschap")) << row_text(1);
  EXPECT_TRUE(row_text(1).ends_with("…")) << row_text(1);
  EXPECT_EQ(row_text(2), "Kort");
  for (const test::DrawnGlyph& g : test::drawn_glyphs(*pane->DrawList)) EXPECT_LT(g.at.x, 400.0f);

  const std::string hint = without_blanks(
      "Klik om te openen, dubbelklik om te hernoemen, sleep naar een map om te verplaatsen of naar het "
      "canvas "
      "voor een verwijzing");
  const std::pair<int, std::string> cases[] = {{0, without_blanks(folder_name)},
                                               {1, without_blanks(doc.diagrams[0].name)}};
  for (const auto& [index, whole] : cases) {
    draw({MouseMove{row(index)}, Idle{}});
    EXPECT_EQ(tooltip_text(), whole) << index;
    draw(test::InputScript(40, Idle{}));
    EXPECT_TRUE(tooltip_text().starts_with(whole)) << tooltip_text();
    EXPECT_GT(tooltip_text().size(), whole.size()) << "the hint follows the name";
  }
  EXPECT_TRUE(tooltip_text().ends_with(hint)) << tooltip_text();

  draw({MouseMove{row(2)}, Idle{}});
  EXPECT_EQ(tooltip_text(), "");
  draw(test::InputScript(40, Idle{}));
  EXPECT_EQ(tooltip_text(), hint);
}

// Everything the frame put into the draw lists.
int drawn_vertices() {
  int vertices = 0;
  const ImDrawData* data = ImGui::GetDrawData();
  for (int l = 0; l < data->CmdListsCount; ++l) vertices += data->CmdLists[l]->VtxBuffer.Size;
  return vertices;
}

// Folders each the parent of the next, with one view in the last: rows at every depth down to the count.
void make_deep_chain(Document& doc, int folders) {
  std::optional<Id> parent;
  for (int i = 0; i < folders; ++i) parent = add_folder(doc, "Map " + std::to_string(i), parent);
  doc.diagrams[0].folder = parent;
}

TEST_F(ViewsTreePane, ADeepChainOfOpenFoldersDrawsOnlyTheRowsInSight) {
  make_deep_chain(doc, 40);  // more rows than the window shows
  draw();
  const int forty_deep = drawn_vertices();

  doc = new_document();
  open_views = {doc.diagrams[0].id};
  make_deep_chain(doc, 30000);
  draw();
  EXPECT_EQ(drawn_vertices(), forty_deep);
  scroll = 30000 * (row(1).y - row(0).y);  // down to the view
  draw({Idle{}, Idle{}});
  EXPECT_LT(drawn_vertices(), forty_deep);  // the rows there lie far to the right, out of sight
}

TEST_F(ViewsTreePane, RowsOfFoldersFarDownAnswerWhereTheyShow) {
  for (int i = 0; i < 30000; ++i) add_folder(doc, "Map " + std::to_string(100000 + i), std::nullopt);
  draw();
  const float pitch = row(1).y - row(0).y;
  scroll = 20000 * pitch;  // row 20000 at the top of the window
  draw({Idle{}, Idle{}});
  draw(test::click(row(5)));
  const Id clicked = doc.folders[20005].id;
  EXPECT_FALSE(is_folder_open(tree, clicked));
  EXPECT_EQ(tree.closed_folders.ids().size(), 1u);
}

}  // namespace
}  // namespace vel::views_tree_test
