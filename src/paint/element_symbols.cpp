/*
 * Draws the pictogram of each element kind from lines, outlines and dots placed by fractions of a
 * common frame. paint_element_icon builds one SymbolFrame from the painter, rectangle and colour,
 * and a switch picks the drawing; shapes shared by several kinds sit in helpers that take the
 * frame. Curves are first turned into point lists by ellipse_points and wave_edge_points, which
 * keep no state, and are then drawn as polylines or joined with straight corners into one polygon.
 * Y grows downwards, so increasing angles turn clockwise on the screen.
 */
#include "paint/element_symbols.hpp"

#include <cmath>
#include <numbers>

#include "paint/symbol_frame.hpp"

namespace vel {

namespace {

// The arcs are specified in degrees, while std::cos and std::sin take radians.
constexpr float radians_per_degree = std::numbers::pi_v<float> / 180;

// Arcs of the symbols are 16 steps with both ends.
std::vector<Point> symbol_arc(const SymbolFrame& f, Point centre, float rx_of_n, float ry_of_n, float from,
                              float to) {
  // Sixteen steps with both ends included give 17 points. The end angles are hit exactly, so an
  // arc can continue from a straight corner without a gap.
  return ellipse_points(centre, rx_of_n * f.n, ry_of_n * f.n, from, to, 16, 0, 16);
}

// Appends in the order of the calls, which is the order in which the outline is walked. Nothing is
// dropped, so a point that ends one piece and starts the next stands in the list twice.
void concat(std::vector<Point>& out, const std::vector<Point>& more) {
  out.insert(out.end(), more.begin(), more.end());
}

// Dashes of 0.12N with gaps of 0.08N.
void dashed(const SymbolFrame& f, const std::vector<Point>& pts) {
  paint_dashed_polyline(f.painter, pts, 0.12f * f.n, 0.08f * f.n, f.stroke);
}

// Lines from the centre at 0, 45, ..., 315 degrees, between the two distances (multiples of N).
void spokes(const SymbolFrame& f, Point c, float from_of_n, float to_of_n) {
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 45 * radians_per_degree;
    // A unit vector, so the two distances are measured from the centre whatever the angle; a first
    // distance of 0 makes the lines meet there.
    const Point d{std::cos(a), std::sin(a)};
    f.line(c + d * (from_of_n * f.n), c + d * (to_of_n * f.n));
  }
}

void interface_symbol(const SymbolFrame& f) {
  f.circle(f.at(0.68f, 0.5f), 0.2f);
  // The line stops where the circle begins: 0.68 - 0.2 = 0.48.
  f.line(f.at(0.05f, 0.5f), f.at(0.48f, 0.5f));
}

void object_symbol(const SymbolFrame& f) {
  f.rect_outline(f.at(0.05f, 0.2f), f.at(0.95f, 0.8f));
  f.line(f.at(0.05f, 0.38f), f.at(0.95f, 0.38f));
}

void role_symbol(const SymbolFrame& f) {
  f.line(f.at(0.25f, 0.25f), f.at(0.8f, 0.25f));
  f.line(f.at(0.25f, 0.75f), f.at(0.8f, 0.75f));
  f.ellipse(f.at(0.8f, 0.5f), 0.12f, 0.25f);
  // From 90 to 270 degrees the arc runs from the bottom over the left side to the top, so only the
  // outer half of the left end is drawn. Its ends, (0.25, 0.75) and (0.25, 0.25), are where the
  // two long lines start.
  f.polyline(symbol_arc(f, f.at(0.25f, 0.5f), 0.12f, 0.25f, 90, 270));
}

void goal_symbol(const SymbolFrame& f) {
  // Both rings and the dot share this centre. The Outcome arrow starts from the same fractions, so
  // the two places must be changed together.
  const Point c = f.at(0.45f, 0.55f);
  f.circle(c, 0.4f);
  f.circle(c, 0.24f);
  f.filled_dot(c, 0.08f);
}

}  // namespace

std::vector<Point> ellipse_points(Point centre, float rx, float ry, float start_degrees, float end_degrees,
                                  int steps, int first, int last) {
  std::vector<Point> out;
  // Both bounds are included, and a first above last gives an empty list. For a closed polygon
  // last must be steps - 1: with 0 to 360 degrees in 6 steps, i = 0..5 gives 0, 60, ..., 300, and
  // i = 6 would repeat the first corner. Steps must not be zero, as it is the divisor.
  for (int i = first; i <= last; ++i) {
    const float a =
        (start_degrees + static_cast<float>(i) * (end_degrees - start_degrees) / static_cast<float>(steps)) *
        radians_per_degree;
    out.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
  }
  return out;
}

