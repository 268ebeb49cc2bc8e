/*
 * Builds the groups of tools for a notation and draws them as an immediate-mode pane. show_palette
 * draws the mode labels, then hands each group to show_palette_group, which lays out its tools and
 * calls show_palette_tool for every one. The groups are rebuilt on each call, so the state that
 * lasts between frames is the caller's CanvasMode and bulk flag, plus what the toolkit keeps by
 * id. Clicks write those two directly; a drag leaves them alone and carries the tool's kind as a
 * payload instead.
 */
#include "panels/palette/tool_palettes.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstring>

#include "panels/gathered_lists.hpp"
#include "panels/palette/tool_icons.hpp"
#include "panels/pane_widgets.hpp"
#include "ui/painter/painter_imgui.hpp"

namespace vel {
namespace {

using R = RelationshipKind;

// A row is its icon with the offset above and below it: 3 + 20 + 3 = 26. Change the three together
// to keep the icon centred.
constexpr float row_height = 26;
constexpr float tile_side = 34;
// Taken off on each side of a tile, which leaves an icon of 34 - 2 * 4 = 26.
constexpr float tile_inset = 4;
constexpr float row_icon_side = 20;
constexpr float row_icon_offset = 3;
constexpr float label_gap = 6;
constexpr float label_size = 13;
constexpr float drag_icon_side = 28;
constexpr float drag_icon_offset = 8;
constexpr float highlight_radius = 4;

std::vector<PaletteTool> relationship_tools() {
  std::vector<PaletteTool> tools;
  for (R k : {R::Composition, R::Aggregation, R::Assignment, R::Realization, R::Serving, R::Access,
              R::Influence, R::Triggering, R::Flow, R::Specialization, R::Association})
    tools.emplace_back(mode::DrawRelationship{RelationshipType::of(k)});
  return chain_palette_tools(mode::AutoRelationship{}, std::move(tools));
}

std::vector<PaletteGroup> archimate_groups() {
  std::vector<PaletteGroup> groups{{"Relaties", relationship_tools()}};
  std::vector<ElementType> kinds(all_element_types().begin(), all_element_types().end());
  // Taken out before the split by layer, so palette_tools_of_layer is never handed a junction.
  std::erase(kinds, ElementType::Junction);
  for (int l = 0; l < layer_count; ++l) {
    // The cast needs the values of Layer to run from 0 to layer_count - 1 without gaps; their
    // order is also the order of the groups.
    const Layer layer = static_cast<Layer>(l);
    groups.push_back({std::string(layer_display_name(layer)), palette_tools_of_layer(kinds, layer)});
  }
  return groups;
}

// Wraps each kind in the given tool type, in the order listed. Kind is deduced from the braces, so
// one call takes kinds of a single enum; Tool has to be named by the caller.
template <class Tool, class Kind>
std::vector<PaletteTool> tools_of(std::initializer_list<Kind> kinds) {
  std::vector<PaletteTool> tools;
  for (Kind k : kinds) tools.emplace_back(Tool{k});
  return tools;
}

std::vector<PaletteGroup> bpmn_groups() {
  std::vector<PaletteGroup> groups{
      {"Verbindingen",
       tools_of<mode::DrawBpmnFlow>({BpmnFlowTool::SequenceFlow, BpmnFlowTool::MessageFlow,
                                     BpmnFlowTool::DataAssociation, BpmnFlowTool::Association})}};
  for (const auto& g : BPMN_KIND_GROUPS) {
    PaletteGroup group{std::string(g.title), {}};
    for (BpmnKind k : g.kinds) group.tools.emplace_back(mode::PlaceBpmnNode{k});
    groups.push_back(std::move(group));
  }
  return groups;
}

// The one test behind the hand cursor, the drag source, the bulk hint in the tooltip and the
// reaction to a double click, so these four stay in step.
bool is_placement_tool(const PaletteTool& tool) {
  return is_draggable_tool(tool);
}

// The drag payload of a placement tool: its kind, typed by the kind's name.
void set_tool_payload(const PaletteTool& tool) {
  // The branch is picked at compile time per tool type, and a type without a branch sets no
  // payload. The toolkit copies the bytes during the call, so the address need not outlive it.
  // Whoever accepts the payload must read it back as the same enum type.
  std::visit(
      [](const auto& t) {
        using T = std::decay_t<decltype(t)>;
        if constexpr (std::is_same_v<T, mode::PlaceElement>)
          ImGui::SetDragDropPayload(palette_payload_element, &t.type, sizeof t.type);
        else if constexpr (std::is_same_v<T, mode::PlaceBpmnNode>)
          ImGui::SetDragDropPayload(palette_payload_bpmn, &t.kind, sizeof t.kind);
        else if constexpr (std::is_same_v<T, mode::PlaceErdNode>)
          ImGui::SetDragDropPayload(palette_payload_erd, &t.kind, sizeof t.kind);
        else if constexpr (std::is_same_v<T, mode::PlaceOrgNode>)
          ImGui::SetDragDropPayload(palette_payload_org, &t.kind, sizeof t.kind);
        else if constexpr (std::is_same_v<T, mode::PlaceDmnNode>)
          ImGui::SetDragDropPayload(palette_payload_dmn, &t.kind, sizeof t.kind);
      },
      tool);
}

// The label leads the tooltip where the tool does not show it whole: on a tile, or on a row too narrow.
void show_tool_tooltip(const PaletteTool& tool, bool with_label) {
  const std::optional<std::string_view> meaning = archimate_meaning(tool);
  const bool placement = is_placement_tool(tool);
  // Leaves before BeginTooltip when there is nothing to say, as an empty tooltip box would show
  // otherwise.
  if (!with_label && !meaning && !placement) return;
  ImGui::BeginTooltip();
  if (with_label) ImGui::TextUnformatted(std::string(palette_tool_label(tool)).c_str());
  if (meaning) ImGui::Text("ArchiMate: %s", std::string(*meaning).c_str());
  if (placement) ImGui::TextUnformatted("Dubbelklik: bulkmodus, elke klik op het canvas maakt er een");
  ImGui::EndTooltip();
}

void show_palette_group(const PaletteGroup& group, CanvasMode& mode, bool& bulk, bool show_type_names) {
  // A collapsed group returns before anything is pushed, which keeps the pushes and pops below
  // balanced.
  if (!show_section_header(group.label, ImGuiTreeNodeFlags_DefaultOpen)) return;
  // Tool indices restart at 0 in each group and every tool's button has the same name, so the
  // label is what keeps ids of different groups apart. Labels within one palette must therefore
  // differ.
  ImGui::PushID(group.label.c_str());
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(3, 3));
  // The right edge in screen coordinates, read once while the cursor is still at the start of the
  // first line; further on the available width would depend on the tile's position.
  const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
  for (std::size_t i = 0; i < group.tools.size(); ++i) {
    ImGui::PushID(static_cast<int>(i));
    // Tiles wrap by trying the same line first and undoing it with NewLine when the tile would
    // cross the edge. With 150 pixels and steps of 34 + 3 = 37, the fourth tile starts at 111 and
    // ends at 145, so it stays; the fifth would end at 182 and starts a new line.
    if (!show_type_names && i > 0) {
      ImGui::SameLine();
      if (ImGui::GetCursorScreenPos().x + tile_side > right) ImGui::NewLine();
    }
    show_palette_tool(group.tools[i], mode, bulk, show_type_names);
    ImGui::PopID();
  }
  ImGui::PopStyleVar();
  ImGui::PopID();
}

void show_mode_label(const char* label, const char* tip, bool current, CanvasMode& mode, CanvasMode value) {
  // The explicit size keeps the selectable as wide as its text; by default it would fill the rest
  // of the row and leave no room for the label beside it.
  if (ImGui::Selectable(label, current, 0, ImGui::CalcTextSize(label))) mode = value;
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", tip);
}

}  // namespace

