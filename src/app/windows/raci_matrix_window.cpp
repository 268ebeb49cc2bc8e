/*
 * Shows the RACI matrix of parties against activities in a scrolling window, and turns clicks in
 * it into changes to the model, the selection or a CSV file. Each frame first brings the cell
 * cache up to the document's revision, then takes the grid, which is kept in the window and built
 * again only when its inputs differ. Drawing the content leaves the model alone and only fills a
 * set of requests. These are applied once the window has ended, and a closed window is dropped
 * last, because applying them still reads its state.
 */
#include "app/windows/raci_matrix_window.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/raci_editor/raci_cells.hpp"
#include "interchange/export_format.hpp"
#include "model/text/unicode.hpp"
#include "panels/gathered_lists.hpp"
#include "panels/pane_widgets.hpp"
#include "platform/safe_write.hpp"
#include "ui/painter/painter_imgui.hpp"
#include "ui/text_item.hpp"
#include "ui/text_labels.hpp"
#include "ui/text_layout.hpp"

namespace vel {

namespace {

constexpr float field_width = 160.0f;
constexpr float matrix_cell_width = 32.0f;
constexpr float cell_height = 20.0f;
constexpr float min_column_width = 28.0f;
constexpr float cell_gap = 4.0f;     // between columns and between rows
constexpr float header_gap = 12.0f;  // more between party names, so that they read apart
// The step from one row's top to the next: 20 + 4 = 24 pixels. Finding the rows in sight divides
// by it, so all rows must have this same height.
constexpr float row_pitch = cell_height + cell_gap;
constexpr float min_grid_height = 80.0f;
constexpr float problems_width = 160.0f;

constexpr const char* legend_help =
    "R en A worden een assignment van de actor of rol naar de activiteit, C en I een gerichte association. "
    "De letter staat als property RACI in de relatie. Een assignment zonder letter telt als R.";
constexpr const char* empty_matrix_hint =
    "Voeg hieronder een actor, rol of proces toe, of maak ze in een view: de matrix toont alle Business "
    "Actors "
    "en Roles en alle Processes en Functions uit de repository.";

// What the clicks of one frame ask for, carried out only after drawing. The grid code holds
// references into the lists and views into element names while it draws, so the model must not
// change under it. Each field holds one request; a later one in the same frame replaces it.
struct RaciMatrixRequests {
  std::optional<Id> select;
  std::optional<RaciCellRequest> set_cell;
  std::optional<ElementType> add;
  bool export_csv = false;
};

// Gives a view into the model's own string, valid only as long as the element and its name stay
// unchanged; an id without an element gives an empty view.
std::string_view name_of(const Model& model, const Id& id) {
  const Element* e = find_element(model, id);
  return e ? std::string_view(e->name) : std::string_view();
}

// Writes straight into the window's filters. The grid of this frame was chosen before this row is
// drawn, so a changed filter shows in the matrix on the next frame.
void show_filter_row(RaciMatrixWindow& window) {
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("Zoek activiteit:");
  ImGui::SameLine();
  ImGui::SetNextItemWidth(field_width);
  ImGui::InputText("##zoek", &window.search);
  ImGui::SameLine();
  // The window stores what is hidden while the box shows what is visible, so the value is inverted
  // on the way in and again on the way out.
  bool actors = !window.hide_actors;
  if (ImGui::Checkbox("Actoren", &actors)) window.hide_actors = !actors;
  ImGui::SameLine();
  bool roles = !window.hide_roles;
  if (ImGui::Checkbox("Rollen", &roles)) window.hide_roles = !roles;
  ImGui::SameLine();
  ImGui::Checkbox("Alleen ingevulde rijen", &window.only_filled_rows);
}

// A bold text as an item of the row.
void show_strong_text(std::string_view text, ImU32 colour) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 size = ImGui::CalcTextSize(text.data(), text.data() + text.size());
  // Drawing on the draw list takes no room in the layout, so the dummy reserves it, one pixel
  // wider than the regular text for the bold one. The position is read before it because the dummy
  // moves the cursor.
  ImGui::Dummy(ImVec2(size.x + 1.0f, size.y));
  add_strong_text(*ImGui::GetWindowDrawList(), at, colour, text);
}

void show_legend() {
  // The group makes the letters, names and hint one item, so that the hover test after it covers
  // the whole legend.
  ImGui::BeginGroup();
  for (RaciLetter letter :
       {RaciLetter::Responsible, RaciLetter::Accountable, RaciLetter::Consulted, RaciLetter::Informed}) {
    show_strong_text(raci_short_letter(letter), imgui_colour(raci_letter_colour(letter)));
    ImGui::SameLine(0.0f, 4.0f);
    const std::string_view name = raci_full_name(letter);
    ImGui::TextUnformatted(name.data(), name.data() + name.size());
    ImGui::SameLine();
  }
  ImGui::TextDisabled("· klik wisselt, rechtsklik kiest");
  ImGui::EndGroup();
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", legend_help);
}

// Measures the columns of the grid: the activity names, one per party; the problems come last.
void measure_columns(const Model& model, RaciMatrixGrid& grid) {
  grid.names_width = min_column_width;
  for (const Id& activity : grid.lists.activities) {
    const std::string_view name = name_of(model, activity);
    grid.names_width = std::max(grid.names_width, measure_text(name, no_wrap).x);
  }
  // One gap on each side of the name; the grid draws names one gap in and takes both gaps off
  // their width again.
  grid.names_width += cell_gap * 2.0f;
  float x = grid.names_width;
  grid.lefts.clear();
  for (const Id& party : grid.lists.parties) {
    grid.lefts.push_back(x);
    const std::string_view name = name_of(model, party);
    const float text = measure_text(name, no_wrap).x + 1.0f + header_gap;
    // A column is as wide as the largest of the minimum, the cell and the header text, with a gap
    // after it. With a longest activity name of 100 the names take 108, so the first party starts
    // there; a header measuring 50 needs 50 + 1 + 12 = 63, and the next column starts at 108 + 63
    // + 4 = 175.
    x += std::max({min_column_width, matrix_cell_width, text}) + cell_gap;
  }
  // One entry more than there are parties: the left of the problems column. It also gives the last
  // party a right edge, so lefts[j + 1] exists for each column j.
  grid.lefts.push_back(x);
}

// A name that selects its element on a click and names its kind on hover; bold and centred over its column
// for the party headers. The part of it beyond `right` (the edge of the scroll area) ends in "…", and then
// the hover shows it whole.
void show_name_label(const Model& model, const Id& id, ImVec2 at, float width, float right, bool strong,
                     RaciMatrixRequests& requests) {
  const Element* e = find_element(model, id);
  // Leaves before the id is pushed, so the id stack stays balanced when the element is gone.
  if (!e) return;
  ImGui::SetCursorScreenPos(at);
  push_id(id);
  const float height = ImGui::GetTextLineHeight();
  const float bold = strong ? 1.0f : 0.0f;
  const float text_width = measure_text(e->name, no_wrap).x + bold;
  // A header is centred in its column: a text of 51 in a width of 63 starts 6 pixels in. A text
  // wider than the column starts at its left edge instead of before it.
  const ImVec2 text_at(strong ? at.x + std::max(0.0f, (width - text_width) / 2.0f) : at.x, at.y);
  const std::string shown = fit_text(e->name, right - text_at.x - bold, ImGui::GetFontSize());
  // The button spans the column's width rather than the text's, so a click beside a short name
  // counts too. The toolkit refuses a button of zero width, hence the minimum of one pixel.
  if (ImGui::InvisibleButton("naam", ImVec2(std::max(width, 1.0f), height))) requests.select = id;
  show_whole_with_note_on_hover(shown, e->name, element_type_display_name(e->kind));
  ImGui::PopID();
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const ImU32 colour = ImGui::GetColorU32(ImGuiCol_Text);
  if (strong) {
    add_strong_text(list, text_at, colour, shown);
  } else {
    list.AddText(text_at, colour, shown.data(), shown.data() + shown.size());
  }
}

// The checks of a row in the problem colour; the part beyond `right` (the edge of the scroll area) ends in
// "…", and then the hover shows them whole.
void show_problems_label(const std::string& text, ImVec2 at, float right, ImU32 colour) {
  // Scrolled beyond the edge there is no width left to fit the text into.
  if (at.x >= right) return;
  ImGui::SetCursorScreenPos(at);
  const std::string shown = fit_text(text, right - at.x, ImGui::GetFontSize());
  ImGui::PushStyleColor(ImGuiCol_Text, colour);
  ImGui::TextUnformatted(shown.data(), shown.data() + shown.size());
  ImGui::PopStyleColor();
  show_whole_on_hover(shown, text);
}

void show_grid_cell(const RaciCellIndex& cells, const Id& party, const Id& activity, ImVec2 at,
                    RaciMatrixRequests& requests) {
  ImGui::SetCursorScreenPos(at);
  // Both ids are needed to tell the cells apart, since a party recurs in each row and an activity
  // in each column.
  push_id(party);
  push_id(activity);
  const auto cell = cells.cell(party, activity);
  // A left click asks for the letter that follows the present one, with an empty cell passed on as
  // no value. The cell below is still drawn with its old letter, as the request is applied after
  // the window ends.
  if (ImGui::InvisibleButton("cel", ImVec2(matrix_cell_width, cell_height)))
    requests.set_cell = RaciCellRequest{party, activity, next_raci_letter(cell)};
  // The invisible button reacts to the left button only, so the right one is tested on the item
  // separately.
  if (ImGui::IsItemClicked(ImGuiMouseButton_Right)) ImGui::OpenPopup("celmenu");
  if (cell && ImGui::IsItemHovered()) {
    const std::string_view tip = raci_cell_tooltip(*cell);
    ImGui::SetTooltip("%.*s", static_cast<int>(tip.size()), tip.data());
  }
  // The popup's identity depends on the id stack, so it must be begun while the same party and
  // activity are pushed as when it was opened.
  if (ImGui::BeginPopup("celmenu")) {
    show_raci_cell_menu(party, activity, requests.set_cell);
    ImGui::EndPopup();
  }
  ImGui::PopID();
  ImGui::PopID();
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const ImVec2 centre(at.x + matrix_cell_width / 2.0f, at.y + cell_height / 2.0f);
  if (cell) {
    draw_raci_letter(list, centre, *cell, imgui_colour(raci_letter_colour(cell->letter)));
  } else {
    const ImVec2 dot = ImGui::CalcTextSize("·");
    list.AddText(ImVec2(centre.x - dot.x / 2.0f, centre.y - dot.y / 2.0f),
                 ImGui::GetColorU32(ImGuiCol_TextDisabled), "·");
  }
}

// The striped grid: a header row of parties, then one row per activity with its cells and its problems.
// Only the rows and columns in sight are drawn; the rest is room to scroll.
void show_raci_matrix_grid(const Model& model, const RaciCellIndex& cells, const RaciMatrixGrid& grid,
                           RaciMatrixRequests& requests) {
  const RaciMatrixLists& lists = grid.lists;
  const std::vector<float>& lefts = grid.lefts;
  const float header_height = ImGui::GetTextLineHeight() + cell_gap * 2.0f;
  const float width = lefts.back() + problems_width;
  const float height = header_height + row_pitch * static_cast<float>(lists.activities.size());
  // The origin moves with scrolling while the clip rectangle stays put, so clip minus origin gives
  // the part in sight in the grid's own coordinates.
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const ImVec2 clip_min = list.GetClipRectMin(), clip_max = list.GetClipRectMax();

  // The columns whose right edge lies right of the clip's left and whose left edge lies left of its right.
  const auto party_lefts_end = lefts.begin() + static_cast<std::ptrdiff_t>(lists.parties.size());
  // Searches the right edges, which are the lefts from the second on. With lefts 108, 175 and 242
  // and the clip's left at 180, the first right edge beyond it is 242, so drawing starts at column
  // 1. Scrolled past the last party this gives the number of parties, and no column is drawn.
  const auto first_column = static_cast<std::size_t>(
      std::upper_bound(lefts.begin() + 1, lefts.end(), clip_min.x - origin.x) - (lefts.begin() + 1));
  // Searches the left edges of the parties only, without the problems column. With the same lefts
  // and the clip's right at 200, both 108 and 175 lie before it, so the end is 2. The maximum
  // keeps the end from falling before the first column.
  const auto end_column =
      std::max(first_column,
               static_cast<std::size_t>(
                   std::lower_bound(lefts.begin(), party_lefts_end, clip_max.x - origin.x) - lefts.begin()));

  for (std::size_t j = first_column; j < end_column; ++j)
    show_name_label(model, lists.parties[j], ImVec2(origin.x + lefts[j], origin.y + cell_gap),
                    lefts[j + 1] - lefts[j] - cell_gap, clip_max.x, true, requests);

  const float rows_top = origin.y + header_height;
  const auto rows = static_cast<std::ptrdiff_t>(lists.activities.size());
  // Rounding down at the top and up at the bottom keeps rows that are partly in sight. A clip from
  // 50 to 200 below the rows' top gives 50 / 24, so row 2, up to 200 / 24 rounded up, so 9: rows 2
  // to 8. The index is signed because the top is negative while the header is in sight; the clamp
  // then makes it 0.
  const auto first_row = std::clamp<std::ptrdiff_t>(
      static_cast<std::ptrdiff_t>(std::floor((clip_min.y - rows_top) / row_pitch)), 0, rows);
  const auto end_row = std::clamp<std::ptrdiff_t>(
      static_cast<std::ptrdiff_t>(std::ceil((clip_max.y - rows_top) / row_pitch)), 0, rows);
  const ImU32 stripe = ImGui::GetColorU32(ImGuiCol_TableRowBgAlt);
  const ImU32 problem = imgui_colour(raci_problem_colour);
  for (std::ptrdiff_t i = first_row; i < end_row; ++i) {
    const Id& activity = lists.activities[static_cast<std::size_t>(i)];
    const float top = rows_top + row_pitch * static_cast<float>(i);
    // Striped by the row's index in the whole list, so that a stripe stays with its activity while
    // scrolling.
    if (i % 2 == 1)
      list.AddRectFilled(ImVec2(origin.x, top), ImVec2(origin.x + width, top + row_pitch), stripe);
    const float text_top = top + (row_pitch - ImGui::GetTextLineHeight()) / 2.0f;
    show_name_label(model, activity, ImVec2(origin.x + cell_gap, text_top),
                    grid.names_width - cell_gap * 2.0f, clip_max.x, false, requests);
    // Centres the cell in the column without its gap: for lefts 108 and 175 it starts at (108 +
    // 175 - 4 - 32) / 2 = 123.5, and its middle, 139.5, is that of the range 108 to 171.
    for (std::size_t j = first_column; j < end_column; ++j)
      show_grid_cell(cells, lists.parties[j], activity,
                     ImVec2(origin.x + (lefts[j] + lefts[j + 1] - cell_gap - matrix_cell_width) / 2.0f,
                            top + cell_gap / 2.0f),
                     requests);
    // Worked out on each frame, but only for the rows in sight.
    const auto problems = raci_row_problems(cells, activity, grid.parties);
    if (!problems.empty())
      show_problems_label(raci_problems_text(problems), ImVec2(origin.x + lefts.back() + cell_gap, text_top),
                          clip_max.x, problem);
  }
  // Claims the full size of the grid from its origin. Rows and columns out of sight add no items,
  // so without this the scroll range would not cover them.
  ImGui::SetCursorScreenPos(origin);
  ImGui::Dummy(ImVec2(width, height));
}

void show_add_row(RaciMatrixWindow& window, RaciMatrixRequests& requests) {
  ImGui::SetNextItemWidth(field_width);
  ImGui::InputTextWithHint("##naam", "Naam", &window.new_name);
  // A blank name disables the three buttons that add an element, so an added element has a name
  // left after trimming. The export lies outside the disabled part and works without a name.
  ImGui::BeginDisabled(is_blank(window.new_name));
  ImGui::SameLine();
  if (ImGui::Button("+ Actor")) requests.add = ElementType::BusinessActor;
  ImGui::SameLine();
  if (ImGui::Button("+ Rol")) requests.add = ElementType::Role;
  ImGui::SameLine();
  if (ImGui::Button("+ Proces")) requests.add = ElementType::Process;
  ImGui::EndDisabled();
  ImGui::SameLine();
  if (ImGui::Button("Exporteer CSV…")) requests.export_csv = true;
}

void show_content(AppState& state, RaciMatrixWindow& window, const RaciMatrixGrid& grid,
                  RaciMatrixRequests& requests) {
  const RaciMatrixLists& lists = grid.lists;
  show_filter_row(window);
  show_legend();
  ImGui::Separator();
  const ImGuiStyle& style = ImGui::GetStyle();
  // The room kept free under the grid for the separator and the row of controls, with their
  // spacing.
  const float below = ImGui::GetFrameHeightWithSpacing() + style.ItemSpacing.y + 1.0f;
  if (!lists.parties.empty() && !lists.activities.empty()) {
    // With 400 available and 30 kept free the grid gets 370; in a very low window it stays at 80,
    // and the controls move below the window's edge.
    const float height = std::max(min_grid_height, ImGui::GetContentRegionAvail().y - below);
    if (ImGui::BeginChild("raci-matrix-rooster", ImVec2(0.0f, height), false,
                          ImGuiWindowFlags_HorizontalScrollbar))
      show_raci_matrix_grid(state.document.model, state.raci_cells.cells(), grid, requests);
    // Called whatever BeginChild returned, as the toolkit requires for child windows.
    ImGui::EndChild();
  } else {
    ImGui::TextWrapped("%s", empty_matrix_hint);
  }
  ImGui::Separator();
  show_add_row(window, requests);
}

void export_matrix(AppState& state, FileDialogs& dialogs, const RaciMatrixLists& lists) {
  const Model& model = state.document.model;
  // Contains just the activities and parties that the filters leave, in the order of the grid.
  const std::string text = raci_csv(model, lists.activities, lists.parties);
  // The model's name may hold a slash or other characters that would pick a folder or be refused.
  const std::string suggested = safe_file_name("RACI " + model.name) + ".csv";
  const auto chosen = dialogs.save_file(FileFilter{"CSV", {"csv"}}, suggested, std::nullopt);
  // A cancelled dialog leaves the status text as it was.
  if (!chosen) return;
  if (Status written = write_file_safely(*chosen, text); !written) {
    state.canvas.status = "Exporteren mislukt: " + written.error();
    return;
  }
  state.canvas.status = "RACI-matrix geëxporteerd.";
}

// The export writes the lists of this frame's grid, which the requests come from.
void apply_requests(AppState& state, FileDialogs& dialogs, const RaciMatrixRequests& requests) {
  if (requests.set_cell) apply_raci_cell_request(state, *requests.set_cell);
  if (requests.select) {
    state.canvas.selection = Selection::element(*requests.select);
    state.canvas.multi_selection.clear();
  }
  if (requests.add) {
    // The buttons that set this request are drawn only with an open window, so the window exists
    // here.
    RaciMatrixWindow& window = *state.raci_window;
    const Id added = add_element_from_str(state.document.model, *requests.add, unicode_trim(window.new_name));
    window.new_name.clear();
    note_document_change(state, records_change({added}, {}));
  }
  // The grid exists because the request comes from content drawn with it. It was built before the
  // changes above, so those do not alter which rows and columns are written.
  if (requests.export_csv) export_matrix(state, dialogs, state.raci_window->grid->lists);
}

}  // namespace

