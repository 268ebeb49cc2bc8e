#include <cctype>
#include <map>

#include "app/commands/document_commands.hpp"
#include "app/menu_fixture.hpp"
#include "canvas/viewport.hpp"
#include "document/document_file.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/text/id_text.hpp"
#include "support/item_locator.hpp"

namespace vel::text_field_undo_test {

using namespace vel::test;

constexpr int end_key = 77, tab_key = 43;

// The text the field of that id shows while it holds the keyboard.
std::optional<std::string> text_shown_by(ImGuiID field) {
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  const ImGuiInputTextState& edit = g.InputTextState;
  if (field == 0 || g.ActiveId != field || edit.ID != field) return std::nullopt;
  std::string text(static_cast<std::size_t>(edit.CurLenW) * 4 + 1, '\0');
  const int length = ImTextStrToUtf8(text.data(), static_cast<int>(text.size()), edit.TextW.Data,
                                     edit.TextW.Data + edit.CurLenW);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// The whole window at 1200×800 in the default layout, with one process "Kassa" drawn in the default view.
class TextFieldUndo : public Menus {
 protected:
  Id kassa;
  Id bank;

  void SetUp() override {
    kassa = add_element_from_str(state.document.model, ElementType::Process, "Kassa");
    bank = add_element_from_str(state.document.model, ElementType::Process, "Bank");
    find_element_mut(state.document.model, kassa)->documentation = "Betaalpunt";
    state.document.diagrams[0].nodes.push_back(Node{kassa, {{40, 40}, {160, 100}}});
    state.document.diagrams[0].nodes.push_back(Node{bank, {{240, 40}, {360, 100}}});
    note_document_change(state, whole_document_change());
    state.history.record_snapshot(serialize_document_snapshot(state.document));
    frames(3);
  }

  void press(int key, bool ctrl = false, bool shift = false) {
    run({input::Modifiers{.ctrl = ctrl, .shift = shift}, input::KeyDown{key}, input::KeyUp{key},
         input::Modifiers{}});
  }
  ImVec2 screen_of(Point model) const {
    const Point p = to_screen(canvas_transform(state.canvas), model);
    return ImVec2(p.x, p.y);
  }
  ImVec2 canvas_background() const {
    const Rect& canvas = state.canvas.canvas_rect;
    return ImVec2(canvas.max.x - 40.0f, canvas.max.y - 40.0f);
  }
  ImVec2 kassa_on_canvas() const { return screen_of(Point{100, 70}); }
  ImVec2 bank_on_canvas() const { return screen_of(Point{300, 70}); }
  // A point on an item of the Properties pane drawn inside the id scopes of the path.
  ImVec2 properties_item(std::initializer_list<std::string_view> path) {
    frames(1);
    const std::optional<ImVec2> found =
        locate_item_in("/eigenschappen_", path, [&](ImVec2 p) { run({input::MouseMove{p}}); });
    EXPECT_TRUE(found) << "no such item in the Properties pane";
    return found.value_or(ImVec2());
  }
  // The middle of a row of the Views pane's tree, counted from the top.
  static ImVec2 views_row(int index) {
    const ImGuiWindow* tree = window_named_like("/views_");
    if (!tree) return ImVec2();
    const float height = std::max(16.0f, ImGui::GetFrameHeight());
    const ImVec2 start = tree->DC.CursorStartPos;
    return ImVec2(
        start.x + 90,
        start.y + (height + ImGui::GetStyle().ItemSpacing.y) * static_cast<float>(index) + height / 2);
  }
  void double_click(ImVec2 at) {
    run(click(at));
    run(click(at));
  }
  std::string kassa_scope() const { return "element" + id_text(kassa); }
  const std::string& kassa_name() { return find_element(state.document.model, kassa)->name; }
  // Lets the history take what changed, as a pause after input does.
  void pause() { frames(kSnapshotFrames + 2); }
};

// Ctrl+F, "o", "d", Backspace, a click on the canvas, Escape, Ctrl+F and Ctrl+Z: the field of the search
// opened anew holds no undo of the former search, with or without the Backspace.
TEST_F(TextFieldUndo, TheSearchOpenedAgainUndoesNothingOfTheFormerSearch) {
  for (const bool backspace : {true, false}) {
    run(chord('f', true));
    run(typing("od"));
    if (backspace) press(backspace_key);
    run(click(canvas_background()));
    press(escape_key);
    ASSERT_FALSE(state.search);
    run(chord('f', true));
    frames(1);
    run(chord('z', true));
    frames(2);
    ASSERT_TRUE(state.search);
    EXPECT_EQ(state.search->query, "");
    run(typing("x"));
    EXPECT_EQ(state.search->query, "x");
    run(chord('z', true));
    EXPECT_EQ(state.search->query, "");
    press(escape_key);
  }
}

// A rename in the "Naam" field, taken back by the document's undo while the field was left, leaves the
// field no undo of its own when it is clicked again.
TEST_F(TextFieldUndo, TheNameFieldAfterADocumentUndoUndoesNothingOfItsFormerEdit) {
  run(click(kassa_on_canvas()));
  ASSERT_EQ(state.canvas.selection, Selection::element(kassa));
  const ImVec2 naam = properties_item({kassa_scope(), "##naam"});
  run(click(naam));
  press(end_key);
  run(typing("abc"));
  press(backspace_key);
  press(enter_key);
  frames(4);
  EXPECT_EQ(kassa_name(), "Kassaab");
  run(click(canvas_background()));
  frames(4);
  run(chord('z', true));
  frames(2);
  EXPECT_EQ(kassa_name(), "Kassa");
  run(click(kassa_on_canvas()));
  run(click(naam));
  run(chord('z', true));
  frames(2);
  EXPECT_EQ(kassa_name(), "Kassa");
  run(chord('z', true, true));
  frames(2);
  EXPECT_EQ(kassa_name(), "Kassa");
}

// Two clicks and a drag in the Views pane, Tab, a typed letter, Escape, two clicks and Ctrl+Z: the view's
// rename field, opened again, undoes nothing of the rename cancelled before.
TEST_F(TextFieldUndo, TheViewRenameOpenedAgainUndoesNothingOfTheCancelledOne) {
  const ImVec2 row = views_row(0);
  double_click(row);
  run({input::MouseMove{row}, input::MouseDown{0}, input::MouseMove{ImVec2(row.x - 60, row.y)},
       input::MouseUp{0}});
  press(tab_key);
  run(typing("q"));
  press(escape_key);
  frames(30);  // the two clicks that follow are not taken as one with the drag's press
  const std::string name = state.document.diagrams[0].name;
  double_click(row);
  frames(2);
  run(chord('z', true));
  frames(2);
  EXPECT_EQ(state.document.diagrams[0].name, name);
  run(chord('y', true));
  run(chord('z', true, true));
  frames(2);
  EXPECT_EQ(state.document.diagrams[0].name, name);
}

// Every relationship's "Naam" is one field to the toolkit: edited for one relationship, it is shown for
// another with that one's name, and its undo there finds nothing of the first.
TEST_F(TextFieldUndo, TheRelationshipNameFieldShownForAnotherRelationshipUndoesNothingOfTheFirst) {
  Model& model = state.document.model;
  Diagram& view = state.document.diagrams[0];
  const Id klant = add_element_from_str(model, ElementType::Process, "Klant");
  view.nodes.push_back(Node{klant, {{240, 200}, {360, 260}}});
  const RelationshipType flow = RelationshipType::of(RelationshipKind::Flow);
  const Id betaling = *add_relationship(model, flow, kassa, bank);
  const Id levering = *add_relationship(model, flow, kassa, klant);
  find_relationship_mut(model, betaling)->name = "betaling van de klant";
  find_relationship_mut(model, levering)->name = "lev";
  view.connections.push_back(Connection{betaling});
  view.connections.push_back(Connection{levering});
  note_document_change(state, whole_document_change());
  pause();

  run(click(screen_of(Point{200, 70})));
  ASSERT_EQ(state.canvas.selection, Selection::relationship(betaling));
  const ImVec2 naam = properties_item({"##naam"});
  run(click(naam));
  press(end_key);
  run(typing("en"));
  press(backspace_key);
  press(enter_key);
  pause();
  EXPECT_EQ(find_relationship(model, betaling)->name, "betaling van de klante");

  run(click(screen_of(Point{200, 150})));
  ASSERT_EQ(state.canvas.selection, Selection::relationship(levering));
  run(click(naam));
  const ImGuiID field = ImGui::GetActiveID();
  for (const bool redo : {false, false, true, false}) {
    run(redo ? chord('y', true) : chord('z', true));
    EXPECT_EQ(text_shown_by(field), "lev");
  }
  EXPECT_EQ(find_relationship(model, levering)->name, "lev");
  EXPECT_EQ(find_relationship(model, betaling)->name, "betaling van de klante");
}

// While "Naam" holds the keyboard, Ctrl+Z and Ctrl+Shift+Z act on its own text, not on the document.
TEST_F(TextFieldUndo, TheUndoKeysInAFieldThatHoldsTheKeyboardActOnItsText) {
  run(click(kassa_on_canvas()));
  run(click(properties_item({kassa_scope(), "##naam"})));
  const ImGuiID naam = ImGui::GetActiveID();
  const std::size_t steps = state.history.undo_entries().size();
  press(end_key);
  run(typing("xy"));
  run(chord('z', true));
  EXPECT_EQ(kassa_name(), "Kassax");
  EXPECT_EQ(text_shown_by(naam), "Kassax");
  run(chord('z', true, true));  // the field's redo is Ctrl+Y alone
  EXPECT_EQ(kassa_name(), "Kassax");
  run(chord('y', true));
  EXPECT_EQ(kassa_name(), "Kassaxy");
  EXPECT_EQ(text_shown_by(naam), "Kassaxy");
  EXPECT_EQ(state.history.undo_entries().size(), steps);
  press(enter_key);
  pause();
  EXPECT_EQ(state.history.undo_entries().size(), steps + 1);
}

// A command that reaches the document while "Naam" holds the keyboard (a file key, or the undo of the Edit
// menu) takes the keyboard from the field first: the field shows the document's text, and when clicked
// again its undo acts on nothing from before.
TEST_F(TextFieldUndo, ACommandWhileTheNameFieldHoldsTheKeyboardLeavesItTheDocumentsText) {
  ASSERT_TRUE(save_document(state, temp.path() / "eerst.quindar"));
  Document other = state.document;
  find_element_mut(other.model, kassa)->name = "Kassa West";
  const std::filesystem::path other_path = temp.path() / "ander.quindar";
  ASSERT_TRUE(write_document_file(other, other_path.string()).ok());

  run(click(kassa_on_canvas()));
  const ImVec2 naam = properties_item({kassa_scope(), "##naam"});
  const auto type_in_name = [&] {
    run(click(kassa_on_canvas()));
    run(click(naam));
    press(end_key);
    run(typing("xy"));
    press(backspace_key);
    return ImGui::GetActiveID();
  };
  const auto undo_in_name_again = [&](const std::string& expected) {
    run(click(kassa_on_canvas()));
    run(click(naam));
    const ImGuiID field = ImGui::GetActiveID();
    EXPECT_EQ(text_shown_by(field), expected);
    for (bool shift : {false, true, false}) {
      run(chord('z', true, shift));
      EXPECT_EQ(kassa_name(), expected);
      EXPECT_EQ(text_shown_by(field), expected);
    }
    run(click(canvas_background()));
    pause();
  };

  // Opening another document, the changes not saved.
  const ImGuiID field = type_in_name();
  platform.dialogs.answers.push_back(other_path);
  run(chord('o', true));
  EXPECT_NE(ImGui::GetActiveID(), field);
  choose_in_unsaved_dialog(1);  // Niet opslaan
  pause();
  EXPECT_EQ(kassa_name(), "Kassa West");
  undo_in_name_again("Kassa West");

  // The undo of the Edit menu, which takes back the typed text.
  type_in_name();
  EXPECT_EQ(kassa_name(), "Kassa Westx");
  open_menu(edit_menu);
  click_entry(0);  // Ongedaan maken
  pause();
  EXPECT_EQ(kassa_name(), "Kassa West");
  undo_in_name_again("Kassa West");

  // A new document: the element is gone with its field.
  type_in_name();
  run(chord('n', true));
  choose_in_unsaved_dialog(1);
  pause();
  EXPECT_FALSE(find_element(state.document.model, kassa));
  run(chord('z', true));
  frames(2);
}

}  // namespace vel::text_field_undo_test

namespace vel::text_field_undo_test {

class FieldsAfterOutsideChanges;

// A text field of the window: what shows it, how it takes the keyboard, and the text it is bound to (none
// while it is not shown).
struct Field {
  const char* name;
  void (*show)(FieldsAfterOutsideChanges&);
  void (*activate)(FieldsAfterOutsideChanges&);
  const std::string* (*text)(FieldsAfterOutsideChanges&);
};

// A way the field's text changes while another part of the window has the keyboard.
struct OutsideChange {
  const char* name;
  void (*change)(FieldsAfterOutsideChanges&);
};

class FieldsAfterOutsideChanges : public TextFieldUndo,
                                  public ::testing::WithParamInterface<std::tuple<Field, OutsideChange>> {
 public:
  // What the tables of fields and changes below reach.
  using Menus::frames, Menus::platform, Menus::run, Menus::state, Menus::temp;
  using TextFieldUndo::bank_on_canvas, TextFieldUndo::canvas_background, TextFieldUndo::double_click,
      TextFieldUndo::kassa, TextFieldUndo::kassa_on_canvas, TextFieldUndo::pause, TextFieldUndo::press,
      TextFieldUndo::views_row;

  ImGuiID field_id = 0;
  const Field& field() const { return std::get<0>(GetParam()); }

  // The field's position, found once: the Properties pane lays its fields out the same way each time.
  ImVec2 properties_field(const char* label, bool element) {
    auto& found = located[label];
    if (!found) found = element ? properties_item({kassa_scope(), label}) : properties_item({label});
    return *found;
  }
  ImVec2 replace_field() const {
    const ImGuiStyle& style = ImGui::GetStyle();
    const Rect& canvas = state.canvas.canvas_rect;
    return ImVec2(canvas.min.x + 120.0f,
                  canvas.min.y - 2 * style.ItemSpacing.y - 1.0f - ImGui::GetFrameHeight() / 2);
  }
  void take_keyboard() {
    field().show(*this);
    field().activate(*this);
    frames(2);
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    ASSERT_NE(g.ActiveId, 0u) << "the field did not take the keyboard";
    ASSERT_EQ(g.ActiveId, g.InputTextState.ID) << "the keyboard went elsewhere";
    field_id = g.ActiveId;
  }
  // The field shows the text it is bound to; answers it.
  std::string expect_shows_its_text(const char* after) {
    const std::string* bound = field().text(*this);
    if (!bound) {
      ADD_FAILURE() << field().name << " is gone after " << after;
      return {};
    }
    if (const std::optional<std::string> shown = text_shown_by(field_id)) {
      EXPECT_EQ(*shown, *bound) << field().name << " after " << after;
    }
    return *bound;
  }
  void leave_field() {
    run(click(canvas_background()));
    pause();
  }
  // Saved as one file, so that another can open without a question.
  std::filesystem::path other_document() {
    Document other = state.document;
    find_element_mut(other.model, kassa)->name = "Kassa West";
    find_element_mut(other.model, kassa)->documentation = "Ander betaalpunt";
    other.model.name = "Ander model";
    other.diagrams[0].name = "Andere plaat";
    const std::filesystem::path path = temp.path() / "ander.quindar";
    EXPECT_TRUE(write_document_file(other, path.string()).ok());
    return path;
  }

 private:
  std::map<std::string, std::optional<ImVec2>> located;
};

const std::string* search_text(FieldsAfterOutsideChanges& t) {
  return t.state.search ? &t.state.search->query : nullptr;
}
const std::string* replace_text(FieldsAfterOutsideChanges& t) {
  return t.state.search && t.state.search->replacement ? &*t.state.search->replacement : nullptr;
}
const std::string* element_name(FieldsAfterOutsideChanges& t) {
  const Element* element = find_element(t.state.document.model, t.kassa);
  return element ? &element->name : nullptr;
}
const std::string* documentation(FieldsAfterOutsideChanges& t) {
  const Element* element = find_element(t.state.document.model, t.kassa);
  return element ? &element->documentation : nullptr;
}
const std::string* model_name(FieldsAfterOutsideChanges& t) {
  return &t.state.document.model.name;
}
const std::string* view_name(FieldsAfterOutsideChanges& t) {
  return &t.state.document.diagrams[0].name;
}
// The in-place editor edits a copy of the name until Enter.
const std::string* name_on_canvas(FieldsAfterOutsideChanges& t) {
  return t.state.canvas.rename_editor ? &t.state.canvas.rename_editor->text : element_name(t);
}

void nothing(FieldsAfterOutsideChanges&) {}
void select_kassa(FieldsAfterOutsideChanges& t) {
  t.run(click(t.kassa_on_canvas()));
}
void select_nothing(FieldsAfterOutsideChanges& t) {
  t.run(click(t.canvas_background()));
}
void open_search(FieldsAfterOutsideChanges& t) {
  t.run(chord('f', true));
}
void open_replace(FieldsAfterOutsideChanges& t) {
  t.run(chord('f', true, false, true));
  t.frames(2);
}

const Field fields[] = {
    {"de zoektekst", nothing, open_search, search_text},
    {"de vervangtekst", open_replace, [](auto& t) { t.run(click(t.replace_field())); }, replace_text},
    {"de naam", select_kassa, [](auto& t) { t.run(click(t.properties_field("##naam", true))); },
     element_name},
    {"de documentatie, met Tab bereikt", select_kassa,
     [](auto& t) {
       t.run(click(t.properties_field("##naam", true)));
       t.press(tab_key);
     },
     documentation},
    {"de naam van het model", select_nothing,
     [](auto& t) { t.run(click(t.properties_field("##repository", false))); }, model_name},
    {"de naam van de view", select_nothing,
     [](auto& t) { t.run(click(t.properties_field("##view", false))); }, view_name},
    {"de naam in de boom van views", nothing, [](auto& t) { t.double_click(t.views_row(0)); }, view_name},
    {"de naam op het canvas", nothing, [](auto& t) { t.double_click(t.kassa_on_canvas()); }, name_on_canvas},
};

const OutsideChange changes[] = {
    {"ongedaan maken", [](auto& t) { t.run(chord('z', true)); }},
    {"ongedaan maken en opnieuw",
     [](auto& t) {
       t.run(chord('z', true));
       t.pause();
       t.run(chord('z', true, true));
     }},
    {"zoeken gesloten en geopend",
     [](auto& t) {
       t.run(chord('f', true));
       t.run(typing("k"));
       t.press(escape_key);
       t.run(chord('f', true));
       t.run(click(t.canvas_background()));
     }},
    {"een ander element gekozen en terug",
     [](auto& t) {
       t.run(click(t.bank_on_canvas()));
       t.frames(2);
       t.run(click(t.kassa_on_canvas()));
       t.frames(2);
       t.run(click(t.canvas_background()));
     }},
    {"een ander document geopend",
     [](auto& t) {
       ASSERT_TRUE(save_document(t.state, t.temp.path() / "eerst.quindar"));
       t.platform.dialogs.answers.push_back(t.other_document());
       t.run(chord('o', true));
     }},
    {"elders hernoemd",
     [](auto& t) {
       t.run(click(t.kassa_on_canvas()));
       t.press(f2_key);
       t.frames(2);
       t.run(typing("Kassa Oost"));
       t.press(enter_key);
       t.pause();
       t.double_click(t.views_row(0));
       t.frames(2);
       t.run(typing("Plaat"));
       t.press(enter_key);
       t.run(click(t.canvas_background()));
     }},
};

// Each field, edited and left; its text changed from outside; the field takes the keyboard again and gets the
// undo and redo keys, typing, Backspace and Enter. Every frame runs, the keys undo nothing from before the
// change, and the field shows its text throughout.
TEST_P(FieldsAfterOutsideChanges, TheFieldUndoesOnlyWhatWasTypedSince) {
  take_keyboard();
  press(end_key);
  run(typing("abc"));
  press(backspace_key);
  expect_shows_its_text("typing");
  leave_field();
  std::get<1>(GetParam()).change(*this);
  pause();

  take_keyboard();
  const std::string taken = expect_shows_its_text("taking the keyboard again");
  for (const auto& [keys, name] :
       {std::pair{chord('z', true), "Ctrl+Z"}, std::pair{chord('z', true, true), "Ctrl+Shift+Z"},
        std::pair{chord('y', true), "Ctrl+Y"}}) {
    run(keys);
    EXPECT_EQ(expect_shows_its_text(name), taken) << name << " acted on an edit from before the change";
  }
  press(end_key);
  run(typing("k"));
  EXPECT_EQ(expect_shows_its_text("typing"), taken + "k");
  press(backspace_key);
  press(backspace_key);
  expect_shows_its_text("Backspace");
  for (int i = 0; i < 3; ++i) run(chord('z', true));  // each Backspace, then the letter
  EXPECT_EQ(expect_shows_its_text("undoing what was typed"), taken);
  run(chord('z', true));
  EXPECT_EQ(expect_shows_its_text("one undo more"), taken);
  run(chord('y', true));
  expect_shows_its_text("Ctrl+Y");
  press(enter_key);
  pause();
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<Field, OutsideChange>>& info) {
  std::string name = std::to_string(info.index);
  for (const char* part : {std::get<0>(info.param).name, std::get<1>(info.param).name})
    for (const char* c = part; *c != '\0'; ++c)
      if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryFieldEveryChange, FieldsAfterOutsideChanges,
                         ::testing::Combine(::testing::ValuesIn(fields), ::testing::ValuesIn(changes)),
                         case_name);

}  // namespace vel::text_field_undo_test
