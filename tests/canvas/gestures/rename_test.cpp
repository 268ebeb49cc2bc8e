/*
 * Follows a rename from opening the editor through suggestions and commit to a merge. A commit
 * renames the element, keeps the old name, or returns another element to merge into and leaves the
 * model as it was. The merge is a call of its own, which changes the document and reports through
 * the selection and status of the canvas state. The status texts are compared word for word, so a
 * change of wording has to be made here too.
 */
#include "canvas/gestures/rename.hpp"

#include <gtest/gtest.h>

#include "canvas/canvas_state.hpp"
#include "model/view_builder.hpp"

namespace vel::rename_test {
namespace {

using enum ElementType;

struct RenameTest : ::testing::Test {
  Document doc = new_document();
  Id edited = add_element(doc.model, ApplicationComponent, "CRM");
  Id other = add_element(doc.model, ApplicationComponent, "Boekhouding");
  Id process = add_element(doc.model, Process, "Facturen");

  RenameOutcome commit(const std::string& text) {
    return commit_rename(doc.model, open_rename_editor(edited, "CRM", text, false));
  }
  std::string name(const Id& id) { return find_element(doc.model, id)->name; }
};

// Text is compared without the white space around it. "boekhouding " finds the other component in
// spite of its case and trailing space, and the name stays CRM because the merge is left to the
// caller. "Facturen" belongs to a Process, and another kind is no merge target, so it is simply a
// new name.
TEST_F(RenameTest, CommitResolution) {
  struct Case {
    std::string text;
    std::optional<Id> merge_into;
    bool renamed;
    std::string name_after;
  };
  const Case cases[] = {
      {"  CRM\t", std::nullopt, false, "CRM"},  // the old name with white space around
      {"", std::nullopt, false, "CRM"},         // a cleared name keeps the old one
      {"   ", std::nullopt, false, "CRM"},
      {"boekhouding ", other, false, "CRM"},         // another element of the kind, other letter case
      {"Facturen", std::nullopt, true, "Facturen"},  // the name of another kind is a plain rename
  };
  for (const auto& c : cases) {
    // The cases share one model, so a rename in one must not reach the next.
    find_element_mut(doc.model, edited)->name = "CRM";
    const RenameOutcome outcome = commit(c.text);
    EXPECT_EQ(outcome.merge_into, c.merge_into) << c.text;
    EXPECT_EQ(outcome.renamed, c.renamed) << c.text;
    EXPECT_EQ(name(edited), c.name_after) << c.text;
  }
}

TEST_F(RenameTest, MergeSelectsTheKeptElementAndSaysSo) {
  Diagram& view = doc.diagrams.front();
  // Only the element that disappears has a node, so the node found for the kept one at the end
  // came over in the merge.
  test::put_node(view, edited);
  CanvasState state;
  merge_renamed_element(state, doc, other, edited);
  EXPECT_EQ(find_element(doc.model, edited), nullptr);
  EXPECT_EQ(state.selection, Selection::element(other));
  EXPECT_EQ(state.status, "Samengevoegd met het bestaande element \"Boekhouding\"");
  EXPECT_NE(find_node(view, other), nullptr);
}

// Relationships the kept element's kind does not allow are removed in the merge, and the status counts them.
TEST_F(RenameTest, MergeCountsTheRelationshipsItHadToRemove) {
  // Changed directly, because a commit offers only elements of the same kind. From a Goal, neither
  // the Serving nor the Flow below is allowed.
  find_element_mut(doc.model, other)->kind = Goal;
  const Id customer = add_element(doc.model, ApplicationComponent, "Klant");
  test::put_relationship(doc.model, RelationshipKind::Serving, edited, customer);
  test::put_relationship(doc.model, RelationshipKind::Flow, edited, customer);
  CanvasState state;
  merge_renamed_element(state, doc, other, edited);
  EXPECT_EQ(
      state.status,
      "Samengevoegd met het bestaande element \"Boekhouding\"; 2 relaties verwijderd die hier niet zijn "
      "toegestaan");
  EXPECT_TRUE(doc.model.relationships.empty());
}

// For "a", names that start with it come before names that merely contain it. The blank name, the
// edited element itself and "Facturen", which is of another kind, stay out, even when an empty
// text matches everything else.
TEST_F(RenameTest, SuggestionsBeginningWithTheTextComeFirst) {
  for (const char* n : {"Gamma", "Beta", "alpha", "Alpha", " "})
    add_element(doc.model, ApplicationComponent, n);
  auto names = [&](const std::string& text) {
    std::vector<std::string> out;
    for (const auto& [id, n] : rename_suggestions(doc.model, open_rename_editor(edited, "CRM", text, false)))
      out.push_back(n);
    return out;
  };
  EXPECT_EQ(names("a"), (std::vector<std::string>{"alpha", "Alpha", "Beta", "Gamma"}));
  EXPECT_EQ(names(""), (std::vector<std::string>{"alpha", "Alpha", "Beta", "Boekhouding", "Gamma"}));
  for (int i = 0; i < 10; ++i) add_element(doc.model, ApplicationComponent, "Extra");
  EXPECT_EQ(names("").size(), max_rename_suggestions);
}

TEST_F(RenameTest, KeptSuggestionsFollowTheTextAndTheModel) {
  add_element(doc.model, ApplicationComponent, "Alpha");
  RenameSuggestionList kept;
  RenameEditor editor = open_rename_editor(edited, "CRM", "al", false);
  editor.frames = 1;
  EXPECT_EQ(kept_rename_suggestions(kept, doc.model, editor).size(), 1u);
  editor.text = "alq";
  EXPECT_TRUE(kept_rename_suggestions(kept, doc.model, editor).empty());
  // Going back to "al" must not bring back the one name found in the first call, since the model
  // gains a second match here.
  editor.text = "al";
  add_element(doc.model, ApplicationComponent, "Alpine");
  EXPECT_EQ(kept_rename_suggestions(kept, doc.model, editor).size(), 2u);
}

TEST(RenameHighlight, ArrowKeys) {
  using H = std::optional<std::size_t>;
  struct Case {
    H before;
    std::size_t n;
    bool down;
    bool up;
    H after;
  };
  // Without a highlight, down picks row 0 and up does nothing; up from row 0 removes the
  // highlight. Down wins when both are pressed, and it stops at the last row. A highlight past the
  // end, 5 in a list of 3, is pulled back to 2, and an empty list has none.
  const Case cases[] = {
      {H(), 3, true, false, 0}, {H(), 3, false, true, H()}, {0, 3, false, true, H()}, {0, 3, true, true, 1},
      {2, 3, true, false, 2},   {5, 3, false, false, 2},    {1, 0, true, false, H()},
  };
  for (const auto& c : cases) EXPECT_EQ(step_highlight(c.before, c.n, c.down, c.up), c.after);
}

TEST_F(RenameTest, StartRenameNeedsARenameableSelectionAndNoOpenEditor) {
  Diagram& view = doc.diagrams.front();
  test::put_node(view, edited);
  CanvasState state;
  EXPECT_FALSE(start_rename(state, doc, view, {}));
  state.selection = Selection::note(0);
  EXPECT_FALSE(start_rename(state, doc, view, {}));
  state.selection = Selection::element(other);  // no node in the view
  EXPECT_FALSE(start_rename(state, doc, view, {}));
  state.selection = Selection::element(edited);
  ASSERT_TRUE(start_rename(state, doc, view, {}));
  EXPECT_TRUE(state.rename_editor->select_all);
  EXPECT_EQ(state.rename_editor->text, "CRM");
  EXPECT_FALSE(start_rename(state, doc, view, {}));

  // An open editor refuses a new rename, so it is closed first. The view's name comes from the
  // list passed in, as target is not in doc.
  state.rename_editor.reset();
  Diagram target = new_diagram("Doel");
  view.view_refs.push_back(ViewRef{target.id, {{0, 0}, {140, 60}}});
  state.selection = Selection::view_ref(0);
  ASSERT_TRUE(start_rename(state, doc, view, {{target.id, "Doel"}}));
  EXPECT_EQ(state.view_rename_editor->text, "Doel");
}

}  // namespace
}  // namespace vel::rename_test