std::vector<Point> wave_edge_points(const Rect& rect, int first, int last) {
  std::vector<Point> out;
  for (int i = first; i <= last; ++i) {
    const float t = static_cast<float>(i) / 10;
    // The edge runs from right to left, so that it can continue an outline that has just come down
    // the right side. At i = 0 the point is at 0.95 of the width, at i = 5 at 0.5, at i = 10 at
    // 0.05.
    const float a = 0.95f - 0.9f * t;
    // The wave swings 0.1 of the height around 0.75 and is back at 0.75 at both ends. At i = 2 it
    // is at about 0.845, below the middle line, and at i = 7 at about 0.655, above it.
    const float b = 0.75f + 0.1f * std::sin(2 * std::numbers::pi_v<float> * t);
    out.push_back({rect.min.x + a * rect.width(), rect.min.y + b * rect.height()});
  }
  return out;
}

void paint_element_icon(Painter& painter, ElementType kind, const Rect& rect, Colour colour) {
  const SymbolFrame f(painter, rect, colour);
  // There is no default branch, so a kind without a case of its own would draw nothing.
  switch (kind) {
    case ElementType::Resource:
      f.rect_outline(f.at(0.05f, 0.25f), f.at(0.85f, 0.75f), 0.08f);
      f.rect_outline(f.at(0.85f, 0.4f), f.at(0.95f, 0.6f));
      for (float x : {0.25f, 0.45f, 0.65f}) f.line(f.at(x, 0.35f), f.at(x, 0.65f));
      break;
    case ElementType::Capability:
      // The positions are the top-left corners of six squares with sides of 0.3N. Their spacing is
      // also 0.3, so neighbours share an edge: rows of one, two and three squares form a staircase
      // rising to the right.
      for (Point c : {Point{0.65f, 0.05f},
                      {0.35f, 0.35f},
                      {0.65f, 0.35f},
                      {0.05f, 0.65f},
                      {0.35f, 0.65f},
                      {0.65f, 0.65f}}) {
        const Point p = f.at(c.x, c.y);
        f.rect_outline(p, {p.x + 0.3f * f.n, p.y + 0.3f * f.n});
      }
      break;
    case ElementType::ValueStream:
      f.polygon(f.points(
          {{0.05f, 0.25f}, {0.7f, 0.25f}, {0.95f, 0.5f}, {0.7f, 0.75f}, {0.05f, 0.75f}, {0.3f, 0.5f}}));
      break;
    case ElementType::CourseOfAction:
      goal_symbol(f);
      // The line ends about 0.21N from the centre of the rings, just within the inner ring of
      // 0.24N.
      f.line(f.at(0.05f, 0.95f), f.at(0.3f, 0.7f));
      break;
    case ElementType::Process:
      f.polygon(f.points({{0.05f, 0.35f},
                          {0.6f, 0.35f},
                          {0.6f, 0.15f},
                          {0.95f, 0.5f},
                          {0.6f, 0.85f},
                          {0.6f, 0.65f},
                          {0.05f, 0.65f}}));
      break;
    case ElementType::Function:
      f.polygon(
          f.points({{0.2f, 0.3f}, {0.5f, 0.08f}, {0.8f, 0.3f}, {0.8f, 0.92f}, {0.5f, 0.72f}, {0.2f, 0.92f}}));
      break;
    case ElementType::Event: {
      auto outline = f.points({{0.08f, 0.25f}, {0.7f, 0.25f}});
      // The arc goes from the top (0.7, 0.25) over the right side (0.92, 0.5) to the bottom (0.7,
      // 0.75), the same points as the corners before and after it. The last point of the outline,
      // (0.25, 0.5), makes the notch on the left.
      concat(outline, symbol_arc(f, f.at(0.7f, 0.5f), 0.22f, 0.25f, -90, 90));
      concat(outline, f.points({{0.7f, 0.75f}, {0.08f, 0.75f}, {0.25f, 0.5f}}));
      f.polygon(outline);
      break;
    }
    case ElementType::Service:
      f.rect_outline(f.at(0.05f, 0.25f), f.at(0.95f, 0.75f), 0.25f);
      break;
    case ElementType::Role:
    case ElementType::Stakeholder:
      role_symbol(f);
      break;
    case ElementType::Collaboration:
      f.circle(f.at(0.38f, 0.5f), 0.26f);
      f.circle(f.at(0.62f, 0.5f), 0.26f);
      break;
    case ElementType::Path:
      // Only the shaft is dashed. It stops 0.1 short of each arrow tip, and the heads are solid
      // lines.
      dashed(f, f.points({{0.15f, 0.5f}, {0.85f, 0.5f}}));
      f.polyline(f.points({{0.25f, 0.3f}, {0.05f, 0.5f}, {0.25f, 0.7f}}));
      f.polyline(f.points({{0.75f, 0.3f}, {0.95f, 0.5f}, {0.75f, 0.7f}}));
      break;
    case ElementType::Grouping:
      // The first corner is repeated at the end, so the dashes also run along the left side back
      // to the start.
      dashed(f, f.points({{0.05f, 0.3f}, {0.95f, 0.3f}, {0.95f, 0.9f}, {0.05f, 0.9f}, {0.05f, 0.3f}}));
      f.rect_outline(f.at(0.05f, 0.1f), f.at(0.5f, 0.3f));
      break;
    case ElementType::Location:
      f.circle(f.at(0.5f, 0.35f), 0.22f);
      // The sides start about 0.224N from the centre of the circle, whose radius is 0.22N, so they
      // seem to grow out of it and meet in the point at the bottom.
      f.polyline(f.points({{0.3f, 0.45f}, {0.5f, 0.95f}, {0.7f, 0.45f}}));
      break;
    case ElementType::BusinessActor:
      f.circle(f.at(0.5f, 0.18f), 0.14f);
      f.line(f.at(0.5f, 0.32f), f.at(0.5f, 0.68f));
      f.line(f.at(0.22f, 0.45f), f.at(0.78f, 0.45f));
      f.polyline(f.points({{0.25f, 0.95f}, {0.5f, 0.68f}, {0.75f, 0.95f}}));
      break;
    case ElementType::BusinessInterface:
    case ElementType::ApplicationInterface:
    case ElementType::TechnologyInterface:
      interface_symbol(f);
      break;
    case ElementType::BusinessObject:
    case ElementType::DataObject:
      object_symbol(f);
      break;
    case ElementType::Product:
      f.rect_outline(f.at(0.05f, 0.2f), f.at(0.95f, 0.8f));
      f.polyline(f.points({{0.05f, 0.38f}, {0.5f, 0.38f}, {0.5f, 0.2f}}));
      break;
    case ElementType::ApplicationComponent:
      f.rect_outline(f.at(0.25f, 0.1f), f.at(0.95f, 0.9f));
      f.rect_outline(f.at(0.08f, 0.25f), f.at(0.42f, 0.4f));
      f.rect_outline(f.at(0.08f, 0.6f), f.at(0.42f, 0.75f));
      break;
    case ElementType::Node:
      f.rect_outline(f.at(0.05f, 0.3f), f.at(0.75f, 0.95f));
      // The polyline goes round the top and right faces and ends on the front face's lower right
      // corner. The one edge it leaves out, between those two faces, is the separate line that
      // follows.
      f.polyline(f.points({{0.05f, 0.3f}, {0.25f, 0.1f}, {0.95f, 0.1f}, {0.95f, 0.75f}, {0.75f, 0.95f}}));
      f.line(f.at(0.75f, 0.3f), f.at(0.95f, 0.1f));
      break;
    case ElementType::Device:
      f.rect_outline(f.at(0.1f, 0.1f), f.at(0.9f, 0.65f), 0.08f);
      f.polygon(f.points({{0.3f, 0.65f}, {0.7f, 0.65f}, {0.9f, 0.92f}, {0.1f, 0.92f}}));
      break;
    case ElementType::SystemSoftware:
      f.circle(f.at(0.45f, 0.55f), 0.35f);
      // Part of a second circle of the same radius, shifted 0.15 to the right and up. The full
      // circles would cross at about -153 and 63 degrees, so an arc from -110 to 20 stops short of
      // the first circle at both ends.
      f.polyline(symbol_arc(f, f.at(0.6f, 0.4f), 0.35f, 0.35f, -110, 20));
      break;
    case ElementType::CommunicationNetwork:
      f.polyline(f.points({{0.2f, 0.75f}, {0.35f, 0.25f}, {0.95f, 0.25f}}));
      f.polyline(f.points({{0.05f, 0.75f}, {0.65f, 0.75f}, {0.8f, 0.25f}}));
      for (Point c : {Point{0.2f, 0.75f}, {0.35f, 0.25f}, {0.65f, 0.75f}, {0.8f, 0.25f}}) {
        f.filled_dot(f.at(c.x, c.y), 0.07f);
      }
      break;
    case ElementType::DistributionNetwork:
      f.line(f.at(0.1f, 0.4f), f.at(0.9f, 0.4f));
      f.line(f.at(0.1f, 0.6f), f.at(0.9f, 0.6f));
      f.polyline(f.points({{0.25f, 0.2f}, {0.05f, 0.5f}, {0.25f, 0.8f}}));
      f.polyline(f.points({{0.75f, 0.2f}, {0.95f, 0.5f}, {0.75f, 0.8f}}));
      break;
    case ElementType::Equipment:
      f.circle(f.at(0.5f, 0.5f), 0.2f);
      // The spokes begin at 0.28N, which leaves a gap around the circle of 0.2N.
      spokes(f, f.at(0.5f, 0.5f), 0.28f, 0.42f);
      break;
    case ElementType::Facility:
      f.polygon(f.points({{0.05f, 0.95f},
                          {0.05f, 0.1f},
                          {0.2f, 0.1f},
                          {0.2f, 0.55f},
                          {0.45f, 0.35f},
                          {0.45f, 0.55f},
                          {0.7f, 0.35f},
                          {0.7f, 0.55f},
                          {0.95f, 0.35f},
                          {0.95f, 0.95f}}));
      break;
    case ElementType::Artifact:
      f.polygon(f.points({{0.15f, 0.05f}, {0.6f, 0.05f}, {0.85f, 0.3f}, {0.85f, 0.95f}, {0.15f, 0.95f}}));
      f.polyline(f.points({{0.6f, 0.05f}, {0.6f, 0.3f}, {0.85f, 0.3f}}));
      break;
    case ElementType::Material:
      // A hexagon: six steps of 60 degrees, without the seventh point that would equal the first.
      // symbol_arc cannot be used here because its step count is fixed at 16.
      f.polygon(ellipse_points(f.at(0.5f, 0.5f), 0.45f * f.n, 0.45f * f.n, 0, 360, 6, 0, 5));
      break;
    case ElementType::Driver:
      f.circle(f.at(0.5f, 0.5f), 0.3f);
      // These spokes start in the centre and run through the circle of 0.3N, ending 0.15N outside
      // it.
      spokes(f, f.at(0.5f, 0.5f), 0, 0.45f);
      break;
    case ElementType::Assessment:
      f.circle(f.at(0.42f, 0.42f), 0.27f);
      f.line(f.at(0.62f, 0.62f), f.at(0.92f, 0.92f));
      break;
    case ElementType::Goal:
      goal_symbol(f);
      break;
    case ElementType::Outcome:
      goal_symbol(f);
      f.line(f.at(0.45f, 0.55f), f.at(0.95f, 0.05f));
      f.polyline(f.points({{0.75f, 0.05f}, {0.95f, 0.05f}, {0.95f, 0.25f}}));
      break;
    case ElementType::Principle:
      f.rect_outline(f.at(0.15f, 0.05f), f.at(0.85f, 0.95f));
      f.line(f.at(0.5f, 0.2f), f.at(0.5f, 0.62f));
      f.filled_dot(f.at(0.5f, 0.8f), 0.06f);
      break;
    case ElementType::Requirement:
      f.polygon(f.points({{0.25f, 0.2f}, {0.95f, 0.2f}, {0.75f, 0.8f}, {0.05f, 0.8f}}));
      break;
    case ElementType::Meaning:
      f.circle(f.at(0.3f, 0.55f), 0.2f);
      f.circle(f.at(0.55f, 0.4f), 0.22f);
      f.circle(f.at(0.72f, 0.6f), 0.2f);
      break;
    case ElementType::Value:
      f.ellipse(f.at(0.5f, 0.5f), 0.45f, 0.28f);
      break;
    case ElementType::WorkPackage: {
      // The arc covers 300 degrees and leaves the gap at the upper left to upper right, from 240
      // to 300 degrees.
      auto arc = symbol_arc(f, f.at(0.5f, 0.5f), 0.35f, 0.35f, -60, 240);
      // The arrow tip is the first point of the arc, at -60 degrees, so the head stays on the end
      // of the line if the radius or the start angle changes. The two barbs are offsets from it in
      // multiples of N.
      const Point p = arc.front();
      f.polyline(arc);
      f.polyline({p + Point{-0.2f * f.n, -0.05f * f.n}, p, p + Point{-0.02f * f.n, 0.2f * f.n}});
      break;
    }
    case ElementType::Deliverable: {
      auto outline = f.points({{0.05f, 0.75f}, {0.05f, 0.15f}, {0.95f, 0.15f}, {0.95f, 0.75f}});
      // The corners end at (0.95, 0.75), where the wave begins, and the wave ends at (0.05, 0.75),
      // where the corners began. Walking the wave the other way would make the outline cross
      // itself.
      concat(outline, wave_edge_points(f.r, 0, 10));
      f.polygon(outline);
      break;
    }
    case ElementType::Plateau:
      f.line(f.at(0.35f, 0.2f), f.at(0.95f, 0.2f));
      f.line(f.at(0.2f, 0.5f), f.at(0.8f, 0.5f));
      f.line(f.at(0.05f, 0.8f), f.at(0.65f, 0.8f));
      break;
    case ElementType::Junction:
      f.filled_dot(f.at(0.5f, 0.5f), 0.3f);
      break;
  }
}

}  // namespace vel
