#include <benchmark/benchmark.h>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "app/windows/raci_matrix_window.hpp"
#include "frame_bench_support.hpp"
#include "model/operations/relationship_operations.hpp"
#include "raci/raci_rules.hpp"

namespace vel {
namespace {

constexpr int activities = 200, actors = 25, roles = 25, others = 1000;

// A repository with 200 activities against 25 actors and 25 roles, three letters a row, and as many
// Serving relationships between 1,000 application components as make `relationships` in all.
Document raci_frame_document(int relationships) {
  Document doc = new_document();
  Model& model = doc.model;
  std::vector<Id> parties, rows, filler;
  for (int i = 0; i < actors; ++i)
    parties.push_back(add_element(model, ElementType::BusinessActor, "Actor " + std::to_string(i)));
  for (int i = 0; i < roles; ++i)
    parties.push_back(add_element(model, ElementType::Role, "Rol " + std::to_string(i)));
  for (int i = 0; i < activities; ++i)
    rows.push_back(add_element(model, i % 4 == 3 ? ElementType::Function : ElementType::Process,
                               "Activiteit " + std::to_string(i)));
  for (int i = 0; i < others; ++i)
    filler.push_back(add_element(model, ElementType::ApplicationComponent, "Component " + std::to_string(i)));
  for (int i = 0; i < activities; ++i)
    for (int k = 0; k < 3; ++k) {
      const auto party = parties[static_cast<std::size_t>((i * 7 + k * 13) % (actors + roles))];
      (void)set_raci_letter(doc, party, rows[static_cast<std::size_t>(i)], static_cast<RaciLetter>(k));
    }
  const auto serving = RelationshipType::of(RelationshipKind::Serving);
  for (std::size_t i = 0; model.relationships.size() < static_cast<std::size_t>(relationships); ++i)
    (void)add_relationship(model, serving, filler[i % others], filler[(i * 31 + 1) % others]);
  return doc;
}

// Whole quiet frames with the RACI matrix window open (range(1) 1), or with the document marked changed
// before every frame (2, the index and the lists worked out again each time), beside the same frame without
// the window (0, the baseline), in a repository of range(0) relationships.
void BM_FrameRaciMatrixWindow(benchmark::State& bench) {
  FrameBench gui;
  AppState state = create_app(nullptr, {});
  install_document(state, raci_frame_document(static_cast<int>(bench.range(0))), std::nullopt);
  gui.settle(state);
  if (bench.range(1) > 0) open_raci_matrix_window(state);
  for (int i = 0; i < 3; ++i) gui.frame(state);
  for (auto _ : bench) {
    if (bench.range(1) == 2) note_document_change(state, whole_document_change());
    gui.frame(state);
  }
  bench.counters["relationships"] = static_cast<double>(state.document.model.relationships.size());
}
BENCHMARK(BM_FrameRaciMatrixWindow)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({1000, 2})
    ->Args({100000, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