std::vector<PaletteGroup> palette_groups(Notation notation) {
  switch (notation) {
    case Notation::Bpmn:
      return bpmn_groups();
    case Notation::Erd:
      return {{"Relaties", tools_of<mode::DrawErdRelationship>({ErdRelationshipTool::OneToMany,
                                                                ErdRelationshipTool::OneToOne,
                                                                ErdRelationshipTool::ManyToMany})},
              {"Gegevens", tools_of<mode::PlaceErdNode>({ErdNodeKind::Database, ErdNodeKind::Table})}};
    case Notation::Organigram:
      return {
          {"Organisatie", tools_of<mode::PlaceOrgNode>({OrgNodeKind::Department, OrgNodeKind::JobFunction})},
          {"Lijnen", {mode::DrawOrgLink{}}}};
    case Notation::Dmn:
      return {
          {"Requirements", tools_of<mode::DrawDmnRequirement>(
                               {DmnRequirement::InformationRequirement, DmnRequirement::KnowledgeRequirement,
                                DmnRequirement::AuthorityRequirement, DmnRequirement::Association})},
          {"Beslissingen", tools_of<mode::PlaceDmnNode>({DmnKind::Decision, DmnKind::DecisionService})},
          {"Gegevens en kennis", tools_of<mode::PlaceDmnNode>({DmnKind::InputData, DmnKind::KnowledgeModel,
                                                               DmnKind::KnowledgeSource})},
          {"Overig", tools_of<mode::PlaceDmnNode>({DmnKind::Group, DmnKind::Annotation})}};
    case Notation::Raci:
      return {{"Verticaal: activiteiten",
               tools_of<mode::PlaceElement>({ElementType::Process, ElementType::Function})},
              {"Horizontaal: wie",
               tools_of<mode::PlaceElement>({ElementType::BusinessActor, ElementType::Role})}};
    case Notation::ArchiMate:
      break;
  }
  return archimate_groups();
}

