/*
 * Drives the dialogs for making a view from a template and for saving a view as a template, with
 * clicks and keys aimed at the real layout. Tests open a dialog, let it settle for two frames,
 * choose or type, press a button of its last row, and then check the document, the stored
 * templates and the status text. The dialog's state exists only while it is open, so an empty
 * templates_window or save_template_window means that it closed. Some tests write the name or the
 * selection directly into that state and draw a frame before clicking.
 */
#include "app/windows/template_dialogs.hpp"

#include <cstring>

#include "app/app_fixture.hpp"
#include "app/views.hpp"
#include "settings/builtin_templates.hpp"
#include "support/drawn_text.hpp"

namespace vel {
namespace {

constexpr int kTab = 43;
constexpr int kEnter = 40;

// The template dialogs as the toolkit lays them out: the list is the child window "sjabloonlijst" without
// padding, one line a template; the buttons of the last row stand from the right edge leftward.
class TemplateDialogs : public test::AppFixture {
 protected:
  void SetUp() override {
    frames(1);  // the panes exist before any dialog opens, as in the program
  }
  void open_templates() {
    open_templates_window(state);
    frames(2);  // a dialog sized to its content is laid out on its second frame
  }
  // A child window's full name also holds its parent's name and an id, so it is looked up by a
  // part. The first match counts, drawn in this frame or not.
  ImGuiWindow* child_named(const char* part) {
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
      if (std::strstr(w->Name, part) != nullptr) return w;
    return nullptr;
  }
  void click_template(std::size_t index) {
    ImGuiWindow* list = child_named("sjabloonlijst");
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(list, nullptr);
    const float line = ImGui::GetTextLineHeight();
    // Aims at the middle of a line. With a line of 13 and a spacing of 4, index 1 gives 17 + 6.5 =
    // 23.5 below the list's top. Scrolling is not counted, so the entry has to be in sight.
    float y =
        list->Pos.y + static_cast<float>(index) * (line + ImGui::GetStyle().ItemSpacing.y) + line * 0.5f;
    run(test::click(ImVec2(list->Pos.x + 40.0f, y)));
    frames(1);
  }
  // Index 0 is the button at the right edge.
  void click_button_from_right(const char* window_name, const std::vector<std::string>& labels,
                               std::size_t index) {
    // Labels are listed from right to left, because the widths of those before the index decide
    // where the button stands: with {"Annuleren", "Maken"}, 0 is Annuleren and 1 is Maken.
    run(test::click(gui.button_from_right_in_last_row(window_name, labels, index)));
    frames(1);
  }
  void press(int key) { run({test::input::KeyDown{key}, test::input::KeyUp{key}}); }
  void type_into_focused_field(const std::string& text) { run(test::typing(text)); }
  std::vector<std::string> view_names() {
    std::vector<std::string> names;
    for (const Diagram& d : state.document.diagrams) names.push_back(d.name);
    return names;
  }
};

TEST_F(TemplateDialogs, ProposesTheFirstFreeNameAndFollowsTheChosenTemplate) {
  // "View 1" and "View 2" are taken, so the first free name is "View 3".
  state.document.diagrams[0].name = "View 1";
  state.document.diagrams.push_back(new_diagram("View 2"));
  note_document_change(state, views_change());
  open_templates();
  EXPECT_EQ(state.templates_window->name, "View 3");
  click_template(1);
  EXPECT_EQ(state.templates_window->selected, 1u);
  EXPECT_EQ(state.templates_window->name, "Gelaagd overzicht");
  // Going back to the first entry must bring the free name back, since the name in the field came
  // from a template and was not typed.
  click_template(0);
  EXPECT_EQ(state.templates_window->name, "View 3");
}

TEST_F(TemplateDialogs, MakenCreatesOpensAndClosesAndAnnulerenChangesNothing) {
  open_templates();
  click_template(1);
  click_button_from_right("sjablonen", {"Annuleren", "Maken"}, 1);
  EXPECT_FALSE(state.templates_window);
  ASSERT_EQ(state.document.diagrams.size(), 2u);
  EXPECT_EQ(state.document.diagrams[1].name, "Gelaagd overzicht");
  EXPECT_EQ(state.document.diagrams[1].nodes.size(), 9u);
  EXPECT_EQ(state.active_view, 1u);
  // The new view is opened as the last tab as well as made active.
  EXPECT_EQ(state.open_views.back(), state.document.diagrams[1].id);
  // A template that is made in full leaves no message; the last but one test shows the case that
  // does.
  EXPECT_FALSE(state.canvas.status);

  open_templates();
  click_button_from_right("sjablonen", {"Annuleren", "Maken"}, 0);
  EXPECT_FALSE(state.templates_window);
  EXPECT_EQ(state.document.diagrams.size(), 2u);
}

TEST_F(TemplateDialogs, TheNameIsTrimmedABlankNameTakesTheDefaultAndEnterCreates) {
  open_templates();
  // Leading blanks and a trailing tab check that both ends are trimmed.
  state.templates_window->name = "  Proces A \t";
  frames(1);
  click_button_from_right("sjablonen", {"Annuleren", "Maken"}, 1);
  open_templates();
  // A blank name falls back to the proposed one. That is "View 1", as neither "Standaardview" nor
  // "Proces A" uses up a number.
  state.templates_window->name = "   ";
  frames(1);
  click_button_from_right("sjablonen", {"Annuleren", "Maken"}, 1);
  open_templates();
  press(kTab);  // focuses the dialog's only text field with its text selected
  // Taken after the focus and before the typing, so that only the typed letter could make a
  // difference.
  const std::uint64_t before = state.revision.value();
  type_into_focused_field("X");
  EXPECT_EQ(state.revision.value(), before) << "the dialog's own text is no change of the document";
  press(kEnter);
  frames(1);
  // Making the view is a change of the document, unlike typing its name.
  EXPECT_NE(state.revision.value(), before);
  EXPECT_FALSE(state.templates_window);
  EXPECT_EQ(view_names(), (std::vector<std::string>{"Standaardview", "Proces A", "View 1", "X"}));
}

TEST_F(TemplateDialogs, UserTemplatesFollowTheBuiltinsAndCanBeDeleted) {
  // The toolkit hides what follows "##" in a label, so this name shows whether the list draws
  // names as plain text.
  state.templates = {new_template("Eigen##1", "een"), new_template("Eigen 2", "twee")};
  open_templates();
  EXPECT_NE(test::drawn_text(*child_named("sjabloonlijst")->DrawList).find("Eigen##1Eigen2"),
            std::string::npos)
      << "names are shown as written";
  // Seven entries stand before the user's own, at 0 to 6, so 7 is "Eigen##1" and 8 is "Eigen 2".
  state.templates_window->selected = 8;
  frames(2);
  ImGuiWindow* window = ImGui::FindWindowByName("sjablonen");
  ASSERT_NE(window, nullptr);
  // "Dit sjabloon verwijderen" stands under the preview, at the right column's bottom, above the name row.
  const ImGuiStyle& style = ImGui::GetStyle();
  ImGuiWindow* list = child_named("sjabloonlijst");
  float column_x = list->Pos.x + list->Size.x + 12.0f;
  // One line, because the description "twee" is that short; a wrapped one would push the button
  // down.
  float description_height = ImGui::GetTextLineHeight();
  // Adds up what stands above the button: description, gap of 4 and preview of 240, with a spacing
  // after each, then half the button. With a line of 13, a spacing of 4 and a frame height of 19
  // this is 13 + 4 + 4 + 4 + 240 + 4 + 9.5 = 278.5.
  float y = list->Pos.y + description_height + style.ItemSpacing.y + 4.0f + style.ItemSpacing.y + 240.0f +
            style.ItemSpacing.y + ImGui::GetFrameHeight() * 0.5f;
  run(test::click(ImVec2(column_x + 30.0f, y)));
  frames(1);
  ASSERT_EQ(state.templates.size(), 1u);
  EXPECT_EQ(state.templates[0].name, "Eigen##1");
  // Eight entries are left, 0 to 7, so the old selection 8 would point past the end.
  EXPECT_EQ(state.templates_window->selected, 0u);
}

TEST_F(TemplateDialogs, SavingNeedsAnOpenViewAndReplacesATemplateOfTheSameName) {
  state.open_views.clear();
  start_save_view_as_template(state);
  EXPECT_FALSE(state.save_template_window);
  EXPECT_EQ(state.canvas.status, "Open eerst de view die je als sjabloon wilt bewaren.");

  open_view(state, 0);
  state.templates = {new_template("Proces", "oud"), new_template("Ander", "")};
  // The first round replaces the template "oud", the second the one that the first round saved;
  // neither may leave a double.
  for (int round = 0; round < 2; ++round) {
    start_save_view_as_template(state);
    ASSERT_TRUE(state.save_template_window);
    EXPECT_EQ(state.save_template_window->name, "Standaardview");
    frames(2);
    run(test::typing(""));
    // The name field has the keyboard: select all of it and type over it.
    run({test::input::Modifiers{.ctrl = true}, test::input::KeyDown{test::letter_key('a')},
         test::input::KeyUp{test::letter_key('a')}, test::input::Modifiers{}});
    type_into_focused_field(" Proces ");
    click_button_from_right("sjabloon-bewaren", {"Annuleren", "Bewaren"}, 1);
    EXPECT_FALSE(state.save_template_window);
  }
  ASSERT_EQ(state.templates.size(), 2u);
  // "Ander" moved to the front: the replaced template is removed and the new one is added at the
  // end.
  EXPECT_EQ(state.templates[0].name, "Ander");
  EXPECT_EQ(state.templates[1].name, "Proces");
  EXPECT_EQ(state.canvas.status, "Sjabloon \"Proces\" bewaard.");
}

TEST_F(TemplateDialogs, BewarenStaysDisabledForABlankName) {
  open_view(state, 0);
  start_save_view_as_template(state);
  state.save_template_window->name = "  ";
  frames(2);
  // Clicks where Bewaren stands; the dialog staying open with nothing stored shows that the click
  // had no effect.
  click_button_from_right("sjabloon-bewaren", {"Annuleren", "Bewaren"}, 1);
  EXPECT_TRUE(state.save_template_window);
  EXPECT_TRUE(state.templates.empty());
  click_button_from_right("sjabloon-bewaren", {"Annuleren", "Bewaren"}, 0);
  EXPECT_FALSE(state.save_template_window);
}

TEST_F(TemplateDialogs, AStoredTemplateWithARefusedRelationshipSaysWhatWasLeftOut) {
  Template t = new_template("Beschadigd", "");
  t.elements.push_back({ElementType::Goal, "Doel", {{0, 0}, {140, 60}}, std::nullopt});
  t.elements.push_back({ElementType::Node, "Server", {{200, 0}, {340, 60}}, std::nullopt});
  // The ends 0 and 1 are indexes into t.elements, so this is a composition from the goal to the
  // node, which the model refuses.
  t.relationships.push_back(
      {RelationshipType::of(RelationshipKind::Composition), 0, 1, false, Routing::Straight, {}});
  state.templates = {t};
  open_templates();
  state.templates_window->selected = 7;
  frames(2);
  click_button_from_right("sjablonen", {"Annuleren", "Maken"}, 1);
  ASSERT_EQ(state.document.diagrams.size(), 2u);
  // Both elements are still placed; only the relationship is dropped, and the status counts it.
  EXPECT_EQ(state.document.diagrams[1].nodes.size(), 2u);
  EXPECT_TRUE(state.document.model.relationships.empty());
  EXPECT_EQ(state.canvas.status, "1 relatie uit het sjabloon is niet toegestaan en niet gemaakt.");
}

// The pointer that comes onto a tool of the palette in the very frame a dialog opens (the menu entry that
// opened it lay over the palette) gets no tooltip behind the dialog: one would end the program.
TEST_F(TemplateDialogs, ATooltipDueInTheFrameADialogOpensIsNotShownBehindIt) {
  ImGuiWindow* palette = child_named("/palet_");
  ASSERT_NE(palette, nullptr);
  const auto tooltip_shown = [] {
    const ImGuiWindow* tip = ImGui::FindWindowByName("##Tooltip_00");
    return tip != nullptr && tip->Active;
  };
  std::optional<ImVec2> tool;
  // Walks down the palette in steps of 8, one frame a step, until a tooltip appears, so the test
  // does not depend on where the tools stand.
  for (float y = palette->InnerRect.Min.y + 4.0f; y < palette->InnerRect.Max.y && !tool; y += 8.0f) {
    const ImVec2 at(palette->InnerRect.Min.x + 20.0f, y);
    run({test::input::MouseMove{at}});
    if (tooltip_shown()) tool = at;
  }
  ASSERT_TRUE(tool) << "no tool with a tooltip";
  // Moves off the palette first, so that a tooltip seen later could only come from the move back.
  run({test::input::MouseMove{ImVec2(600.0f, 400.0f)}});
  ASSERT_FALSE(tooltip_shown());
  // Opened before the move, so that the next frame handles both the new dialog and the pointer's
  // arrival on the tool.
  open_templates_window(state);
  run({test::input::MouseMove{*tool}});
  EXPECT_FALSE(tooltip_shown());
  frames(1);
  EXPECT_TRUE(dialog_on_top("sjablonen"));
  EXPECT_FALSE(tooltip_shown());
}

}  // namespace
}  // namespace vel
