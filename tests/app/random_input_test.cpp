// Random input of whole frames at 1200×800 in the default layout: a seeded generator clicks, double-clicks,
// drags and hovers the fields, buttons, rows and labels the last frame drew and the nodes of the canvas, and
// presses Tab, Escape, Enter, Backspace, Delete, letters and the undo and redo keys, also while a field holds
// the keyboard; it opens and closes the search bar between edits. The documents hold names of 25,000
// characters and a decision table a few columns short of the toolkit's limit, whose window is open; one holds
// every text at 25,000 characters and a table of 10,000 rules that all match its window's test values.
//
// A failed toolkit assertion ends the test program: the seed, the step and the moves before it are printed
// first, so that the run can be replayed. After each move the kept lists equal lists gathered afresh; every
// so often, and at the end, the document reads back from its snapshot and from its file text.
//
// VELMORAND_RANDOM_SEEDS=1,2,3 runs those seeds instead of the fixed ones, VELMORAND_RANDOM_RUNS=n runs n
// seeds from 1000 on, VELMORAND_RANDOM_STEPS=n makes n moves a seed, VELMORAND_RANDOM_TRACE=1 prints each
// move as it is made.
#include <imgui_internal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/app_state.hpp"
#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "app/every_notation_document.hpp"
#include "app/frame.hpp"
#include "app/fresh_lists.hpp"
#include "app/long_text_document.hpp"
#include "app/noted_change_guard.hpp"
#include "app/views.hpp"
#include "app/windows/decision_table_window.hpp"
#include "canvas/view_lists.hpp"
#include "canvas/viewport.hpp"
#include "dmn/decision_table_edits.hpp"
#include "document/document_file.hpp"
#include "document/document_reader.hpp"
#include "document/snapshot.hpp"
#include "model/operations/folders.hpp"
#include "model/text/id_text.hpp"
#include "support/address_checker.hpp"
#include "support/draw_list_check.hpp"
#include "support/drawn_targets.hpp"
#include "support/fake_platform.hpp"
#include "support/headless_gui.hpp"
#include "support/item_locator.hpp"
#include "support/temp_dir.hpp"
#include "support/text_field_records.hpp"

namespace vel::random_input_test {

using namespace vel::test::input;
using test::Aim;
using test::InputStep;
using test::Target;

// What a run puts in the document and where its moves lean.
enum class Hazard {
  FieldUndo,  // the undo and redo keys in fields whose text the program changed, the search bar
  LongNames,  // names, documentation, view, folder and model names of 25,000 characters
  WideTable,  // a decision table's columns added past the toolkit's limit
  All,
  // every text of the document 25,000 characters, and a decision table of 10,000 rules that all match the
  // test values of its open window
  EveryTextLong,
};

void PrintTo(Hazard hazard, std::ostream* out) {
  static constexpr const char* names[] = {"FieldUndo", "LongNames", "WideTable", "All", "EveryTextLong"};
  *out << names[static_cast<int>(hazard)];
}

constexpr std::size_t long_name_length = 25'000;
// Inputs and outputs of the decision table: with its rule-number and annotation columns, two columns short
// of the toolkit's 64.
constexpr std::size_t table_inputs = 58, table_outputs = 2;

// Scan codes the moves press, besides those the headless toolkit names.
constexpr int tab_key = 43, space_key = 44, home_key = 74, end_key = 77, right_key = 79, left_key = 80,
              down_key = 81, up_key = 82;

// A text of `long_name_length` characters: the start, then words with accented letters.
std::string long_text(const std::string& start) {
  const std::string words = " lange naam met één café en ëxtra woorden";
  std::string text = start;
  std::size_t characters = 0;
  std::size_t end = 0;
  for (;; ++end) {
    if (end == text.size()) text += words;
    if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) continue;  // a continuation byte
    if (characters++ == long_name_length) break;
  }
  text.resize(end);
  return text;
}

