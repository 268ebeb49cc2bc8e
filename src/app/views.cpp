/*
 * Keeps the active view, the open tabs and the current notation in step, and draws the notation
 * bar and the status bar. A click in the bar looks for a view of that notation, makes one if the
 * document has none, and opens it, which adds a tab where needed and clears the selection. Views
 * are passed around as positions in the document, while tabs hold ids, so a tab is looked up
 * before its position is known.
 */
#include "app/views.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>

#include "panels/pane_widgets.hpp"
#include "ui/theme_colours.hpp"

namespace vel {

namespace {

struct NotationEntry {
  Notation notation;
  const char* label;
  const char* description;
  const char* base_name;  // of new views
};

// In the order of the notation bar.
constexpr std::array<NotationEntry, 6> kNotations = {{
    {Notation::ArchiMate, "ArchiMate", "Alle ArchiMate-elementen en -views", "View"},
    {Notation::Bpmn, "BPMN 2.0",
     "Procesmodellen in BPMN 2.0; elke vorm en verbinding komt als ArchiMate-element of -relatie in de "
     "repository",
     "Proces"},
    {Notation::Dmn, "DMN",
     "Beslismodellen in DMN: DRD's en beslistabellen; elke vorm en requirement komt als ArchiMate-element of "
     "-relatie in de repository",
     "Beslismodel"},
    {Notation::Erd, "ERD",
     "Gegevensmodellen (ERD): een database is een Data Object, een tabel een Artifact dat hem realiseert",
     "ERD"},
    {Notation::Organigram, "Organigram",
     "De organisatie als boom van afdelingen en functies; elke afdeling is een Business Actor in de "
     "repository",
     "Organigram"},
    {Notation::Raci, "RACI",
     "RACI-matrices: processen onder elkaar, actoren en rollen bovenin; elke letter is een relatie in de "
     "repository",
     "RACI"},
}};

constexpr const char* kRaciHint =
    "Sleep processen naar de linkerkolom en actoren en rollen naar de bovenste rij. Klik in een cel wisselt "
    "(R, A, "
    "C, I, leeg); rechtsklik kiest. Sleep een kop om de volgorde te wijzigen, dubbelklik (of F2) hernoemt, ⌫ "
    "haalt "
    "hem uit de view.";

// The notation must have a row in kNotations, because the search result is dereferenced as it is;
// a new notation needs its row first.
const NotationEntry& entry_of(Notation notation) {
  return *std::find_if(kNotations.begin(), kNotations.end(),
                       [&](const NotationEntry& e) { return e.notation == notation; });
}

// Prefers the last tab in the row with this notation, then the first such view in the document,
// and only then adds a new one. The caller still has to open the result.
std::size_t view_to_activate(AppState& state, Notation notation) {
  for (auto tab = state.open_views.rbegin(); tab != state.open_views.rend(); ++tab) {
    const Diagram* view = find_diagram(state.document, *tab);
    if (view != nullptr && view->notation == notation)
      return static_cast<std::size_t>(view - state.document.diagrams.data());
  }
  for (std::size_t i = 0; i < state.document.diagrams.size(); ++i) {
    if (state.document.diagrams[i].notation == notation) return i;
  }
  return new_view_of_notation(state, notation, std::nullopt);
}

void reset_selection_and_mode(AppState& state) {
  state.canvas.selection = Selection::none();
  state.canvas.multi_selection.clear();
  state.canvas.canvas_mode = mode::Select{};
}

}  // namespace

// A view that already has a tab keeps its place in the row. Opening also clears the selection when
// the view was active already; an index beyond the views changes nothing.
void open_view(AppState& state, std::size_t index) {
  if (index >= state.document.diagrams.size()) return;
  const Diagram& view = state.document.diagrams[index];
  if (std::find(state.open_views.begin(), state.open_views.end(), view.id) == state.open_views.end()) {
    state.open_views.push_back(view.id);
  }
  state.notation = view.notation;
  state.active_view = index;
  reset_selection_and_mode(state);
}

// Takes the lowest free number, so gaps are filled: with "View 1" and "View 3" present, the base
// "View" gives "View 2". The search ends because the views can only occupy a finite set of names.
std::string numbered_view_name(const std::vector<Diagram>& views, std::string_view base) {
  for (unsigned n = 1;; ++n) {
    std::string candidate = std::string(base) + " " + std::to_string(n);
    if (std::none_of(views.begin(), views.end(), [&](const Diagram& v) { return v.name == candidate; })) {
      return candidate;
    }
  }
}

// Adds the view at the end without opening it. The append can move the views in memory, so
// references into the list taken earlier must not be used afterwards; the returned position is
// valid.
std::size_t new_view_of_notation(AppState& state, Notation notation, std::optional<Id> folder) {
  Diagram view = new_diagram(numbered_view_name(state.document.diagrams, entry_of(notation).base_name));
  view.notation = notation;
  view.folder = folder;
  state.document.diagrams.push_back(std::move(view));
  note_document_change(state, views_change());
  return state.document.diagrams.size() - 1;
}

// Choosing the current notation again returns early, which leaves the selection and the canvas
// mode as they are.
void choose_notation(AppState& state, Notation notation) {
  if (notation == state.notation) return;
  state.notation = notation;
  reset_selection_and_mode(state);
  open_view(state, view_to_activate(state, notation));
}

// The active position can name a view whose tab is closed, so being in range is not enough and its
// id is looked up among the tabs.
bool active_view_is_open(const AppState& state) {
  if (state.active_view >= state.document.diagrams.size()) return false;
  const Id& id = state.document.diagrams[state.active_view].id;
  return std::find(state.open_views.begin(), state.open_views.end(), id) != state.open_views.end();
}

bool active_view_is_open_raci(const AppState& state) {
  return active_view_is_open(state) && state.document.diagrams[state.active_view].notation == Notation::Raci;
}

void show_notation_bar(AppState& state) {
  ImGui::TextUnformatted("Notatie");
  for (const NotationEntry& entry : kNotations) {
    ImGui::SameLine();
    bool selected = entry.notation == state.notation;
    // The text's own size keeps each entry as wide as its label; with no size given, a selectable
    // would take the rest of the row.
    ImVec2 size = ImGui::CalcTextSize(entry.label);
    if (ImGui::Selectable(entry.label, selected, 0, size)) choose_notation(state, entry.notation);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", entry.description);
  }
}

void show_status_bar(const CanvasState& canvas, bool open_raci_view) {
  const float width = ImGui::GetContentRegionAvail().x;
  // A status message goes before both hints, and only it gets the warning colour, which is popped
  // again before anything else is drawn.
  if (canvas.status) {
    ImGui::PushStyleColor(ImGuiCol_Text, warning_colour);
    show_fitted_label(*canvas.status, width);
    ImGui::PopStyleColor();
  } else if (open_raci_view) {
    show_fitted_label(kRaciHint, width);
  } else {
    show_fitted_label(canvas_status_hint(canvas), width);
  }
}

// Null when the position lies beyond the views, as in a document without any. The pointer goes
// into the list itself, so it holds only until views are added or removed.
const Diagram* active_diagram(const AppState& state) {
  const auto& views = state.document.diagrams;
  return state.active_view < views.size() ? &views[state.active_view] : nullptr;
}

}  // namespace vel
