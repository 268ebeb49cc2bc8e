/*
 * Times paint_view on one large view, once into a painter that only counts and once into a
 * ShapeRecorder that keeps the shapes. Both lay text out in the same font, so the gap between the
 * two times is mainly the cost of recording. Each runs at two repository sizes while the view
 * keeps its 1,000 nodes and 1,500 connections, so a time that grows with the argument comes from
 * the repository and not from the drawing.
 */
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <limits>

#include "canvas_bench_document.hpp"
#include "paint/view_renderer.hpp"
#include "ui/painter/painter_recorder.hpp"

namespace vel {
namespace {

// Counts the shapes and lays text out in the carried font, keeping nothing: what is measured is the
// renderer, not the growth of a recording.
class CountingPainter final : public Painter {
 public:
  // Only a reference is kept, so the font must outlive the painter; the atlas of bench_fonts is
  // never freed.
  explicit CountingPainter(const ImFont& font) : font_(font) {}
  std::size_t shapes = 0;

  // Each call counts as one shape, however many points or segments it carries.
  void circle(Point, float, Colour, Stroke) override { ++shapes; }
  void ellipse(Point, Point, Colour, Stroke) override { ++shapes; }
  void line_segment(Point, Point, Stroke) override { ++shapes; }
  void path(std::span<const Point>, bool, Colour, Stroke) override { ++shapes; }
  void rect(Rect, CornerRadii, Colour, Stroke, StrokePlacement) override { ++shapes; }
  void quadratic_bezier(const std::array<Point, 3>&, bool, Colour, Stroke) override { ++shapes; }
  void cubic_bezier(const std::array<Point, 4>&, bool, Colour, Stroke) override { ++shapes; }
  void line_segments(std::span<const std::array<Point, 2>>, Stroke) override { ++shapes; }
  void text(Point, const LaidOutText&, Colour, std::optional<Colour>, float) override { ++shapes; }
  LaidOutText layout_text(std::string_view text, float font_size, float wrap_width, Colour colour,
                          TextAlign align) const override {
    // The qualifier is needed: within the class the plain name finds this member, which takes no
    // font, and the call would not compile.
    return vel::layout_text(font_, text, font_size, wrap_width, colour, align);
  }
  Rect clip_rect() const override {
    // The clip is unbounded and stays so after push_clip, so no shape falls outside it.
    constexpr float inf = std::numeric_limits<float>::infinity();
    return {{-inf, -inf}, {inf, inf}};
  }
  void push_clip(Rect) override {}
  void pop_clip() override {}

 private:
  const ImFont& font_;
};

void BM_PaintLargeViewCounting(benchmark::State& state) {
  const Document doc = large_document(static_cast<int>(state.range(0)));
  const Diagram& view = doc.diagrams.front();
  CountingPainter painter(*bench_fonts().Fonts[0]);
  auto paint = [&] {
    // Reset for each frame, so that the counter reports one frame and not a running total.
    painter.shapes = 0;
    paint_view(painter, doc, view, {}, {1.0f, {40, 40}}, {1.0f, black, white}, {});
    return painter.shapes;
  };
  paint();
  std::size_t shapes = 0;
  for (auto _ : state) {
    shapes = paint();
    benchmark::DoNotOptimize(shapes);
  }
  state.counters["shapes"] = static_cast<double>(shapes);
}
// An argument must be at least 1,000, as large_document divides by elements / 1,000, and at most a
// million, as it pads its numbers to six digits.
BENCHMARK(BM_PaintLargeViewCounting)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PaintLargeView(benchmark::State& state) {
  const Document doc = large_document(static_cast<int>(state.range(0)));
  const Diagram& view = doc.diagrams.front();
  const ImFont& font = *bench_fonts().Fonts[0];
  auto paint = [&] {
    // A new recorder for each frame, so the time includes growing and freeing its list; the size
    // is read before it goes.
    ShapeRecorder rec(font);
    paint_view(rec, doc, view, {}, {1.0f, {40, 40}}, {1.0f, black, white}, {});
    return rec.shapes().size();
  };
  paint();  // the id caches fill on the first frame
  std::size_t shapes = 0;
  for (auto _ : state) {
    shapes = paint();
    benchmark::DoNotOptimize(shapes);
  }
  state.counters["shapes"] = static_cast<double>(shapes);
}
BENCHMARK(BM_PaintLargeView)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