// The parties are filtered first, because the row filter takes the remaining ones along with the
// option for filled rows only. The search text is trimmed and put in lower case before it is
// compared.
RaciMatrixLists raci_matrix_lists(const Document& document, const RaciMatrixCache& cache,
                                  const RaciMatrixWindow& window) {
  RaciMatrixLists lists;
  lists.parties = cache.parties();
  filter_raci_matrix_parties(lists.parties, document, !window.hide_actors, !window.hide_roles);
  const std::string needle = unicode_lower(unicode_trim(window.search));
  lists.activities = filter_raci_matrix_rows(cache.activities(), document.model, needle,
                                             window.only_filled_rows, lists.parties, cache.cells());
  return lists;
}

void open_raci_matrix_window(AppState& state) {
  // A window that is already open keeps its search, filters and typed name.
  if (!state.raci_window) state.raci_window.emplace();
}

namespace {

// The grid of the window's lists and filters as they are now, worked out again only when they changed.
const RaciMatrixGrid& current_grid(AppState& state) {
  RaciMatrixWindow& window = *state.raci_window;
  const std::uint64_t generation = state.raci_cells.generation();
  const float font_size = ImGui::GetFontSize();
  // Each input of the grid must be compared here, or a change to it would leave an old grid on
  // screen. The font size counts because the column widths are measured from text.
  if (window.grid && window.grid->lists_generation == generation && window.grid->search == window.search &&
      window.grid->hide_actors == window.hide_actors && window.grid->hide_roles == window.hide_roles &&
      window.grid->only_filled_rows == window.only_filled_rows && window.grid->font_size == font_size)
    return *window.grid;
  // The values are given by position, so they must follow the order of the grid's fields; the last
  // four are filled in below.
  RaciMatrixGrid grid{generation,
                      window.search,
                      window.hide_actors,
                      window.hide_roles,
                      window.only_filled_rows,
                      font_size,
                      {},
                      {},
                      0.0f,
                      {}};
  // The lists come first: both the set of parties and the column measures are made from them.
  grid.lists = raci_matrix_lists(state.document, state.raci_cells, window);
  grid.parties = IdSet(grid.lists.parties.begin(), grid.lists.parties.end());
  measure_columns(state.document.model, grid);
  // Replaces the former grid, so a reference returned on an earlier frame must not be kept.
  window.grid = std::move(grid);
  return *window.grid;
}

}  // namespace

void show_raci_matrix_window(AppState& state, FileDialogs& dialogs) {
  if (!state.raci_window) return;
  // Must come before the grid is asked for, which compares the cache's generation with its own and
  // reads the cache's lists.
  state.raci_cells.refresh(state.document.model, state.revision.value());
  RaciMatrixRequests requests;
  ImGui::SetNextWindowSize(ImVec2(720.0f, 440.0f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_FirstUseEver, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowBgAlpha(1.0f);  // the canvas would otherwise show through the grid
  bool open = true;
  if (ImGui::Begin("RACI-matrix", &open)) {
    show_content(state, *state.raci_window, current_grid(state), requests);
  }
  // Called also when Begin returned false, as for a collapsed window; the requests are then empty.
  ImGui::End();
  apply_requests(state, dialogs, requests);
  // Closing discards the filters, the typed name and the grid along with the window, so it opens
  // with fresh ones next time.
  if (!open) state.raci_window.reset();
}

}  // namespace vel
