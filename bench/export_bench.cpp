// PNG export of a large view, against the library's own converter turning our SVG of the same view into a
// PNG at the same scale, in the same run.
#include <benchmark/benchmark.h>
#include <imgui.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "canvas_bench_document.hpp"
#include "export/export_view.hpp"
#include "export/view_svg.hpp"
#include "platform/file_dialogs/run_program.hpp"

namespace vel {
namespace {

const Document& export_document() {
  static const Document doc = large_document(view_nodes);
  return doc;
}

const ImFont& export_font() {
  return *bench_fonts().Fonts[0];
}

void BM_ExportViewPng(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto png = export_view(export_font(), export_document(), 0, ExportFormat::Png);
    if (!png) {
      state.SkipWithError(png.error().c_str());
      return;
    }
    bytes = png->size();
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportViewPng)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline: rsvg-convert on the SVG text of the same view at 2 pixels per unit, started as a program.
void BM_RsvgConvertPng(benchmark::State& state) {
  if (!program_on_path("rsvg-convert")) {
    state.SkipWithError("rsvg-convert is missing (librsvg2-bin)");
    return;
  }
  const auto dir = std::filesystem::path(VELMORAND_BENCH_OUTPUT) / ("scratch-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto svg_file = dir / "view.svg", png_file = dir / "view.png";
  std::ofstream(svg_file, std::ios::binary)
      << *view_svg(export_font(), export_document(), export_document().diagrams[0]);
  for (auto _ : state) {
    const auto run =
        run_program({"rsvg-convert", "-f", "png", "-z", "2", "-o", png_file.string(), svg_file.string()});
    if (!run || run->exit_status != 0) {
      state.SkipWithError("rsvg-convert failed");
      break;
    }
  }
  state.counters["png_bytes"] = static_cast<double>(std::filesystem::file_size(png_file));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RsvgConvertPng)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vel
