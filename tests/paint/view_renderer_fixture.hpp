/*
 * Gives the renderer tests a small document to fill, a way to paint it and helpers to read the
 * result. SampleView owns the document; paint_sample paints its view into a shape recorder without
 * a clip of its own and hands back the recorded shapes, which all_of and texts_of then search.
 * Culling tests use ClippedRecorder instead, which reports a limited clip rectangle to the
 * renderer and passes drawing on to the recorder it holds.
 */
#pragma once

#include <algorithm>

#include "paint/view_renderer.hpp"
#include "ui/painter/painter_fixture.hpp"

namespace vel::testing {

constexpr Colour blue = rgb(0x30, 0x80, 0xFF);  // the colour of selection and of the samples' links

// The shape recorder seen through a clip rectangle, as the canvas's painter has one: of a text it keeps what
// meets the clip, as the canvas draws only that.
class ClippedRecorder final : public Painter {
 public:
  explicit ClippedRecorder(Rect clip) : recorder(carried_font(), clip), clip_(clip) {}

  // Public so that a test can read the recorded shapes after painting.
  ShapeRecorder recorder;

  // The drawing calls are forwarded without a check against clip_ here, so what the renderer
  // itself leaves out shows as a call that didn't arrive.
  void circle(Point c, float r, Colour fill, Stroke s) override { recorder.circle(c, r, fill, s); }
  void ellipse(Point c, Point r, Colour fill, Stroke s) override { recorder.ellipse(c, r, fill, s); }
  void line_segment(Point a, Point b, Stroke s) override { recorder.line_segment(a, b, s); }
  void path(std::span<const Point> p, bool closed, Colour fill, Stroke s) override {
    recorder.path(p, closed, fill, s);
  }
  void rect(Rect r, CornerRadii radii, Colour fill, Stroke s, StrokePlacement placement) override {
    recorder.rect(r, radii, fill, s, placement);
  }
  void quadratic_bezier(const std::array<Point, 3>& p, bool closed, Colour fill, Stroke s) override {
    recorder.quadratic_bezier(p, closed, fill, s);
  }
  void cubic_bezier(const std::array<Point, 4>& p, bool closed, Colour fill, Stroke s) override {
    recorder.cubic_bezier(p, closed, fill, s);
  }
  void line_segments(std::span<const std::array<Point, 2>> segments, Stroke s) override {
    recorder.line_segments(segments, s);
  }
  void text(Point position, const LaidOutText& t, Colour fallback, std::optional<Colour> override_colour,
            float angle) override {
    recorder.text(position, t, fallback, override_colour, angle);
  }
  // Layout goes to the same recorder that later receives the text, so measuring and recording
  // share one font.
  LaidOutText layout_text(std::string_view t, float size, float wrap, Colour colour,
                          TextAlign align) const override {
    return recorder.layout_text(t, size, wrap, colour, align);
  }
  // Pushed clips live in the recorder and the fixed one in clip_; intersecting them means
  // push_clip can narrow the reported area but not widen it beyond clip_.
  Rect clip_rect() const override { return intersection(clip_, recorder.clip_rect()); }
  void push_clip(Rect r) override { recorder.push_clip(r); }
  void pop_clip() override { recorder.pop_clip(); }

 private:
  Rect clip_;
};

// A document of one view of the notation, to which a test adds elements, nodes and relationships.
struct SampleView {
  Document doc;

  explicit SampleView(Notation notation = Notation::ArchiMate) {
    doc = new_document();
    // Relies on new_document supplying at least one diagram, which view() needs as well.
    doc.diagrams.front().notation = notation;
  }

  // Looked up on each call, so a SampleView returned by value yields its own diagram rather than
  // that of the object it came from.
  Diagram& view() { return doc.diagrams.front(); }

  // Appends, so a test can adjust the new node through nodes.back() straight afterwards.
  Id node(ElementType kind, std::string name, Rect rect) {
    const Id id = add_element(doc.model, kind, std::move(name));
    view().nodes.push_back(Node{id, rect});
    return id;
  }

  // Adds the relationship to the model and its connection to the view; routing and bend points
  // keep their defaults until a test sets them on connections.back().
  Id connect(RelationshipKind kind, const Id& source, const Id& target) {
    const Id id = new_id();
    doc.model.relationships.push_back(Relationship{id, RelationshipType::of(kind), source, target});
    view().connections.push_back(Connection{id});
    return id;
  }
};

// The zoom goes in twice, once with the offset for placing things and once with the colours, and
// the two must agree.
inline std::vector<Shape> paint_sample(SampleView& s, const RenderEmphasis& emphasis = {}, float zoom = 1.0f,
                                       Point offset = {}, ViewNames names = {}) {
  ShapeRecorder rec(carried_font());
  paint_view(rec, s.doc, s.view(), names, {zoom, offset}, {zoom, black, white}, emphasis);
  return rec.take_shapes();
}

// Groups are flattened first, so a dash inside a GroupShape is found like a shape at the top
// level. The argument itself keeps its groups for tests that look for them.
template <class T>
std::vector<const T*> all_of(const std::vector<Shape>& shapes) {
  std::vector<const Shape*> flat;
  flatten_shapes(shapes, flat);
  std::vector<const T*> out;
  for (const Shape* s : flat)
    if (auto* t = std::get_if<T>(&s->kind)) out.push_back(t);
  return out;
}

// The pointers point into the shapes, which must outlive them.
template <class T>
std::vector<const T*> all_of(std::vector<Shape>&&) = delete;

// Gives one string per text shape, with its rows joined by a space, so a label that wraps still
// compares as a whole.
inline std::vector<std::string> texts_of(const std::vector<Shape>& shapes) {
  std::vector<std::string> out;
  for (const TextShape* t : all_of<TextShape>(shapes)) {
    std::string joined;
    for (const auto& row : t->text.rows) joined += (joined.empty() ? "" : " ") + row_text(row);
    out.push_back(joined);
  }
  return out;
}

}  // namespace vel::testing
