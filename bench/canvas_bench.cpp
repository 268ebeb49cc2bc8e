#include <benchmark/benchmark.h>
#include <imgui.h>

#include <limits>

#include "model/records.hpp"
#include "paint/view_renderer.hpp"
#include "platform/fonts.hpp"
#include "ui/painter_recorder.hpp"

namespace vel {
namespace {

constexpr int view_nodes = 1000;
constexpr int view_connections = 1500;

const ImFont& bench_font() {
  static ImFontAtlas* atlas = [] {
    auto* a = new ImFontAtlas();
    add_fonts(*a);
    a->Build();
    return a;
  }();
  return *atlas->Fonts[0];
}

// One view of 1,000 nodes in a grid with 1,500 connections, in a repository of the given number of elements
// and one and a half times as many relationships; the view's records are spread through the lists.
Document large_document(int elements) {
  Document doc = new_document();
  Model& m = doc.model;
  const int stride = elements / view_nodes;
  std::vector<Id> shown;
  for (int i = 0; i < elements; ++i) {
    // Names of one length in both repositories, so that both lay out the same amount of text.
    std::string number = std::to_string(i);
    const Id id = add_element(m, ElementType::ApplicationComponent,
                              "Component " + std::string(6 - number.size(), '0') + number);
    if (i % stride == 0 && static_cast<int>(shown.size()) < view_nodes) shown.push_back(id);
  }
  Diagram& view = doc.diagrams.front();
  for (int i = 0; i < view_nodes; ++i) {
    const float x = static_cast<float>(i % 40) * 160, y = static_cast<float>(i / 40) * 100;
    view.nodes.push_back(Node{shown[i], {{x, y}, {x + 120, y + 55}}});
  }
  const int relationships = elements * 3 / 2;
  const int rel_stride = relationships / view_connections;
  for (int i = 0; i < relationships; ++i) {
    const Id id = new_id();
    const bool drawn = i % rel_stride == 0 && static_cast<int>(view.connections.size()) < view_connections;
    const int k = static_cast<int>(view.connections.size());
    const Id source = drawn ? shown[k % view_nodes] : m.elements[i % elements].id;
    const Id target =
        drawn ? shown[(k + 1 + k / view_nodes * 39) % view_nodes] : m.elements[(i + 1) % elements].id;
    m.relationships.push_back(
        Relationship{id, RelationshipType::of(RelationshipKind::Serving), source, target});
    if (drawn) view.connections.push_back(Connection{id});
  }
  return doc;
}

// Counts the shapes and lays text out in the carried font, keeping nothing: what is measured is the
// renderer, not the growth of a recording.
class CountingPainter final : public Painter {
 public:
  explicit CountingPainter(const ImFont& font) : font_(font) {}
  std::size_t shapes = 0;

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
    return vel::layout_text(font_, text, font_size, wrap_width, colour, align);
  }
  Rect clip_rect() const override {
    constexpr float inf = std::numeric_limits<float>::infinity();
    return {{-inf, -inf}, {inf, inf}};
  }

 private:
  const ImFont& font_;
};

void BM_PaintLargeViewCounting(benchmark::State& state) {
  const Document doc = large_document(static_cast<int>(state.range(0)));
  const Diagram& view = doc.diagrams.front();
  CountingPainter painter(bench_font());
  auto paint = [&] {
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
BENCHMARK(BM_PaintLargeViewCounting)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PaintLargeView(benchmark::State& state) {
  const Document doc = large_document(static_cast<int>(state.range(0)));
  const Diagram& view = doc.diagrams.front();
  const ImFont& font = bench_font();
  auto paint = [&] {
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
