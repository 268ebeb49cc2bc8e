#include "panels/repository/repository_pane.hpp"

#include <gtest/gtest.h>

#include "model/document_revision.hpp"
#include "panels/repository/repository_lists.hpp"

namespace vel::repository_pane_test {
namespace {

using enum ElementType;

RepositoryClick click_on(const Id& element, bool in_view, bool ctrl = false, bool shift = false) {
  return {in_view, element, {false, ctrl, shift, false, ctrl}};
}

struct RepositoryClicks : ::testing::Test {
  Id a = new_id(), b = new_id(), c = new_id(), d = new_id();
  std::vector<Id> order{a, b, c, d};
  CanvasState state;
  std::optional<Id> anchor;
  void apply(const RepositoryClick& click) { apply_repository_click(state, anchor, click, order); }
};

TEST_F(RepositoryClicks, APlainClickSelectsAloneAndArmsPlacingWhatTheViewLacks) {
  state.multi_selection = {a, b};
  apply(click_on(c, false));
  EXPECT_EQ(state.selection, Selection::element(c));
  EXPECT_TRUE(state.multi_selection.empty());
  EXPECT_EQ(state.canvas_mode, CanvasMode{mode::PlaceExisting{c}});
  EXPECT_EQ(anchor, c);
  apply(click_on(d, true));
  EXPECT_EQ(state.selection, Selection::element(d));
  EXPECT_EQ(state.canvas_mode, CanvasMode{mode::Select{}});
}

TEST_F(RepositoryClicks, CtrlTogglesInTheSelection) {
  apply(click_on(a, false));
  apply(click_on(b, false, true));
  EXPECT_TRUE(state.selection.is_none());
  EXPECT_EQ(state.multi_selection, (std::vector<Id>{a, b}));
  EXPECT_EQ(state.canvas_mode, CanvasMode{mode::Select{}}) << "a selection of two arms nothing";
  apply(click_on(a, false, true));
  EXPECT_EQ(state.selection, Selection::element(b));
  EXPECT_EQ(state.canvas_mode, CanvasMode{mode::Select{}}) << "the one left is not the clicked element";
  apply(click_on(b, false, true));
  EXPECT_TRUE(state.selection.is_none());
  EXPECT_TRUE(state.multi_selection.empty());
  EXPECT_EQ(anchor, b);
}

TEST_F(RepositoryClicks, ShiftSelectsTheRangeFromTheAnchorAndKeepsIt) {
  apply(click_on(c, true));
  apply(click_on(a, true, false, true));
  EXPECT_EQ(state.multi_selection, (std::vector<Id>{a, b, c}));
  EXPECT_EQ(anchor, c);
  apply(click_on(d, true, false, true));
  EXPECT_EQ(state.multi_selection, (std::vector<Id>{c, d})) << "without Ctrl the range replaces";
  state.multi_selection = {a, b};
  state.selection = Selection::none();
  apply(click_on(d, true, true, true));
  EXPECT_EQ(state.multi_selection, (std::vector<Id>{a, b, c, d})) << "with Ctrl it adds";
}

TEST_F(RepositoryClicks, ShiftWithoutAnAnchorInSightActsAsAPlainClick) {
  apply(click_on(b, true, false, true));
  EXPECT_EQ(state.selection, Selection::element(b));
  EXPECT_EQ(anchor, b);
  anchor = new_id();  // a row that a closed group or the filter hides
  apply(click_on(d, false, false, true));
  EXPECT_EQ(state.selection, Selection::element(d));
  EXPECT_EQ(state.canvas_mode, CanvasMode{mode::PlaceExisting{d}});
  EXPECT_EQ(anchor, d);
}

TEST(RepositoryRows, TooltipAndDragText) {
  Element e;
  e.kind = BusinessActor;
  e.name = "Klant";
  EXPECT_EQ(repository_row_tooltip(true, e), "Business Actor");
  EXPECT_EQ(repository_row_tooltip(false, e), "Business Actor (niet in deze view: sleep naar het canvas)");
  EXPECT_EQ(repository_drag_text(e, true, 3), "3 elementen");
  EXPECT_EQ(repository_drag_text(e, false, 3), "Klant") << "an unselected row drags alone";
  EXPECT_EQ(repository_drag_text(e, true, 1), "Klant");
}

struct RepositoryGroupLists : ::testing::Test {
  Model model;
  Id put(ElementType kind, const char* name, const char* documentation = "") {
    const Id id = add_element(model, kind, name);
    find_element_mut(model, id)->documentation = documentation;
    return id;
  }
  std::vector<std::string> names(const std::vector<Id>& ids) {
    std::vector<std::string> out;
    for (const Id& id : ids) out.push_back(find_element(model, id)->name);
    return out;
  }
};

TEST_F(RepositoryGroupLists, SortedByFoldedNameStableAndFilteredByNotation) {
  const Id first = put(BusinessActor, "klant");
  put(BusinessActor, "Klant");
  const Id second = put(BusinessActor, "klant");
  put(BusinessActor, "Aanbieder");
  put(DataObject, "Orders");
  put(Artifact, "orders_tabel");
  const RepositoryGroups all = gather_repository_groups(model.elements, Notation::ArchiMate, nullptr);
  const auto& business = all.ids[static_cast<std::size_t>(Layer::Business)];
  EXPECT_EQ(names(business), (std::vector<std::string>{"Aanbieder", "Klant", "klant", "klant"}));
  EXPECT_EQ(business[2], first);
  EXPECT_EQ(business[3], second);

  const RepositoryGroups erd = gather_repository_groups(model.elements, Notation::Erd, nullptr);
  for (std::size_t layer = 0; layer < repository_group_count; ++layer) {
    const auto l = static_cast<Layer>(layer);
    const std::size_t expected = l == Layer::Application || l == Layer::Technology ? 1 : 0;
    EXPECT_EQ(erd.ids[layer].size(), expected) << layer_display_name(l);
  }
}

TEST_F(RepositoryGroupLists, TheFilterCountsEveryKindAndNoMatchLeavesNoGroup) {
  put(BusinessActor, "Klantenservice");
  put(Node, "Server", "draait de klant-app");
  put(Goal, "Omzet");
  SearchState search;
  search.query = "klant";
  const ElementSearch matcher(search);
  const RepositoryGroups groups = gather_repository_groups(model.elements, Notation::Organigram, &matcher);
  EXPECT_EQ(groups.filter_count, 2u) << "the Node matches though an org chart does not list it";
  EXPECT_EQ(groups.ids[static_cast<std::size_t>(Layer::Business)].size(), 1u);
  search.query = "niets";
  const ElementSearch none(search);
  const RepositoryGroups empty = gather_repository_groups(model.elements, Notation::ArchiMate, &none);
  EXPECT_EQ(empty.filter_count, 0u);
  for (const auto& ids : empty.ids) EXPECT_TRUE(ids.empty());
}

TEST_F(RepositoryGroupLists, FollowTheChangesTheRevisionNotes) {
  const Id b = put(Goal, "B");
  const Id c = put(Goal, "C");
  const Id e = put(Goal, "E");
  put(Goal, "D");
  RepositoryLists lists;
  SearchResults results;
  DocumentRevision revision;
  const auto refresh = [&](Notation notation = Notation::ArchiMate) {
    lists.refresh(model, notation, nullptr, results, revision);
  };
  const auto goals = [&] { return names(lists.groups().ids[static_cast<std::size_t>(Layer::Motivation)]); };
  refresh();
  EXPECT_EQ(goals(), (std::vector<std::string>{"B", "C", "D", "E"}));

  find_element_mut(model, b)->name = "F";
  refresh();
  EXPECT_EQ(goals(), (std::vector<std::string>{"F", "C", "D", "E"})) << "an unnoted revision keeps the order";
  revision.note(element_change(b));
  refresh();
  EXPECT_EQ(goals(), (std::vector<std::string>{"C", "D", "E", "F"}));

  // Equal names after lower-casing: the bytes, then model order, as a full gathering has them.
  find_element_mut(model, c)->name = "d";
  find_element_mut(model, e)->name = "D";
  revision.note(DocumentChange{.elements = {c, e}});
  refresh();
  EXPECT_EQ(lists.groups().ids, gather_repository_groups(model.elements, Notation::ArchiMate, nullptr).ids);
  EXPECT_EQ(goals(), (std::vector<std::string>{"D", "D", "d", "F"}));

  find_element_mut(model, c)->kind = BusinessActor;
  revision.note(element_change(c));
  refresh();
  EXPECT_EQ(goals(), (std::vector<std::string>{"D", "D", "F"})) << "a new kind moves the row to its layer";
  EXPECT_EQ(names(lists.groups().ids[static_cast<std::size_t>(Layer::Business)]),
            std::vector<std::string>{"d"});

  find_element_mut(model, b)->name = "A";  // from the end of its group to the front
  revision.note(element_change(b));
  refresh();
  EXPECT_EQ(goals(), (std::vector<std::string>{"A", "D", "D"}));
  EXPECT_EQ(lists.groups().ids, gather_repository_groups(model.elements, Notation::ArchiMate, nullptr).ids);

  refresh(Notation::Erd);
  EXPECT_TRUE(goals().empty()) << "another notation regathers";
}

}  // namespace
}  // namespace vel::repository_pane_test