// Handles input before painting: the click changes the mode first, so the highlight below already
// shows the new state in the same frame. The button's id is the same for every tool, so the caller
// must have pushed an id that is unique to this one.
void show_palette_tool(const PaletteTool& tool, CanvasMode& mode, bool& bulk, bool as_row) {
  // Read before the button moves the cursor; everything painted below is placed from this corner.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // The toolkit refuses a button without width: in a pane narrowed to nothing a row keeps a pixel, and the
  // pane clips what it draws.
  const ImVec2 size = as_row ? ImVec2(std::max(ImGui::GetContentRegionAvail().x, 1.0f), row_height)
                             : ImVec2(tile_side, tile_side);
  const bool placement = is_placement_tool(tool);
  // A click completes on release over the tool and never after a drag of it, so that dragging a tool onto
  // the canvas leaves the mode as it was.
  const bool clicked = ImGui::InvisibleButton("tool", size);
  const bool hovered = ImGui::IsItemHovered();
  if (clicked) {
    apply_tool_click(mode, bulk, tool);
    // The button answers on release, when the count of the last press is still kept. A double
    // click from Select runs as follows: the first release picks the tool, the second toggles back
    // to Select and then this call sets the tool again with bulk on. A quick third click counts 3,
    // so it only toggles, ending in Select with bulk off.
    if (placement && ImGui::GetIO().MouseClickedLastCount[0] == 2) apply_tool_double_click(mode, bulk, tool);
  }
  const std::string_view label = palette_tool_label(tool);
  const float label_left = at.x + row_icon_offset + row_icon_side + label_gap;
  // The label starts 3 + 20 + 6 = 29 pixels into the row and stops 6 before its end, so a row of
  // 200 leaves it 165. In a row of 1 pixel the width passed is -34.
  const std::string shown = as_row ? fit_text(label, at.x + size.x - label_gap - label_left, label_size) : "";
  if (hovered) {
    show_tool_tooltip(tool, !as_row || shown != label);
    if (placement) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  }
  // The flag suppresses the toolkit's own preview. The icon goes on the foreground list instead,
  // above the windows and not clipped by the pane, 8 pixels right of and below the pointer.
  if (placement && ImGui::BeginDragDropSource(ImGuiDragDropFlags_SourceNoPreviewTooltip)) {
    set_tool_payload(tool);
    // Without a valid pointer position there is nowhere to paint the icon; the payload is set
    // regardless.
    if (ImGui::IsMousePosValid()) {
      const ImVec2 p = ImGui::GetIO().MousePos;
      ImGuiPainter painter(*ImGui::GetForegroundDrawList(), *ImGui::GetFont());
      const Point corner{p.x + drag_icon_offset, p.y + drag_icon_offset};
      paint_tool_icon(tool, painter, rect_from_min_size(corner, drag_icon_side, drag_icon_side),
                      style_colour(ImGuiCol_Text), style_colour(ImGuiCol_WindowBg));
    }
    ImGui::EndDragDropSource();
  }

  // The same comparison as in apply_tool_click, so the tool shown as selected is the one a click
  // turns off.
  const bool selected = mode_of_tool(tool) == mode;
  ImGuiPainter painter(*ImGui::GetWindowDrawList(), *ImGui::GetFont());
  const Rect box{{at.x, at.y}, {at.x + size.x, at.y + size.y}};
  const Colour stroke_colour = style_colour(ImGuiCol_CheckMark);
  if (selected || hovered)
    painter.rect(box, CornerRadii::same(highlight_radius),
                 style_colour(selected ? ImGuiCol_Header : ImGuiCol_HeaderHovered), {},
                 StrokePlacement::Inside);
  // Painted after the fill, so the outline that marks bulk mode lies on top of it.
  if (selected && bulk)
    painter.rect(box, CornerRadii::same(highlight_radius), transparent, {2, stroke_colour},
                 StrokePlacement::Inside);
  const Colour foreground = selected ? stroke_colour : style_colour(ImGuiCol_Text);
  const Colour background = style_colour(ImGuiCol_WindowBg);
  if (!as_row) {
    paint_tool_icon(
        tool, painter,
        {{box.min.x + tile_inset, box.min.y + tile_inset}, {box.max.x - tile_inset, box.max.y - tile_inset}},
        foreground, background);
    return;
  }
  const Point icon{box.min.x + row_icon_offset, box.min.y + row_icon_offset};
  paint_tool_icon(tool, painter, rect_from_min_size(icon, row_icon_side, row_icon_side), foreground,
                  background);
  const LaidOutText text = painter.layout_text(shown, label_size, no_wrap, foreground, TextAlign::Left);
  // Centres the text on the row's height: a text 16 high starts (26 - 16) / 2 = 5 pixels below the
  // top.
  paint_text(painter, {label_left, box.min.y + (row_height - text.size.y) / 2}, text);
}

