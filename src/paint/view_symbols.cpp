/*
 * Draws two line icons through a SymbolFrame, with positions given as fractions between 0 and 1.
 */
#include "paint/view_symbols.hpp"

#include "paint/symbol_frame.hpp"

namespace vel {

void paint_view_reference_icon(Painter& painter, const Rect& rect, Colour colour) {
  const SymbolFrame f(painter, rect, colour);
  f.rect_outline(f.at(0.04f, 0.28f), f.at(0.96f, 0.86f), 0.08f);
  f.rect_outline(f.at(0.13f, 0.37f), f.at(0.68f, 0.77f), 0.12f);
  f.circle(f.at(0.82f, 0.45f), 0.06f);
  f.circle(f.at(0.82f, 0.66f), 0.06f);
  // The V's tip at 0.26 stops just above the case, whose top edge is at 0.28.
  f.polyline(f.points({{0.3f, 0.04f}, {0.5f, 0.26f}, {0.7f, 0.04f}}));
  f.line(f.at(0.2f, 0.86f), f.at(0.14f, 0.97f));
  f.line(f.at(0.8f, 0.86f), f.at(0.86f, 0.97f));
}

void paint_folder_icon(Painter& painter, const Rect& rect, Colour colour, bool open) {
  const SymbolFrame f(painter, rect, colour);
  f.polygon(
      f.points({{0.06f, 0.2f}, {0.4f, 0.2f}, {0.5f, 0.32f}, {0.94f, 0.32f}, {0.94f, 0.84f}, {0.06f, 0.84f}}));
  // At 0.46 the line lies below the card's stepped top, which ends at 0.32.
  if (open) f.line(f.at(0.06f, 0.46f), f.at(0.94f, 0.46f));
}

}  // namespace vel
