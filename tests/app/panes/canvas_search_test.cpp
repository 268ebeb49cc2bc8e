#include "app/panes/canvas_search.hpp"

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "canvas/viewport.hpp"

namespace vel::test {
namespace {

// The default view shows, in a row, six elements named Klant A to F, "Bestellen" (documented "voor de klant")
// and "Leverancier"; the repository also holds "Klantportaal", which no view shows. The query klant has seven
// hits in the view and eight in the model.
class CanvasSearch : public AppFixture {
 protected:
  std::vector<Id> shown;
  Id bestellen;
  Id portaal;

  void SetUp() override {
    Model& model = state.document.model;
    Diagram& view = state.document.diagrams[0];
    for (const char* name :
         {"Klant A", "Klant B", "Klant C", "Klant D", "Klant E", "Klant F", "Bestellen", "Leverancier"}) {
      const Id id = add_element_from_str(model, ElementType::Process, name);
      const float x = 160.0f * static_cast<float>(shown.size());
      view.nodes.push_back(Node{id, {{x, 0}, {x + 120, 60}}});
      shown.push_back(id);
    }
    bestellen = shown[6];
    find_element_mut(model, bestellen)->documentation = "voor de klant";
    portaal = add_element_from_str(model, ElementType::ApplicationComponent, "Klantportaal");
    // Noted as a pane notes its changes, and recorded as an undo step of its own.
    note_document_change(state, whole_document_change());
    state.snapshot_countdown = kSnapshotFrames;
    frames(2);
  }

