#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "app/views.hpp"
#include "app/windows/impact_window.hpp"
#include "frame_bench_support.hpp"
#include "impact_bench_document.hpp"

namespace vel {
namespace {

// The repository of 100,000 elements and relationships with its view showing its first thousand elements in
// a grid of 40 columns, as a modeller works on it.
Document impact_frame_document() {
  Document doc = impact_bench_document();
  Diagram& view = doc.diagrams.front();
  for (int i = 0; i < 1000; ++i) {
    const float x = static_cast<float>(i % 40) * 160, y = static_cast<float>(i / 40) * 100;
    view.nodes.push_back(
        Node{doc.model.elements[static_cast<std::size_t>(i)].id, {{x, y}, {x + 120, y + 55}}});
  }
  return doc;
}

// A name of that many characters in words.
std::string name_of_length(std::size_t characters) {
  static constexpr std::string_view words = "Kassasysteem van de afdeling inkoop en verkoop ";
  std::string name;
  name.reserve(characters);
  while (name.size() < characters) name.append(words.substr(0, characters - name.size()));
  return name;
}

// Whole quiet frames showing that view: with range(0) 0 without the impact window (the baseline), 1 with it
// open on the hub at its largest depth and no minimum, 2 the same with the hub and the first elements of the
// model named and owned with 1,000,000 characters, shown whole: the frame draws only what is in sight.
void BM_FrameImpactWindow(benchmark::State& bench) {
  FrameBench gui;
  AppState state = create_app(nullptr, {});
  install_document(state, impact_frame_document(), std::nullopt);
  open_view(state, 0);
  gui.settle(state);
  if (bench.range(0) == 2) {
    const std::string name = name_of_length(1'000'000);
    for (std::size_t i = 0; i < 4; ++i) {
      Element& e = state.document.model.elements[i];
      e.name = name;
      e.owner = name;
    }
    note_document_change(state, whole_document_change());
    gui.settle(state);
  }
  if (bench.range(0) >= 1) {
    open_impact_analysis(state, state.document.model.elements.front().id);
    state.impact_filter->depth = 5;
    for (int i = 0; i < 3; ++i) gui.frame(state);  // the dialog is laid out and the results worked out
  }
  for (auto _ : bench) gui.frame(state);
  bench.counters["rows"] = state.impact_results.empty()
                               ? 0.0
                               : static_cast<double>(state.impact_results.sections()[0].rows.size());
}
BENCHMARK(BM_FrameImpactWindow)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