void apply_tool_click(CanvasMode& mode, bool& bulk, const PaletteTool& tool) {
  const CanvasMode own = mode_of_tool(tool);
  mode = mode == own ? CanvasMode{mode::Select{}} : own;
  bulk = false;
}

// Sets the tool without toggling, because apply_tool_click has just run for the same release and
// may have put the mode back to Select. The result is the same whatever the mode was before.
void apply_tool_double_click(CanvasMode& mode, bool& bulk, const PaletteTool& tool) {
  mode = mode_of_tool(tool);
  bulk = true;
}

// The answer is true only in the frame in which the button is clicked, and false for every
// notation other than Organigram. A RACI palette has no mode labels, so there a click on the
// current tool is the way back to Select.
bool show_palette(Notation notation, CanvasMode& mode, bool& bulk, bool show_type_names) {
  bool arrange = false;
  if (notation == Notation::Raci) {
    // Disabled text does not wrap by itself; position 0 wraps it at the edge of the window.
    ImGui::PushTextWrapPos(0);
    ImGui::TextDisabled(
        "Sleep uit de Repository of hieronder naar de matrix: processen komen links onder elkaar, actoren en "
        "rollen bovenin.");
    ImGui::PopTextWrapPos();
  } else {
    const bool org = notation == Notation::Organigram;
    show_mode_label("Selecteren",
                    org ? "Klik om te selecteren, sleep een afdeling op een andere om hem eronder te hangen"
                        : "Klik om te selecteren, sleep over het canvas voor een selectierechthoek",
                    std::holds_alternative<mode::Select>(mode), mode, mode::Select{});
    ImGui::SameLine();
    show_mode_label("Slepen", "Sleep om het canvas te verschuiven", std::holds_alternative<mode::Pan>(mode),
                    mode, mode::Pan{});
    if (org) {
      arrange = ImGui::Button("Ordenen");
      if (ImGui::IsItemHovered()) ImGui::SetTooltip("Zet het organigram netjes als boom neer");
    }
  }
  ImGui::Dummy(ImVec2(0, 4));
  // The child takes the space left in the pane and scrolls on its own, so the labels above stay in
  // view.
  if (ImGui::BeginChild("palet")) {
    for (const auto& group : palette_groups(notation)) show_palette_group(group, mode, bulk, show_type_names);
    if (notation == Notation::Erd) {
      ImGui::Dummy(ImVec2(0, 6));
      ImGui::PushTextWrapPos(0);
      ImGui::TextDisabled(
          "Zet tabellen in een database. Kolommen en kardinaliteit pas je aan in Eigenschappen.");
      ImGui::PopTextWrapPos();
    }
  }
  // Stands outside the condition because the toolkit requires EndChild even when BeginChild
  // answers false.
  ImGui::EndChild();
  return arrange;
}

}  // namespace vel
