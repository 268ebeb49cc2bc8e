/*
 * Scans the program's sources as plain text for ImGui and draw list calls, and holds what it finds
 * against a table of permitted calls. text_calls_of_sources walks the tree and hands each source
 * to text_calls_in, which finds the calls, has arguments_at split their arguments and
 * text_arguments pick the texts among them, without the written-out ones. What is left becomes a
 * TextCall, matched to the table by file, call and folded text. The comparison runs both ways: a
 * call that is not listed fails, and so does an entry without a call. A second test runs the scan
 * on a small made-up source.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Keeps every text of the document or the user on the way that keeps the toolkit's calls under its limits:
// outside the text place (src/ui/text_item*, src/ui/text_labels*), a toolkit call that draws or measures a
// text takes a fixed text, or is listed below with why its text is safe.
namespace vel::text_calls_test {

// One call found by the scan with at least one text that is not written out. Several texts are
// joined by " | " in the order of the arguments.
struct TextCall {
  std::string file;  // from the source tree's top
  // Counted from 1 and used for the failure message only; the table doesn't hold it, so code may
  // move within its file without a change to the list.
  int line = 0;
  std::string call;
  std::string text;  // the text arguments that are not written out, whitespace folded
};

// One permitted call. It covers all calls in the file with the same name and the same text
// arguments, however many there are.
struct Allowed {
  std::string_view file;
  std::string_view call;
  std::string_view text;
  // For the reader of the table; no check looks at it.
  std::string_view why;
};

// Calls given texts that cannot be long: fixed names from the program's own tables, numbers, texts already
// cut to their room by fit_text (whole on hover) or the toolkit's ids.
constexpr std::string_view fixed = "a fixed text of the program";
constexpr std::string_view fitted = "cut to its room by fit_text";
constexpr std::string_view number = "a number in a fixed text";
// The text of an entry must be what the scan yields: the arguments as spelled in the source,
// without the written-out ones, joined by " | ". MenuItem(label, shortcut_text(keys).c_str()) is
// thus listed as "label | shortcut_text(keys).c_str()". Renaming a variable in such a call, or
// moving the call to another file, means changing its entry as well.
constexpr Allowed allowed[] = {
    {"src/ui/dock/dock_view.cpp", "CalcTextSize", "title.c_str()", "a pane's fixed title"},
    {"src/ui/dock/dock_view.cpp", "TextUnformatted", "title.c_str()", "a pane's fixed title"},
    {"src/platform/sdl/path_field_dialogs.cpp", "TextUnformatted", "heading.c_str()", fixed},
    {"src/app/views.cpp", "CalcTextSize", "entry.label", fixed},
    {"src/app/views.cpp", "Selectable", "entry.label", fixed},
    {"src/app/views.cpp", "SetTooltip", "entry.description", fixed},
    {"src/app/raci_editor/raci_cells.cpp", "MenuItem", "label.c_str()", fixed},
    {"src/app/raci_editor/raci_cells.cpp", "CalcTextSize", "letter.data()", fixed},
    {"src/app/raci_editor/raci_cells.cpp", "AddText", "text.data()",
     "a RACI letter, or a name cut to its room"},
    {"src/app/raci_editor/raci_view_editor.cpp", "TextUnformatted", "shown.data()", fitted},
    {"src/app/raci_editor/raci_view_editor.cpp", "AddText", "name.c_str()", fitted},
    {"src/app/raci_editor/raci_view_editor.cpp", "AddText", "text.c_str()", "the fixed problems of a row"},
    {"src/app/raci_editor/raci_view_editor.cpp", "CalcTextSize", "empty_view_hint", fixed},
    {"src/app/raci_editor/raci_view_editor.cpp", "AddText", "empty_view_hint", fixed},
    {"src/app/menus/menu_bar.cpp", "MenuItem", "label | shortcut_text(keys).c_str()", fixed},
    {"src/app/menus/window_menu.cpp", "Checkbox", "std::string(pane_title(pane)).c_str()", fixed},
    {"src/app/menus/view_menu.cpp", "RadioButton", "std::string(routing_display_name(routing)).c_str()",
     fixed},
    {"src/app/menus/export_menus.cpp", "MenuItem", "label.c_str()", fixed},
    {"src/app/panes/canvas_pane.cpp", "CalcTextSize", "text", fixed},
    {"src/app/panes/canvas_pane.cpp", "TextDisabled", "text", fixed},
    {"src/app/windows/impact_dialog.cpp", "TextUnformatted", "shown.data()", "cut to the screen"},
    {"src/app/windows/impact_dialog.cpp", "CalcTextSize", "shown.data()", "cut to the screen"},
    {"src/app/windows/impact_dialog.cpp", "Checkbox", "label.c_str()", fixed},
    {"src/app/windows/impact_dialog.cpp", "CalcTextSize", "t.data()", "measures the texts it cuts"},
    {"src/app/windows/impact_dialog.cpp", "TreeNodeEx", "label.c_str()", number},
    {"src/app/windows/modal_dialogs.cpp", "CalcTextSize", "labels[i]", fixed},
    {"src/app/windows/modal_dialogs.cpp", "Button", "labels[i]", fixed},
    {"src/app/windows/modal_dialogs.cpp", "TextUnformatted", "text", fixed},
    {"src/app/windows/template_dialogs.cpp", "AddText", "text", fixed},
    {"src/app/windows/raci_matrix_window.cpp", "CalcTextSize", "text.data()", "a RACI letter"},
    {"src/app/windows/raci_matrix_window.cpp", "TextUnformatted", "name.data()", fixed},
    {"src/app/windows/raci_matrix_window.cpp", "SetTooltip", "legend_help", fixed},
    {"src/app/windows/raci_matrix_window.cpp", "AddText", "shown.data()", fitted},
    {"src/app/windows/raci_matrix_window.cpp", "TextUnformatted", "shown.data()", fitted},
    {"src/app/windows/raci_matrix_window.cpp", "TextWrapped", "empty_matrix_hint", fixed},
    {"src/app/windows/validation_window.cpp", "Checkbox", "label.c_str()", fixed},
    {"src/app/windows/validation_window.cpp", "TextUnformatted",
     "issues.empty() ? \"Geen problemen gevonden.\" : \"Niets te melden in de gekozen soorten.\"", fixed},
    {"src/app/windows/decision_table_window.cpp", "BeginCombo", "id | closed_text", fixed},
    {"src/app/windows/decision_table_window.cpp", "Selectable", "entries[i]", fixed},
    {"src/app/windows/decision_table_window.cpp", "CalcTextSize", "entry", fixed},
    {"src/app/windows/decision_table_window.cpp", "SmallButton", "label", fixed},
    {"src/app/windows/decision_table_window.cpp", "SetTooltip", "tooltip", fixed},
    {"src/app/windows/decision_table_window.cpp", "SetTooltip", "hint", fixed},
    {"src/app/windows/decision_table_window.cpp", "TextUnformatted", "unary_tests_help.data()", fixed},
    {"src/app/windows/decision_table_window.cpp", "AddText", "fitted.data()", fitted},
    {"src/app/windows/cleanup_dialog.cpp", "TextUnformatted", "label.data()", "cut to the screen"},
    {"src/app/windows/cleanup_dialog.cpp", "TextDisabled",
     "relationship_count_text(shown.relationships).c_str()", number},
    {"src/app/windows/cleanup_dialog.cpp", "TextWrapped", "intro_text(rows.size()).c_str()", number},
    {"src/panels/pane_widgets.cpp", "RadioButton", "std::string(label(values[i])).c_str()", fixed},
    {"src/panels/pane_widgets.cpp", "TextUnformatted", "text.data()", "callers pass fixed or cut texts"},
    {"src/panels/pane_widgets.cpp", "AddText", "text.data()", "callers pass fixed or cut texts"},
    {"src/panels/pane_widgets.cpp", "TextUnformatted", "shown.data()", fitted},
    {"src/panels/drag_label.cpp", "AddText", "text.data()", "cut to the screen"},
    {"src/panels/criticality_widgets.cpp", "TextUnformatted", "word.data()", fixed},
    {"src/panels/criticality_widgets.cpp", "CalcTextSize", "word.data()", fixed},
    {"src/panels/criticality_widgets.cpp", "AddText", "word.data()", fixed},
    {"src/panels/criticality_widgets.cpp", "BeginCombo", "id | closed.c_str()", fixed},
    {"src/panels/criticality_widgets.cpp", "Selectable", "std::string(none_text).c_str()", fixed},
    {"src/panels/criticality_widgets.cpp", "Selectable", "word.c_str()", fixed},
    {"src/panels/criticality_widgets.cpp", "TextUnformatted", "label.c_str()", fixed},
    {"src/panels/repository/repository_pane.cpp", "AddText", "text.data()", fitted},
    {"src/panels/repository/repository_pane.cpp", "AddText", "shown_name.data()", fitted},
    {"src/panels/views/views_tree.cpp", "AddText", "text.data()", fitted},
    {"src/panels/views/views_tree.cpp", "CalcTextSize", "label", fixed},
    {"src/panels/palette/tool_palettes.cpp", "TextUnformatted",
     "std::string(palette_tool_label(tool)).c_str()", fixed},
    {"src/panels/palette/tool_palettes.cpp", "Text", "std::string(*meaning).c_str()", fixed},
    {"src/panels/palette/tool_palettes.cpp", "Selectable", "label", fixed},
    {"src/panels/palette/tool_palettes.cpp", "CalcTextSize", "label", fixed},
    {"src/panels/palette/tool_palettes.cpp", "SetTooltip", "tip", fixed},
    {"src/panels/search/search_bar.cpp", "Button", "label", fixed},
    {"src/panels/search/search_bar.cpp", "SetTooltip", "tooltip", fixed},
    {"src/panels/search/search_bar.cpp", "Selectable", "label", fixed},
    {"src/panels/search/search_bar.cpp", "AddText", "label", fixed},
    {"src/panels/search/search_bar.cpp", "BeginCombo", "search_type_filter_label(search.type_filter).c_str()",
     fixed},
    {"src/panels/properties/repository_properties.cpp", "TextUnformatted",
     "(std::to_string(count) + \" elementen geselecteerd\").c_str()", number},
    {"src/panels/properties/cardinality_editor.cpp", "BeginCombo",
     "std::string(multiplicity_chooser_text(value)).c_str()", fixed},
    {"src/panels/properties/cardinality_editor.cpp", "Selectable",
     "std::string(multiplicity_chooser_text(choice)).c_str()", fixed},
    {"src/panels/properties/cardinality_editor.cpp", "TextUnformatted", "label.data()", fixed},
    {"src/panels/properties/cardinality_editor.cpp", "Button",
     "std::string(erd_relationship_tool_label(button_order[i])).c_str()", fixed},
    {"src/panels/properties/impact_properties.cpp", "TextUnformatted", "label", fixed},
    {"src/panels/properties/notation_properties.cpp", "Selectable", "label.c_str()", fixed},
    {"src/panels/properties/notation_properties.cpp", "BeginCombo", "label.c_str()", fixed},
    {"src/panels/properties/notation_properties.cpp", "Selectable", "entry.c_str()", fixed},
    {"src/panels/properties/notation_properties.cpp", "TextUnformatted", "heading.c_str()", fixed},
    {"src/panels/properties/notation_properties.cpp", "BeginCombo", "current.c_str()", fixed},
    {"src/panels/properties/notation_properties.cpp", "Button",
     "shown->decision_table ? \"Beslistabel bewerken…\" : \"Beslistabel maken…\"", fixed},
    {"src/panels/properties/linked_item.cpp", "TextUnformatted", "block.label.data()", fixed},
    {"src/panels/properties/erd_sections.cpp", "Selectable", "std::string(type).c_str()", fixed},
    {"src/panels/properties/erd_sections.cpp", "SetTooltip", "text", fixed},
    {"src/panels/properties/element_properties.cpp", "TextUnformatted", "title.c_str()", fixed},
    {"src/panels/properties/element_properties.cpp", "BeginCombo", "preview.c_str()", fixed},
    {"src/panels/properties/element_properties.cpp", "Selectable", "entry.c_str()", fixed},
    {"src/canvas/gestures/rename_editor_view.cpp", "CalcTextSize", "suggestions_caption", fixed},
    {"src/canvas/gestures/rename_editor_view.cpp", "TextDisabled", "suggestions_caption", fixed},
    {"src/canvas/connections/relationship_chooser.cpp", "CalcTextSize", "name.c_str()", fixed},
    {"src/canvas/connections/relationship_chooser.cpp", "AddText", "name.c_str()", fixed},
};

// The calls that draw or measure a text: the text arguments by kind of call.
constexpr std::string_view formatted_calls[] = {"Text", "TextWrapped", "TextDisabled", "BulletText",
                                                "SetTooltip"};
// Of these calls just the first argument is taken as text. BeginCombo and MenuItem are left out
// because text_arguments takes two from them. An ImGui call that is in neither list and has no
// case of its own there yields no texts, so the scan passes over it; a new kind of text call has
// to be added to be checked.
constexpr std::string_view label_calls[] = {
    "TextUnformatted", "Selectable", "SmallButton", "Button",       "BeginMenu",    "TreeNodeEx",
    "TreeNode",        "Checkbox",   "RadioButton", "BeginTabItem", "CalcTextSize", "CollapsingHeader"};

// Compares whole names, so "Text" does not match "TextUnformatted".
bool contains(std::span<const std::string_view> names, std::string_view name) {
  return std::ranges::find(names, name) != names.end();
}

// Brings an argument to one form, so that a call broken over lines equals its entry in the table:
// runs of spaces, tabs and line feeds become one space, and none stay at the ends. Blanks inside
// string literals are folded too, which does no harm to the match since is_allowed folds the entry
// in the same way.
std::string folded(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\t';
    // Testing the last character kept is enough: every blank is stored as a space, so a tab after
    // a line feed is dropped as well.
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out.push_back(blank ? ' ' : c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The arguments of the call whose opening parenthesis ends at `at`, split at the commas outside brackets,
// strings and characters.
std::vector<std::string> arguments_at(std::string_view source, std::size_t at) {
  std::vector<std::string> out;
  std::string current;
  // Counts the brackets opened inside the argument list; the call's own parenthesis lies before
  // the start and is not counted.
  int depth = 0;
  for (std::size_t i = at; i < source.size(); ++i) {
    const char c = source[i];
    // A literal is copied whole, so a comma or bracket in it neither splits nor ends the
    // arguments. A backslash skips the character after it, so an escaped quote does not close the
    // literal.
    if (c == '"' || c == '\'') {
      std::size_t end = i + 1;
      while (end < source.size() && source[end] != c) end += source[end] == '\\' ? 2 : 1;
      current.append(source.substr(i, end - i + 1));
      // Leaves i on the closing quote; the loop's own step then moves past it.
      i = end;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') ++depth;
    // At depth 0 a closing bracket is the call's own, and the list ends there. Otherwise the test
    // lowers the depth as it goes, so it has to run for every closing bracket. In "f(a, b), c)"
    // the first comma stands at depth 1 and stays, the second at 0 splits, and the last bracket
    // stops the loop: "f(a, b)" and "c".
    if ((c == ')' || c == ']' || c == '}') && depth-- == 0) break;
    if (c == ',' && depth == 0) {
      out.push_back(folded(current));
      current.clear();
      continue;
    }
    current.push_back(c);
  }
  // The last argument has no comma after it and is added here. A call without arguments gives an
  // empty list, not one empty argument, which the size checks in text_arguments count on.
  if (!folded(current).empty() || !out.empty()) out.push_back(folded(current));
  return out;
}

// A text written out in the source: string literals one after the other.
bool is_written_out(std::string_view argument) {
  // A null pointer carries no text, so it needs no entry in the table.
  if (argument == "nullptr" || argument == "NULL") return true;
  if (argument.starts_with("u8")) argument.remove_prefix(2);
  // Without this an empty argument would pass the loop below unread and count as written out.
  if (argument.empty()) return false;
  std::size_t i = 0;
  // Accepts nothing but blanks and closed literals. "een" "twee" passes; "een" + name stops at the
  // plus sign and is reported, as part of it is not fixed.
  while (i < argument.size()) {
    if (argument[i] == ' ') {
      ++i;
      continue;
    }
    if (argument[i] != '"') return false;
    std::size_t end = i + 1;
    while (end < argument.size() && argument[end] != '"') end += argument[end] == '\\' ? 2 : 1;
    // A literal that never closes is not taken as written out.
    if (end >= argument.size()) return false;
    i = end + 1;
  }
  return true;
}

// The text arguments of a call, by its kind.
std::vector<std::string> text_arguments(std::string_view call, const std::vector<std::string>& args) {
  std::vector<std::string> texts;
  // Adds the format at the given index and, when it holds "%s", all arguments after it. The
  // arguments are not paired with their conversions, so a number beside a text comes along: "%s:
  // %d" with label.c_str() and 3 leaves "label.c_str() | 3". A format that is itself a variable
  // stays in the result and so needs an entry.
  auto formatted = [&](std::size_t format) {
    if (format >= args.size()) return;
    texts.push_back(args[format]);
    if (args[format].find("%s") != std::string::npos)
      texts.insert(texts.end(), args.begin() + static_cast<std::ptrdiff_t>(format) + 1, args.end());
  };
  if (contains(formatted_calls, call)) formatted(0);
  // The colour comes first, so the format is the second argument.
  if (call == "TextColored") formatted(1);
  // The label is a text in its own right, and the value after it is formatted.
  if (call == "LabelText" && !args.empty()) {
    texts.push_back(args[0]);
    formatted(1);
  }
  // Both the label or id and the second text, a combo's preview or a menu item's shortcut, are
  // shown. The minimum keeps the range inside the list when a call gives one argument.
  if ((call == "BeginCombo" || call == "MenuItem") && !args.empty())
    texts.insert(texts.end(), args.begin(), args.begin() + std::min<std::ptrdiff_t>(2, std::ssize(args)));
  if (contains(label_calls, call) && !args.empty()) texts.push_back(args[0]);
  // A draw list's text: after the position and colour, or after the font and its size too.
  if (call == "AddText" && args.size() >= 3) texts.push_back(args[args.size() >= 5 ? 4 : 2]);
  // Runs last, over the texts of all kinds of call: an empty result means there is nothing to look
  // up in the table. The order of the rest is kept, as the table's joined texts depend on it.
  std::erase_if(texts, is_written_out);
  return texts;
}

// The text calls of one source file given texts that are not written out.
std::vector<TextCall> text_calls_in(std::string_view source, const std::string& file) {
  std::vector<TextCall> out;
  // Moves on by one character even after a call was found, so a call nested in the arguments of
  // another, such as a CalcTextSize inside an AddText, is found on its own.
  for (std::size_t at = 0; at < source.size(); ++at) {
    std::size_t name_at = 0;
    if (source.substr(at).starts_with("ImGui::"))
      name_at = at + 7;
    else if (source.substr(at).starts_with(".AddText(") || source.substr(at).starts_with("->AddText("))
      name_at = source.find('A', at);
    else
      continue;
    std::size_t end = name_at;
    while (end < source.size() &&
           (std::isalnum(static_cast<unsigned char>(source[end])) || source[end] == '_'))
      ++end;
    // The parenthesis must follow the name directly; other uses of the namespace, such as a type,
    // are passed over.
    if (end >= source.size() || source[end] != '(') continue;
    const std::string call(source.substr(name_at, end - name_at));
    // end is the opening parenthesis, and arguments_at has to start just after it.
    const std::vector<std::string> texts = text_arguments(call, arguments_at(source, end + 1));
    // Empty for a call that shows no text as well as for one whose texts are all written out.
    if (texts.empty()) continue;
    std::string joined;
    for (const std::string& text : texts) joined += (joined.empty() ? "" : " | ") + text;
    // Line feeds before the call plus one, so the number is that of the line where the call
    // starts, also when its arguments run over several lines.
    const int line =
        static_cast<int>(std::count(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(at), '\n')) +
        1;
    out.push_back({file, line, call, joined});
  }
  return out;
}

// Compares the start of the path, so all files with these prefixes are left out, headers and
// sources alike. The path has to be relative to the top, with forward slashes.
bool is_text_place(std::string_view file) {
  return file.starts_with("src/ui/text_item") || file.starts_with("src/ui/text_labels");
}

std::vector<TextCall> text_calls_of_sources() {
  // VELMORAND_TEST_SOURCES has to name a directory beside src, without a slash at its end:
  // parent_path would take off just that slash and leave the directory itself.
  const std::filesystem::path top = std::filesystem::path(VELMORAND_TEST_SOURCES).parent_path();
  std::vector<TextCall> out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(top / "src")) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".hpp") continue;
    // generic_string writes forward slashes on Windows too, as the table and is_text_place expect.
    const std::string file = std::filesystem::relative(entry.path(), top).generic_string();
    if (is_text_place(file)) continue;
    std::ifstream in(entry.path());
    std::stringstream source;
    source << in.rdbuf();
    for (TextCall& call : text_calls_in(source.str(), file)) out.push_back(std::move(call));
  }
  return out;
}

// All three parts must be equal. The call's text was folded argument by argument during the scan,
// so just the entry's is folded here.
bool is_allowed(const TextCall& call, const Allowed& entry) {
  return call.file == entry.file && call.call == entry.call && call.text == folded(entry.text);
}

TEST(TextCalls, EveryToolkitTextCallOutsideTheTextPlaceTakesAFixedOrListedText) {
  const std::vector<TextCall> calls = text_calls_of_sources();
  // With a wrong directory or unreadable files the loop over the calls would have nothing to
  // reject; this stops the test before that passes for a good result.
  ASSERT_GT(calls.size(), 50u) << "the sources were read";
  // Each call without an entry is reported with its place, and the loop goes on, so one run shows
  // all of them.
  for (const TextCall& call : calls)
    if (std::ranges::none_of(allowed, [&](const Allowed& entry) { return is_allowed(call, entry); }))
      ADD_FAILURE() << call.file << ":" << call.line << ": ImGui " << call.call << "(" << call.text
                    << "): show a text of the document or the user through show_text, show_wrapped_text or "
                       "a fitted label (src/ui/text_item.hpp, src/ui/text_labels.hpp), or list a fixed text "
                       "here with the reason";
  // The other way round: an entry whose call was changed or removed fails too. Left in place, it
  // would permit a later call of the same form that nobody had looked at.
  for (const Allowed& entry : allowed)
    if (std::ranges::none_of(calls, [&](const TextCall& call) { return is_allowed(call, entry); }))
      ADD_FAILURE() << "no longer found, take it off the list: " << entry.file << " " << entry.call << "("
                    << entry.text << ")";
}

// The check tells a text written out from one that is not, in every kind of call, and reads calls over
// several lines.
TEST(TextCalls, TheCheckFindsTextsThatAreNotWrittenOut) {
  const std::string source = R"(
    ImGui::TextUnformatted("Uitproberen");
    ImGui::TextUnformatted(element.name.c_str());
    ImGui::Text("%zu", n + 1);
    ImGui::Text("%s", name.c_str());
    ImGui::TextColored(colour, "%s: %d", label.c_str(), 3);
    ImGui::SetTooltip("Kolom weg");
    if (ImGui::Selectable(view.name.c_str(), selected)) {}
    ImGui::BeginCombo("##soort", preview.c_str());
    list.AddText(at, colour, "Leeg");
    list->AddText(font, size, at, colour, note.text.data(),
                  note.text.data() + note.text.size());
    ImGui::Button(u8"Opslaan" "…");
  )";
  const std::vector<TextCall> found = text_calls_in(source, "voorbeeld.cpp");
  std::vector<std::string> texts;
  for (const TextCall& call : found) texts.push_back(call.call + ": " + call.text);
  // Six of the eleven calls remain. The "%zu" call is absent because its format is written out and
  // has no "%s", so n + 1 is not taken for a text.
  EXPECT_EQ(texts,
            (std::vector<std::string>{"TextUnformatted: element.name.c_str()", "Text: name.c_str()",
                                      "TextColored: label.c_str() | 3", "Selectable: view.name.c_str()",
                                      "BeginCombo: preview.c_str()", "AddText: note.text.data()"}));
  EXPECT_EQ(found.back().line, 11);
}

}  // namespace vel::text_calls_test