  void press(int key, bool shift = false) {
    run({input::Modifiers{.shift = shift}, input::KeyDown{key}, input::KeyUp{key}, input::Modifiers{}});
  }
  std::size_t hit_index() const { return state.search->hit_index; }
  bool keyboard_in_text_field() const { return ImGui::GetIO().WantTextInput; }
  // The centre of a button of the replace bar, right of its field: 0 "Vervangen", 1 "Alles vervangen". The
  // replace bar lies just above the separator over the canvas.
  ImVec2 replace_button(int index) const {
    const ImGuiStyle& style = ImGui::GetStyle();
    const Rect& canvas = state.canvas.canvas_rect;
    const float y = canvas.min.y - 2 * style.ItemSpacing.y - 1.0f - ImGui::GetFrameHeight() / 2;
    float x = canvas.min.x + 240.0f + style.ItemSpacing.x;
    const char* labels[] = {"Vervangen", "Alles vervangen"};
    for (int i = 0; i < index; ++i)
      x += ImGui::CalcTextSize(labels[i]).x + 2 * style.FramePadding.x + style.ItemSpacing.x;
    return ImVec2(x + ImGui::CalcTextSize(labels[index]).x / 2 + style.FramePadding.x, y);
  }
};

TEST_F(CanvasSearch, TypingSelectsTheFirstHitAndCentresTheCanvasOnIt) {
  run(chord('f', true));
  ASSERT_TRUE(state.search);
  EXPECT_FALSE(state.search->replacement);
  run(typing("klant"));
  EXPECT_EQ(state.search->query, "klant");
  EXPECT_EQ(state.canvas.selection, Selection::element(shown[0]));
  const Rect& canvas = state.canvas.canvas_rect;
  const Point centre = to_screen(canvas_transform(state.canvas), Point{60, 30});
  EXPECT_NEAR(centre.x, (canvas.min.x + canvas.max.x) / 2, 0.5f);
  EXPECT_NEAR(centre.y, (canvas.min.y + canvas.max.y) / 2, 0.5f);
  // The search finds the hits of the whole model, in model order; the canvas marks those of the view.
  std::vector<Id> hits(shown.begin(), shown.begin() + 7);
  EXPECT_EQ(state.canvas.search_hits, hits);
  hits.push_back(portaal);
  EXPECT_EQ(state.element_lists.model_hits(), hits);
}

TEST_F(CanvasSearch, EnterStepsThroughTheSevenHitsOfTheViewAndWraps) {
  run(chord('f', true));
  run(typing("klant"));
  for (int i = 0; i < 6; ++i) press(enter_key);
  EXPECT_EQ(hit_index(), 6u);
  EXPECT_EQ(state.canvas.selection, Selection::element(bestellen));
  EXPECT_TRUE(keyboard_in_text_field());  // the field keeps the keyboard for the next Enter
  press(enter_key);
  EXPECT_EQ(hit_index(), 0u);
  EXPECT_EQ(state.canvas.selection, Selection::element(shown[0]));
  press(enter_key, true);
  EXPECT_EQ(hit_index(), 6u);
  press(enter_key, true);
  EXPECT_EQ(hit_index(), 5u);
  EXPECT_EQ(state.canvas.selection, Selection::element(shown[5]));
  run(typing("x"));  // the field still has the keyboard
  EXPECT_EQ(state.search->query, "klantx");
  EXPECT_EQ(hit_index(), 0u);
}

TEST_F(CanvasSearch, TheTypeFilterAloneMakesHits) {
  run(chord('f', true));
  frames(1);
  EXPECT_FALSE(state.canvas.search_hits);  // an empty query over all types marks nothing
  state.search->type_filter = SearchTypeFilter::one_type(ElementType::ApplicationComponent);
  frames(1);
  EXPECT_EQ(state.element_lists.model_hits(), std::vector<Id>{portaal});
  EXPECT_EQ(state.canvas.search_hits, std::vector<Id>{});  // a hit, but none in the view
  state.search->type_filter = SearchTypeFilter::one_layer(Layer::Common);
  run(typing("best"));
  EXPECT_EQ(state.element_lists.model_hits(), std::vector<Id>{bestellen});
  EXPECT_EQ(state.canvas.search_hits, std::vector<Id>{bestellen});
}

TEST_F(CanvasSearch, FocusAndEscapeFollowTheKeyboard) {
  run(chord('f', true, false, true));  // Ctrl+Alt+F: with the replace bar, the query field has the keyboard
  ASSERT_TRUE(state.search && state.search->replacement);
  run(typing("kl"));
  EXPECT_EQ(state.search->query, "kl");

  // Into the replace field; Ctrl+F brings the keyboard back to the query, its text selected, and keeps the
  // replace bar with its text.
  press(43);  // Tab
  run(typing("K"));
  EXPECT_EQ(state.search->replacement, "K");
  run(chord('f', true));
  frames(1);
  run(typing("a"));
  EXPECT_EQ(state.search->query, "a");
  EXPECT_EQ(state.search->replacement, "K");

  press(43);
  press(escape_key);  // another text field has the keyboard: the search stays open
  ASSERT_TRUE(state.search);
  run(chord('f', true));
  frames(1);
  press(escape_key);  // the query field has the keyboard
  EXPECT_FALSE(state.search);
  EXPECT_FALSE(state.canvas.search_hits);

  run(chord('f', true));  // opened afresh; Escape with no field holding the keyboard closes it too
  frames(1);
  run(click(ImVec2(600.0f, 790.0f)));
  frames(1);
  EXPECT_FALSE(keyboard_in_text_field());
  press(escape_key);
  EXPECT_FALSE(state.search);
}

TEST_F(CanvasSearch, ReplaceAllIsOneUndoStep) {
  run(chord('f', true, false, true));
  run(typing("klant"));
  state.search->replacement = "Cliënt";
  frames(1);
  run(click(replace_button(1)));
  frames(4);
  EXPECT_EQ(state.canvas.status, "7 namen gewijzigd");
  EXPECT_EQ(find_element(state.document.model, shown[0])->name, "Cliënt A");
  EXPECT_EQ(find_element(state.document.model, portaal)->name, "Cliëntportaal");
  EXPECT_EQ(find_element(state.document.model, bestellen)->name, "Bestellen");

  undo(state);
  for (const Id& id : shown)
    EXPECT_EQ(find_element(state.document.model, id)->name.find("Cliënt"), std::string::npos);
  EXPECT_EQ(find_element(state.document.model, portaal)->name, "Klantportaal");
}

TEST_F(CanvasSearch, ReplaceInTheShownHitStepsOn) {
  run(chord('f', true, false, true));
  run(typing("klant"));
  state.search->replacement = "Cliënt";
  for (int i = 0; i < 6; ++i) press(enter_key);  // Bestellen: a hit through its documentation
  run(click(replace_button(0)));
  EXPECT_EQ(state.canvas.status, "De zoektekst staat niet in deze naam");
  EXPECT_EQ(find_element(state.document.model, bestellen)->name, "Bestellen");
  EXPECT_EQ(hit_index(), 0u);  // wrapped to the first hit
  run(click(replace_button(0)));
  // The renamed hit left the list: the same position shows the next one.
  EXPECT_EQ(find_element(state.document.model, shown[0])->name, "Cliënt A");
  EXPECT_EQ(hit_index(), 0u);
  EXPECT_EQ(state.canvas.selection, Selection::element(shown[1]));

  state.search->query = "  ";
  frames(1);
  run(click(replace_button(1)));  // disabled with a blank query
  EXPECT_EQ(find_element(state.document.model, shown[1])->name, "Klant B");
}

TEST_F(CanvasSearch, SteppingWithoutACanvasSelectsOnly) {
  state.canvas.canvas_rect = empty_rect();
  state.search.emplace();
  const Point pan = state.canvas.pan_offset;
  step_search_hit(state, shown, -1);
  EXPECT_EQ(state.search->hit_index, shown.size() - 1);
  EXPECT_EQ(state.canvas.selection, Selection::element(shown.back()));
  EXPECT_EQ(state.canvas.pan_offset, pan);
}

}  // namespace
}  // namespace vel::test