// The node of the view's first decision, if it has one.
const Node* first_decision(const Diagram& view) {
  for (const Node& node : view.nodes)
    if (node.dmn == DmnKind::Decision) return &node;
  return nullptr;
}

Diagram& view_of(Document& doc, Notation notation) {
  for (Diagram& view : doc.diagrams)
    if (view.notation == notation) return view;
  ADD_FAILURE() << "no view of the notation";
  return doc.diagrams.front();
}

Document document_with(Hazard hazard) {
  if (hazard == Hazard::EveryTextLong) return test::document_of_long_texts();
  Document doc = test::document_of_every_notation();
  if (hazard == Hazard::LongNames || hazard == Hazard::All) {
    doc.model.name = long_text("Model");
    // The first element of every view, and the documentation of the first element.
    for (const Diagram& view : doc.diagrams) {
      if (view.nodes.empty()) continue;
      Element* element = find_element_mut(doc.model, view.nodes.front().element);
      if (element->name.size() < long_name_length) element->name = long_text(element->name);
    }
    doc.model.elements.front().documentation = long_text("Toelichting");
    view_of(doc, Notation::ArchiMate).name = long_text("View");
    view_of(doc, Notation::Dmn).name = long_text("Beslissingen");
    const Id folder = add_folder(doc, long_text("Map"), std::nullopt);
    add_folder(doc, "Archief", folder);
    view_of(doc, Notation::Organigram).folder = folder;
  }
  if (hazard == Hazard::WideTable || hazard == Hazard::All) {
    const Node* decision = first_decision(view_of(doc, Notation::Dmn));
    Element* element = find_element_mut(doc.model, decision->element);
    element->decision_table = new_decision_table(element->name, {});
    DecisionTable& table = *element->decision_table;
    while (table.inputs.size() < table_inputs) add_input_clause(table, "Invoer");
    while (table.outputs.size() < table_outputs) add_output_clause(table);
  }
  return doc;
}

// One move: the frames it takes, each with the input changes applied before it.
struct Move {
  std::string text;
  std::vector<std::vector<InputStep>> frames;
  float wheel = 0.0f;               // turned on the move's first frame
  std::optional<ImVec2> clicked{};  // where a click went
};

// What a failed assertion prints before the program ends: written before each move, and kept out of the heap,
// which the signal handler cannot trust.
char abort_report[8192];
struct sigaction former_abort_action;

extern "C" void write_abort_report() {
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, abort_report, std::strlen(abort_report));
}

extern "C" void report_abort(int) {
  write_abort_report();
  sigaction(SIGABRT, &former_abort_action, nullptr);
}

// Present in the sanitizers' runtime: a sanitizer that finds a fault ends the program without an abort.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

std::optional<long> environment_number(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::strtol(value, nullptr, 10);
}

// Every open dialog answers the file, every other dialog is cancelled: a run writes no file.
class OpeningDialogs : public test::FakeFileDialogs {
 public:
  explicit OpeningDialogs(std::filesystem::path file) : file_(std::move(file)) {}
  std::optional<std::filesystem::path> open_file(const FileFilter&) override { return file_; }

 private:
  std::filesystem::path file_;
};

// The application as the shell runs it, on a toolkit context of its own: each seed starts afresh, so that a
// seed replayed alone makes the same moves (the frames differ only where the program's random ids and hash
// order lead them apart).
struct Session {
  AppState state = create_app(nullptr, {});
  test::FakePlatform platform;
  test::HeadlessGui gui;
  test::NotedChangeGuard noted_changes{state};
  test::TempDir folder;
  // The scenario's document as a file, which Ctrl+O opens again.
  std::filesystem::path file = folder.path() / "willekeurig.quindar";
  OpeningDialogs dialogs{file};

