/*
 * Draws the repository list with Dear ImGui and turns clicks on it into a selection. Drawing reads
 * the canvas state as const and records the frame's click, impact request and open groups in a
 * RepositoryPaneOutcome. The pane hands one RowContext down through the groups to the rows, which
 * write into that outcome through it. Changing the state is a separate step:
 * apply_repository_click takes such a click, the anchor kept between clicks and the ids in the
 * order they are listed.
 */
#include "panels/repository/repository_pane.hpp"

#include <imgui.h>

#include <algorithm>

#include "canvas/clipboard/edit_selection.hpp"
#include "canvas/placement/canvas_drops.hpp"
#include "canvas/popups/impact_menu_item.hpp"
#include "panels/drag_label.hpp"
#include "panels/pane_widgets.hpp"

namespace vel {
namespace {

constexpr float repository_row_symbol_side = 16;
constexpr float slant = 0.2f;  // of the text height, leaning right at the top

bool contains(std::span<const Id> ids, const Id& id) {
  return std::ranges::find(ids, id) != ids.end();
}

// The values fill RepositoryModifiers by position, so their order must stay that of its fields.
// Without the Mac behaviours Ctrl sets both `ctrl` and `command`.
RepositoryModifiers current_modifiers() {
  const ImGuiIO& io = ImGui::GetIO();
  const bool mac = io.ConfigMacOSXBehaviors;
  return {io.KeyAlt, io.KeyCtrl, io.KeyShift, mac && io.KeySuper, mac ? io.KeySuper : io.KeyCtrl};
}

// Text leaning to the right: the atlas holds no slanted face, so the glyphs' corners are sheared.
void add_slanted_text(ImDrawList& list, ImVec2 at, ImU32 colour, std::string_view text) {
  // An index, not a pointer, because AddText may reallocate the buffer; only the vertices added
  // from here on are sheared.
  const int first = list.VtxBuffer.Size;
  list.AddText(at, colour, text.data(), text.data() + text.size());
  const float baseline = at.y + ImGui::GetFontSize();
  for (int i = first; i < list.VtxBuffer.Size; ++i) {
    ImVec2& p = list.VtxBuffer[i].pos;
    // The shift grows with the height above the bottom of the text: at font size 15 a corner at
    // the top moves 3 to the right, one at the bottom stays.
    p.x += (baseline - p.y) * slant;
  }
}

struct RowContext {
  const Document& document;
  const IdSet* shown;
  const CanvasState& canvas;
  std::size_t selected_count;
  RepositoryPaneOutcome& out;
  float height;
};

// The selected elements: the multi-selection and the selected element, each once.
std::size_t count_selected_elements(const CanvasState& canvas) {
  const Selection& s = canvas.selection;
  // With A and B in the multi-selection, a selected B leaves the count at 2 and a selected C makes
  // it 3.
  const bool one_more = s.kind == Selection::Kind::Element && !canvas.multi_selection.contains(s.id);
  return canvas.multi_selection.size() + (one_more ? 1 : 0);
}

// The Selectable spans the whole row, and the symbol and name are painted over it afterwards. The
// hover, drag and context menu calls refer to the last item, so they must come before the symbol
// is shown.
void show_repository_row(const RowContext& c, const Element& element) {
  const bool in_view = c.shown && c.shown->contains(element.id);
  const bool selected =
      c.canvas.selection.is_element(element.id) || c.canvas.multi_selection.contains(element.id);
  // Every row uses the same widget label, so the element's id is what keeps the rows apart for
  // ImGui.
  push_id(element.id);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // The room is the content's width, left of a scrollbar; the entry's own rectangle reaches half the item
  // spacing past it.
  const float width = ImGui::GetContentRegionAvail().x;
  const bool clicked = ImGui::Selectable("##element-sleep", selected, 0, ImVec2(width, c.height));
  if (clicked && !c.out.click) c.out.click = RepositoryClick{in_view, element.id, current_modifiers()};
  const float text_left = repository_row_symbol_side + ImGui::GetStyle().ItemSpacing.x;
  const std::string shown_name = fit_text(element.name, width - text_left, ImGui::GetFontSize());
  if (ImGui::IsItemHovered() && !ImGui::GetDragDropPayload())
    show_whole_with_note_on_hover(shown_name, element.name, repository_row_tooltip(in_view, element));
  if (ImGui::BeginDragDropSource(ImGuiDragDropFlags_SourceNoPreviewTooltip)) {
    // Dragging a row outside the selection takes that element alone, even while others are
    // selected.
    const bool whole_selection = selected && c.selected_count > 1;
    const std::vector<Id> dragged =
        whole_selection ? selected_element_ids(c.canvas) : std::vector<Id>{element.id};
    // ImGui copies the bytes, so the vector may end with this block. The condition keeps the
    // payload of the drag's first frame for the rest of the drag.
    ImGui::SetDragDropPayload(repository_payload_elements, dragged.data(), dragged.size() * sizeof(Id),
                              ImGuiCond_Once);
    paint_drag_label(repository_drag_text(element, selected, c.selected_count));
    ImGui::EndDragDropSource();
  }
  if (ImGui::BeginPopupContextItem("menu")) {
    impact_analysis_menu_item(c.out.impact_request, element.id);
    ImGui::EndPopup();
  }

  ImDrawList& list = *ImGui::GetWindowDrawList();
  const float symbol_top = at.y + (c.height - repository_row_symbol_side) / 2;
  ImGui::SetCursorScreenPos(ImVec2(at.x, symbol_top));
  show_element_symbol(element.kind);
  const ImVec2 text_at(at.x + text_left, at.y + (c.height - ImGui::GetFontSize()) / 2);
  if (in_view)
    list.AddText(text_at, ImGui::GetColorU32(ImGuiCol_Text), shown_name.data(),
                 shown_name.data() + shown_name.size());
  else
    add_slanted_text(list, text_at, ImGui::GetColorU32(ImGuiCol_TextDisabled), shown_name);
  // The next row starts one height plus one spacing lower, the same step the clipper was given;
  // another step would put the rows out of line with the scroll range.
  ImGui::SetCursorScreenPos(ImVec2(at.x, at.y + c.height + ImGui::GetStyle().ItemSpacing.y));
  ImGui::PopID();
}

// The rows of one open group; those out of sight only take their space, and are not asked for past the last
// one in sight.
void show_repository_list(const RowContext& c, const ElementLists& lists, Layer layer, std::size_t count) {
  const std::vector<Element>& elements = c.document.model.elements;
  ImGuiListClipper clipper;
  clipper.Begin(static_cast<int>(count), c.height + ImGui::GetStyle().ItemSpacing.y);
  while (clipper.Step()) {
    const std::span<const std::uint32_t> rows =
        lists.repository_rows(layer, static_cast<std::size_t>(clipper.DisplayEnd));
    for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
      const auto row = static_cast<std::size_t>(i);
      // A row the lists did not return gets a position that fails the bounds test below, so it
      // ends up as an empty row too.
      const std::uint32_t position = row < rows.size() ? rows[row] : UINT32_MAX;
      if (position < elements.size()) {
        show_repository_row(c, elements[position]);
      } else {
        // Takes the row's height so the rows below keep their places.
        ImGui::Dummy(ImVec2(0, c.height));
      }
    }
  }
  clipper.End();
}

void show_repository_tab(const RowContext& c, const ElementLists& lists) {
  for (std::size_t group = 0; group < repository_group_count; ++group) {
    const auto layer = static_cast<Layer>(group);
    const std::size_t count = lists.repository_row_count(layer);
    // An empty group gets no header and stays marked as closed in the outcome.
    if (count == 0) continue;
    const std::string header = std::string(layer_display_name(layer)) + " (" + std::to_string(count) + ")";
    c.out.open[group] = show_section_header(header, ImGuiTreeNodeFlags_DefaultOpen);
    if (c.out.open[group]) show_repository_list(c, lists, layer, count);
  }
  ImGui::TextDisabled("%zu relaties", c.document.model.relationships.size());
}

}  // namespace

