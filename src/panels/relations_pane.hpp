#pragma once

#include "canvas/canvas_state.hpp"
#include "model/records.hpp"
#include "panels/gathered_lists.hpp"
#include "ui/painter_colour.hpp"

namespace vel {

// The Relations pane: with one element selected, its header and one row per relationship that has it at an
// end, in model order; a click on a row selects that relationship. Otherwise a hint.
void show_relations_tab(const Document& document, CanvasState& canvas);

// One row: a sample of the relationship's line (its target end right for an outgoing, left for an incoming
// relationship), the other end's symbol and "{kind} naar {name}" or "{kind} van {name}"; answers a click.
bool show_relation_row(const RelationRow& row, Colour line, Colour background);

}  // namespace vel