  // Every frame checks that a change of the document was noted.
  void frame(const std::vector<InputStep>& steps = {}, float wheel = 0.0f) {
    for (const InputStep& step : steps) gui.apply(step);
    ImGui::GetIO().MouseWheel = wheel;
    gui.frame([&] {
      update_frame(state, {platform.window, dialogs, platform.clipboard, platform.keyboard, platform.touch});
      noted_changes.check(state);
    });
    if (const std::optional<std::string> misfit = test::misfit_text_field_records()) ADD_FAILURE() << *misfit;
    // A drawing call of more than 65,535 vertices wraps its indices, and leaves vertices out of every
    // triangle.
    if (const int unused = test::unused_vertices_of_frame(); unused != 0)
      ADD_FAILURE() << unused << " vertices left out: a drawing call passed the toolkit's limit";
  }
};

// The seeds the suite runs for each hazard, and the moves of each run.
constexpr std::array<std::uint64_t, 3> suite_seeds{1, 2, 3};
constexpr int suite_steps = 300;
// A frame of the document whose every text is long costs many of the others: fewer moves keep the suite's
// run short.
constexpr int suite_steps_every_text_long = 100;

using Scenario = std::tuple<Hazard, std::uint64_t>;

std::string scenario_name(const ::testing::TestParamInfo<Scenario>& info) {
  const auto [hazard, seed] = info.param;
  return ::testing::PrintToString(hazard) + "Seed" + std::to_string(seed);
}

class RandomInput : public ::testing::TestWithParam<Scenario> {
 protected:
  static void SetUpTestSuite() {
    // Left in place to the program's end: a damaged heap may show only when the toolkit's context ends.
    struct sigaction action {};
    action.sa_handler = report_abort;
    sigemptyset(&action.sa_mask);
    sigaction(SIGABRT, &action, &former_abort_action);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(write_abort_report);
  }
  void SetUp() override { trace_ = environment_number("VELMORAND_RANDOM_TRACE").value_or(0) != 0; }

  // The seeds of the environment, run by the hazard's first test, or the test's own.
  std::vector<std::uint64_t> seeds() const {
    if (const char* listed = std::getenv("VELMORAND_RANDOM_SEEDS"); listed && *listed) {
      std::vector<std::uint64_t> chosen;
      for (const char* at = listed; *at;) {
        char* end = nullptr;
        chosen.push_back(std::strtoull(at, &end, 10));
        at = *end ? end + 1 : end;
      }
      return chosen;
    }
    if (const std::optional<long> runs = environment_number("VELMORAND_RANDOM_RUNS")) {
      std::vector<std::uint64_t> chosen;
      for (long i = 0; i < *runs; ++i) chosen.push_back(1000 + static_cast<std::uint64_t>(i));
      return chosen;
    }
    return {std::get<1>(GetParam())};
  }

  // A new application on the scenario's document, at the start of a seed's run.
  void start(Hazard hazard) {
    session_.reset();
    session_ = std::make_unique<Session>();
    AppState& state = session_->state;
    Document document = document_with(hazard);
    ASSERT_TRUE(write_document_file(document, session_->file.string()));
    install_document(state, std::move(document), std::nullopt);
    last_field_.reset();
    compared_.reset();
    quiet(2);
    if (hazard == Hazard::WideTable || hazard == Hazard::EveryTextLong) {
      choose_notation(state, Notation::Dmn);
      const Node* decision = first_decision(*active_diagram(state));
      state.canvas.selection = Selection::element(decision->element);
      open_decision_table_window(state, decision->element);
      if (hazard == Hazard::EveryTextLong)
        state.decision_table_window->test_inputs = test::long_table_test_values();
      quiet(3);  // measured out of sight, then shown
    } else if (hazard == Hazard::FieldUndo) {
      choose_notation(state, Notation::ArchiMate);
      quiet(2);
    }
  }
  void quiet(int frames) {
    for (int i = 0; i < frames; ++i) session_->frame();
  }