// More than one id goes into multi_selection with the single selection cleared; one or none goes
// into selection with multi_selection cleared.
void apply_repository_click(CanvasState& state, std::optional<Id>& anchor, const RepositoryClick& click,
                            std::span<const Id> displayed_order) {
  const bool toggle = click.modifiers.ctrl || click.modifiers.command;
  const auto position = [&](const Id& id) { return std::ranges::find(displayed_order, id); };
  // An anchor that is no longer listed does not count: a Shift click then acts as one without
  // Shift and sets a new anchor.
  const bool anchor_counts = anchor && position(*anchor) != displayed_order.end();
  std::vector<Id> ids = toggle ? selected_element_ids(state) : std::vector<Id>{};
  // With rows A B C D and anchor B, Shift on D selects B C D. The anchor stays at B, so Shift on A
  // next selects A B.
  if (anchor_counts && click.modifiers.shift && position(click.element) != displayed_order.end()) {
    auto from = position(*anchor), to = position(click.element);
    if (to < from) std::swap(from, to);
    // The ids are moved out and copied back, so the loop can test against the earlier selection
    // while it appends; no id is added twice.
    const IndexedIds selected(std::move(ids));
    ids = selected.ids();
    ids.reserve(ids.size() + static_cast<std::size_t>(to - from) + 1);
    for (auto it = from; it <= to; ++it)
      if (!selected.contains(*it)) ids.push_back(*it);
  } else {
    if (!toggle) {
      ids = {click.element};
    } else if (contains(ids, click.element)) {
      std::erase(ids, click.element);
    } else {
      ids.push_back(click.element);
    }
    // The anchor moves even when the click took the element out of the selection.
    anchor = click.element;
  }
  state.canvas_mode = mode::Select{};
  if (ids.size() > 1) {
    state.selection = Selection::none();
    state.multi_selection = std::move(ids);
    return;
  }
  state.multi_selection.clear();
  state.selection = ids.empty() ? Selection::none() : Selection::element(ids.front());
  // The comparison matters after a toggle: with A and B selected, Ctrl on B leaves A, which was
  // not clicked and so is not armed.
  if (ids.size() == 1 && ids.front() == click.element && !click.in_view)
    state.canvas_mode = mode::PlaceExisting{click.element};
}

std::string repository_row_tooltip(bool in_view, const Element& element) {
  const std::string name(element_type_display_name(element.kind));
  return in_view ? name : name + " (niet in deze view: sleep naar het canvas)";
}

std::string repository_drag_text(const Element& element, bool selected, std::size_t selected_count) {
  // The same condition as for the dragged ids, so the label agrees with what is dragged.
  if (selected && selected_count > 1) return std::to_string(selected_count) + " elementen";
  return element.name;
}

RepositoryPaneOutcome show_repository_pane(const Document& document, const IdSet* shown,
                                           const CanvasState& canvas, const ElementLists& lists,
                                           bool filtering) {
  RepositoryPaneOutcome out;
  show_strong_fitted_label(document.model.name);
  if (filtering) ImGui::TextDisabled("Gefilterd: %zu gevonden", lists.repository_filter_count());
  // The context refers to `out`, so what the rows record is in the returned value.
  const RowContext context{
      document, shown, canvas, count_selected_elements(canvas), out, ImGui::GetFrameHeight()};
  if (ImGui::BeginChild("repository-lijst")) show_repository_tab(context, lists);
  // ImGui requires EndChild whatever BeginChild returned.
  ImGui::EndChild();
  return out;
}

}  // namespace vel
