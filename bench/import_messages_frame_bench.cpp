#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "app/views.hpp"
#include "frame_bench_support.hpp"
#include "model_shaped_document.hpp"

namespace vel {
namespace {

// Whole quiet frames of a model-shaped document: with range(0) 0 without the import report (the baseline), 1
// with a report of 2,000 ordinary messages, 2 the same with one message naming an element of 1,000,000
// characters among them, shown whole: the frame draws only what is in sight.
void BM_FrameImportMessages(benchmark::State& bench) {
  FrameBench gui;
  AppState state = create_app(nullptr, {});
  install_document(state, model_shaped_document(10'000), std::nullopt);
  open_view(state, 0);
  gui.settle(state);
  if (bench.range(0) >= 1) {
    for (int i = 0; i < 2000; ++i)
      state.import_messages.push_back("relatie overgeslagen: Regel " + std::to_string(i) +
                                      " verbindt elementen die niet bestaan");
    if (bench.range(0) == 2) {
      std::string name;
      static constexpr std::string_view words = "Kassasysteem van de afdeling inkoop en verkoop ";
      while (name.size() < 1'000'000) name.append(words);
      state.import_messages[3] = "element overgeslagen: " + name;
    }
    for (int i = 0; i < 3; ++i) gui.frame(state);
  }
  for (auto _ : bench) gui.frame(state);
}
BENCHMARK(BM_FrameImportMessages)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