  // ---- choices of the generator; its own arithmetic, so that a seed makes the same moves everywhere ----
  std::uint64_t next() { return random_(); }
  std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }
  float between(float low, float high) {
    return low + (high - low) * static_cast<float>(next() >> 40) / static_cast<float>(1 << 24);
  }
  bool chance(int percent) { return static_cast<int>(below(100)) < percent; }
  ImVec2 inside(const ImRect& box) {
    return ImVec2(between(box.Min.x + 1, box.Max.x - 1), between(box.Min.y + 1, box.Max.y - 1));
  }

  // A point on a drawn target of the kind (on any, when none of the kind is drawn): first a window that
  // draws such targets, so that a pane with few of them is aimed at as often as one with many.
  std::pair<ImVec2, std::string> aim_at(Aim aim) {
    std::vector<const Target*> fitting;
    for (const Target& target : targets_)
      if (target.aim == aim) fitting.push_back(&target);
    if (fitting.empty())
      for (const Target& target : targets_) fitting.push_back(&target);
    if (fitting.empty()) return {anywhere(), "anywhere"};
    std::vector<std::string> windows;
    for (const Target* target : fitting)
      if (std::find(windows.begin(), windows.end(), target->window) == windows.end())
        windows.push_back(target->window);
    const std::string& window = windows[below(windows.size())];
    std::erase_if(fitting, [&](const Target* target) { return target->window != window; });
    const Target& chosen = *fitting[below(fitting.size())];
    static constexpr const char* aim_names[] = {"field", "button", "row", "label"};
    return {inside(chosen.box), std::string(aim_names[static_cast<int>(chosen.aim)]) + " in " + window};
  }
  ImVec2 anywhere() {
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    return ImVec2(between(0, size.x), between(0, size.y));
  }
  // A node of the active view, or the canvas's background.
  std::pair<ImVec2, std::string> on_canvas(bool node) {
    const AppState& state = session_->state;
    const Rect& area = state.canvas.canvas_rect;
    const ImRect canvas(ImVec2(area.min.x, area.min.y), ImVec2(area.max.x, area.max.y));
    const Diagram* view = active_diagram(state);
    if (node && view && !view->nodes.empty() && canvas.GetWidth() > 2 && canvas.GetHeight() > 2) {
      const Node& chosen = view->nodes[below(view->nodes.size())];
      const ViewTransform transform = canvas_transform(state.canvas);
      const Point a = to_screen(transform, chosen.rect.min), b = to_screen(transform, chosen.rect.max);
      ImRect box(ImVec2(a.x, a.y), ImVec2(b.x, b.y));
      // Near the middle mostly, at times on the edge where the resize handles lie.
      if (!chance(20)) box.Expand(ImVec2(-box.GetWidth() * 0.3f, -box.GetHeight() * 0.3f));
      box.ClipWithFull(canvas);
      if (box.GetWidth() > 2 && box.GetHeight() > 2) return {inside(box), "node on the canvas"};
    }
    if (canvas.GetWidth() > 2 && canvas.GetHeight() > 2) return {inside(canvas), "canvas"};
    return {anywhere(), "anywhere"};
  }
  std::pair<ImVec2, std::string> somewhere() {
    switch (below(6)) {
      case 0:
        return on_canvas(true);
      case 1:
        return on_canvas(false);
      case 2:
        return aim_at(Aim::Field);
      case 3:
        return aim_at(Aim::Button);
      case 4:
        return aim_at(Aim::Row);
      default:
        return aim_at(Aim::Label);
    }
  }
  // A clickable point of the kind the moves lean to.
  std::pair<ImVec2, std::string> clickable() {
    const int roll = static_cast<int>(below(100));
    if (roll < 30) return aim_at(Aim::Field);
    if (roll < 45) return aim_at(Aim::Label);
    if (roll < 55) return aim_at(Aim::Button);
    if (roll < 60) return aim_at(Aim::Row);
    if (roll < 85) return on_canvas(true);
    if (roll < 95) return on_canvas(false);
    return {anywhere(), "anywhere"};
  }

  // ---- moves ----
  static std::string at_text(ImVec2 p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")";
  }
  Move click_move(int button, bool twice) {
    const auto [p, what] = button == 0 ? clickable() : somewhere();
    Move move{std::string(twice         ? "double-click"
                          : button == 0 ? "click"
                                        : "right-click") +
                  " " + what + " at " + at_text(p),
              {{MouseMove{p}}, {MouseDown{button}}, {MouseUp{button}}}};
    if (twice) {
      move.frames.push_back({MouseDown{button}});
      move.frames.push_back({MouseUp{button}});
    }
    return move;
  }
  Move drag_move() {
    const auto [from, what] = clickable();
    const auto [to, where] = somewhere();
    const float start = ImGui::GetIO().MouseDragThreshold + 2;
    return {"drag " + what + " at " + at_text(from) + " to " + where + " at " + at_text(to),
            {{MouseMove{from}},
             {MouseDown{0}},
             {MouseMove{ImVec2(from.x + start, from.y)}},
             {MouseMove{ImVec2((from.x + to.x) / 2, (from.y + to.y) / 2)}},
             {MouseMove{to}},
             {MouseUp{0}}}};
  }
  Move hover_move() {
    const auto [p, what] = chance(70) ? aim_at(Aim::Label) : somewhere();
    Move move{"hover " + what + " at " + at_text(p), {{MouseMove{p}}}};
    // Some hover texts wait half a second.
    const std::size_t rest = chance(50) ? 2 + below(4) : 32 + below(8);
    for (std::size_t i = 0; i < rest; ++i) move.frames.push_back({});
    return move;
  }
  Move wheel_move() {
    const auto [p, what] = somewhere();
    const float turn =
        chance(50) ? 1.0f + static_cast<float>(below(4)) : -1.0f - static_cast<float>(below(4));
    return {"wheel " + std::to_string(static_cast<int>(turn)) + " over " + what + " at " + at_text(p),
            {{MouseMove{p}}, {}},
            turn};
  }
  static Move key_move(const char* name, int key, bool ctrl = false, bool shift = false, bool alt = false) {
    return {name, {{Modifiers{ctrl, shift, alt}, KeyDown{key}}, {KeyUp{key}, Modifiers{}}}};
  }
  static Move chord_move(const char* name, char letter, bool ctrl, bool shift = false, bool alt = false) {
    return key_move(name, test::letter_key(letter), ctrl, shift, alt);
  }
  Move typing_move() {
    static constexpr const char* pieces[] = {"a", "o", "d", "x", "e", "q",     "abc", "Klant",
                                             " ", "é", "ë", "1", "-", "ab cd", "z",   "y"};
    const std::string text = pieces[below(std::size(pieces))];
    Move move{"type \"" + text + "\"", {}};
    for (std::size_t i = 0; i < text.size();) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c >= 'a' && c <= 'z') {
        move.frames.push_back({KeyDown{test::letter_key(static_cast<char>(c))}, Character{c}});
        move.frames.push_back({KeyUp{test::letter_key(static_cast<char>(c))}});
        ++i;
      } else if (c < 0x80) {
        move.frames.push_back({Character{c}});
        ++i;
      } else {  // the two-byte letters of the pieces
        const unsigned int code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
        move.frames.push_back({Character{code}});
        i += 2;
      }
    }
    return move;
  }
  Move idle_move() {
    Move move{"rest", {}};
    for (std::size_t i = 0, n = 1 + below(kSnapshotFrames + 2); i < n; ++i) move.frames.push_back({});
    return move;
  }
  Move undo_key() {
    switch (below(4)) {
      case 0:
        return chord_move("Ctrl+Shift+Z", 'z', true, true);
      case 1:
        return chord_move("Ctrl+Y", 'y', true);
      default:
        return chord_move("Ctrl+Z", 'z', true);
    }
  }
  Move search_key() {
    if (chance(25)) return chord_move("Ctrl+Alt+F", 'f', true, false, true);
    return chord_move("Ctrl+F", 'f', true);
  }
  Move editing_key() {
    switch (below(12)) {
      case 0:
      case 1:
        return key_move("Backspace", test::backspace_key);
      case 2:
        return key_move("Delete", test::delete_key);
      case 3:
      case 4:
        return key_move("Enter", test::enter_key);
      case 5:
        return key_move("Tab", tab_key);
      case 6:
      case 7:
        return key_move("Escape", test::escape_key);
      case 8:
        return key_move("End", end_key);
      case 9:
        return key_move("Home", home_key);
      case 10:
        return chord_move("Ctrl+A", 'a', true);
      default: {
        static constexpr std::pair<const char*, int> others[] = {
            {"Left", left_key},   {"Right", right_key}, {"Up", up_key},        {"Down", down_key},
            {"F2", test::f2_key}, {"Space", space_key}, {"Shift+Tab", tab_key}};
        const auto [name, key] = others[below(std::size(others))];
        return key_move(name, key, false, key == tab_key);
      }
    }
  }
  // A press of a button of the open decision-table window's toolbar that adds a column, or a row.
  std::optional<Move> table_button_move() {
    const AppState& state = session_->state;
    if (!state.decision_table_window) return std::nullopt;
    const std::string id_scope = id_text(state.decision_table_window->element_id);
    ImGuiWindow* window = ImGui::FindWindowByName(("###beslistabel-venster" + id_scope).c_str());
    if (!window || !window->Active || window->Hidden) return std::nullopt;
    const int roll = static_cast<int>(below(10));
    const char* label = roll < 6 ? "+ Invoer" : roll < 9 ? "+ Uitvoer" : "+ Regel";
    const ImGuiID wanted = test::item_id(window, {id_scope, label});
    const std::string toolbar = test::short_window_name(window->Name);
    // The toolbar's buttons, tried by hovering each until the toolkit names the wanted one.
    for (const Target& target : targets_) {
      if (target.aim != Aim::Button || target.window != toolbar || target.box.Min.y > window->Pos.y + 90)
        continue;
      session_->frame({MouseMove{target.box.GetCenter()}});
      if (ImGui::GetCurrentContext()->HoveredId == wanted)
        return Move{std::string("press \"") + label + "\"",
                    {{MouseDown{0}}, {MouseUp{0}}, {MouseMove{anywhere()}}}};
    }
    // A window scrolled down is scrolled back up; one that a drag moved aside is dragged back by its title
    // bar, or by a bare place of its body.
    const ImRect display(ImVec2(0, 0), ImGui::GetIO().DisplaySize);
    ImRect title = window->TitleBarRect();
    title.ClipWithFull(display);
    ImRect shown = window->Rect();
    shown.ClipWithFull(display);
    if (window->Scroll.y > 0 && window->Pos.x >= 0 && window->Pos.y >= 0)
      return Move{"wheel up over the decision table's window", {{MouseMove{shown.GetCenter()}}, {}}, 20.0f};
    std::optional<ImVec2> grip;
    if (title.GetWidth() >= 8 && title.GetHeight() >= 4) grip = ImVec2(title.Min.x + 4, title.GetCenter().y);
    for (int tries = 0; !grip && tries < 8 && shown.GetWidth() > 4 && shown.GetHeight() > 4; ++tries) {
      const ImVec2 at = inside(shown);
      session_->frame({MouseMove{at}});
      const ImGuiContext& g = *ImGui::GetCurrentContext();
      if (g.HoveredWindow == window && g.HoveredId == 0) grip = at;
    }
    if (!grip) return std::nullopt;
    const ImVec2 to(grip->x + 60 - window->Pos.x, grip->y + 60 - window->Pos.y);
    const float start = ImGui::GetIO().MouseDragThreshold + 2;
    return Move{"drag the decision table's window back from " + at_text(*grip),
                {{MouseMove{*grip}},
                 {MouseDown{0}},
                 {MouseMove{ImVec2(grip->x + start, grip->y)}},
                 {MouseMove{to}},
                 {MouseUp{0}}}};
  }

  // The field that last took the keyboard, clicked again: the toolkit takes up its own undo records there.
  std::optional<Move> back_to_field_move() {
    if (!last_field_) return std::nullopt;
    return Move{"click again the field at " + at_text(*last_field_),
                {{MouseMove{*last_field_}}, {MouseDown{0}}, {MouseUp{0}}}};
  }
  // The decision's table window opened again, as its button in the Properties pane opens it.
  std::optional<Move> reopen_table_move(Hazard hazard) {
    AppState& state = session_->state;
    if (state.decision_table_window || hazard == Hazard::FieldUndo || hazard == Hazard::LongNames)
      return std::nullopt;
    for (const Element& element : state.document.model.elements) {
      if (!element.decision_table) continue;
      open_decision_table_window(state, element.id);
      if (hazard == Hazard::EveryTextLong)
        state.decision_table_window->test_inputs = test::long_table_test_values();
      return Move{"open the decision table of " + element.name.substr(0, 40), {{}, {}, {}}};
    }
    return std::nullopt;
  }

  Move next_move(Hazard hazard) {
    const bool typing_into_field = ImGui::GetIO().WantTextInput;
    if (!typing_into_field && chance(8)) {
      if (std::optional<Move> back = back_to_field_move()) return *back;
    }
    if (chance(5)) {
      if (std::optional<Move> reopen = reopen_table_move(hazard)) return *reopen;
    }
    if (!typing_into_field && chance(2)) return chord_move("Ctrl+O", 'o', true);
    const bool table =
        hazard == Hazard::WideTable || hazard == Hazard::All || hazard == Hazard::EveryTextLong;
    const bool long_names =
        hazard == Hazard::LongNames || hazard == Hazard::All || hazard == Hazard::EveryTextLong;
    if (table && chance(hazard == Hazard::WideTable ? 12 : 4)) {
      if (std::optional<Move> press = table_button_move()) return *press;
    }
    const int roll = static_cast<int>(below(100));
    if (typing_into_field) {
      if (roll < 22) return typing_move();
      if (roll < 44) return undo_key();
      if (roll < 66) return editing_key();
      if (roll < 72) return search_key();
      if (roll < 84) return click_move(0, false);
      if (roll < 88) return click_move(0, true);
      if (roll < 92 && long_names) return hover_move();
      if (roll < 95) return drag_move();
      return idle_move();
    }
    if (roll < 36) return click_move(0, false);
    if (roll < 44) return click_move(0, true);
    if (roll < 47) return click_move(1, false);
    if (roll < 53) return drag_move();
    if (roll < (long_names ? 63 : 56)) return hover_move();
    if (roll < 66) return search_key();
    if (roll < 74) return undo_key();
    if (roll < 86) return editing_key();
    if (roll < 90) return typing_move();
    if (roll < 93) return wheel_move();
    return idle_move();
  }

  // ---- running ----
  void note_move(std::uint64_t seed, int step, const std::string& text) {
    recent_.push_back("  " + std::to_string(step) + ": " + text + "\n");
    if (recent_.size() > 24) recent_.pop_front();
    std::string report = "\nrandom input ended at seed " + std::to_string(seed) + ", step " +
                         std::to_string(step) + "; the moves up to it:\n";
    for (const std::string& line : recent_) report += line;
    // The hazard's first test runs the seeds the environment names.
    const Scenario first{std::get<0>(GetParam()), suite_seeds.front()};
    report += "replay: VELMORAND_RANDOM_SEEDS=" + std::to_string(seed) +
              " VELMORAND_RANDOM_STEPS=" + std::to_string(step + 1) + " velmorand_tests --gtest_filter='" +
              ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + ".*/" +
              scenario_name({first, 0}) + "'\n";
    std::snprintf(abort_report, sizeof abort_report, "%s", report.c_str());
    if (trace_) std::fprintf(stderr, "%d: %s\n", step, text.c_str());
  }

  // The document reads back from its snapshot and from its file text to the same text.
  void expect_document_reads_back() {
    const AppState& state = session_->state;
    const std::string snapshot = serialize_document_snapshot(state.document);
    const Result<Document> from_snapshot = parse_document(snapshot);
    ASSERT_TRUE(from_snapshot.ok()) << from_snapshot.error();
    EXPECT_TRUE(serialize_document_snapshot(from_snapshot.value()) == snapshot) << "snapshot round trip";
    const std::string file = document_file_text(state.document);
    const Result<Document> from_file = parse_document(file);
    ASSERT_TRUE(from_file.ok()) << from_file.error();
    EXPECT_TRUE(document_file_text(from_file.value()) == file) << "file round trip";
  }

  // Runs the moves of one seed; stops at the first failure, naming the seed and step.
  void run_seed(Hazard hazard, std::uint64_t seed, int steps) {
    random_.seed(seed);
    recent_.clear();
    start(hazard);
    for (int step = 0; step < steps; ++step) {
      targets_ = test::drawn_targets();
      Move move = next_move(hazard);
      note_move(seed, step, move.text);
      for (std::size_t f = 0; f < move.frames.size(); ++f)
        session_->frame(move.frames[f], f == 0 ? move.wheel : 0.0f);
      session_->frame({});  // a quiet frame, in which the lists catch up with the move's changes
      if (move.clicked && ImGui::GetIO().WantTextInput) last_field_ = move.clicked;
      test::ListsInputs now = test::lists_inputs(session_->state);
      test::expect_kept_lists_fresh(session_->state, compared_ ? &*compared_ : nullptr);
      compared_ = std::move(now);
      if (step % 100 == 99) expect_document_reads_back();
      if (HasFailure()) {
        ADD_FAILURE() << abort_report;
        return;
      }
    }
    // Let go of whatever is held, and end with the document as the history keeps it.
    session_->frame({MouseUp{0}, MouseUp{1}, Modifiers{}});
    quiet(kSnapshotFrames + 1);
    expect_document_reads_back();
    session_.reset();  // a heap that a field's undo damaged may show only when the context ends
    if (HasFailure()) ADD_FAILURE() << abort_report;
    const std::string ended = std::string("\nrandom input: the run of seed ") + std::to_string(seed) +
                              " ended; a fault after it is not of its moves\n";
    std::snprintf(abort_report, sizeof abort_report, "%s", ended.c_str());
  }

  std::optional<test::ListsInputs> compared_;
  std::unique_ptr<Session> session_;
  std::mt19937_64 random_;
  std::vector<Target> targets_;
  std::optional<ImVec2> last_field_;
  std::deque<std::string> recent_;
  bool trace_ = false;
};

TEST_P(RandomInput, EveryFrameRunsAndTheDocumentReadsBack) {
  const auto [hazard, seed] = GetParam();
  const bool chosen = std::getenv("VELMORAND_RANDOM_SEEDS") || std::getenv("VELMORAND_RANDOM_RUNS");
  if (chosen && seed != suite_seeds.front()) GTEST_SKIP() << "the hazard's first test runs the chosen seeds";
#ifdef VELMORAND_ADDRESS_CHECKER
  if (!chosen && hazard == Hazard::EveryTextLong && seed != suite_seeds.front())
    GTEST_SKIP() << "the address checker's build runs the long document's first seed";
#endif
  const int steps = static_cast<int>(
      environment_number("VELMORAND_RANDOM_STEPS")
          .value_or(hazard == Hazard::EveryTextLong ? suite_steps_every_text_long : suite_steps));
  for (const std::uint64_t run : seeds()) {
    run_seed(hazard, run, steps);
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(, RandomInput,
                         ::testing::Combine(::testing::Values(Hazard::FieldUndo, Hazard::LongNames,
                                                              Hazard::WideTable, Hazard::All,
                                                              Hazard::EveryTextLong),
                                            ::testing::ValuesIn(suite_seeds)),
                         scenario_name);

}  // namespace vel::random_input_test
