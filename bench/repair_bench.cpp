// The repair pass, which runs at every open, undo and redo. Reading a snapshot of documents whose folders
// take the shapes a damaged or crafted file may give them (a deep chain, a ring as long, a wide and deep
// tree, many top-level folders), of 10,000, 30,000 and 100,000 folders, each against the bare parse of the
// same text by the JSON library alone: the ratio stays the same from size to size when reading is linear.
// Then the repair of documents shaped like real models (10,000 and 100,000 elements; 1,000,000 with
// VELMORAND_BENCH_MILLION set) against the bare parse of their snapshot.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "bare_parse.hpp"
#include "document/document_reader.hpp"
#include "document/snapshot.hpp"
#include "model/operations/repair.hpp"
#include "model_shaped_document.hpp"

namespace vel {
namespace {

enum class FolderShape { DeepChain, Ring, WideAndDeep, TopLevel };

// One view in the last folder; folder i's parent by position.
Document folder_shape_document(FolderShape shape, std::size_t count) {
  Document doc = new_document();
  for (std::size_t i = 0; i < count; ++i)
    doc.folders.push_back(Folder{new_id(), "Map " + std::to_string(i), {}});
  for (std::size_t i = 0; i < count; ++i) {
    std::optional<std::size_t> parent;
    if (shape == FolderShape::DeepChain && i > 0) parent = i - 1;
    if (shape == FolderShape::Ring) parent = (i + count - 1) % count;
    if (shape == FolderShape::WideAndDeep && i > 0) parent = (i - 1) / 2;
    if (parent) doc.folders[i].parent = doc.folders[*parent].id;
  }
  doc.diagrams.front().folder = doc.folders.back().id;
  return doc;
}

const std::string& folder_shape_text(const benchmark::State& state) {
  static std::map<std::pair<std::int64_t, std::int64_t>, std::string> texts;
  std::string& text = texts[{state.range(0), state.range(1)}];
  if (text.empty())
    text = serialize_document_snapshot(folder_shape_document(static_cast<FolderShape>(state.range(0)),
                                                             static_cast<std::size_t>(state.range(1))));
  return text;
}

void folder_shapes(benchmark::internal::Benchmark* b) {
  for (int shape = 0; shape < 4; ++shape)
    for (int count : {10'000, 30'000, 100'000}) b->Args({shape, count});
  b->ArgNames({"shape", "folders"})->Unit(benchmark::kMillisecond)->Apply(warm_heap_pair);
}

void BM_BareParseFolderShape(benchmark::State& state) {
  const std::string& text = folder_shape_text(state);
  for (auto _ : state) bare_dom_parse(text);
}
BENCHMARK(BM_BareParseFolderShape)->Apply(folder_shapes);

void BM_ReadFolderShape(benchmark::State& state) {
  const std::string& text = folder_shape_text(state);
  for (auto _ : state) {
    auto read = parse_document(text);
    if (!read) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_ReadFolderShape)->Apply(folder_shapes);

struct ModelShaped {
  int elements = 0;
  std::unique_ptr<Document> doc;
  std::string snapshot;
};

ModelShaped& model_shaped(const benchmark::State& state) {
  static ModelShaped kept;
  if (kept.elements != state.range(0)) {
    kept = ModelShaped{};
    kept.elements = static_cast<int>(state.range(0));
    kept.doc = std::make_unique<Document>(model_shaped_document(kept.elements));
    kept.snapshot = serialize_document_snapshot(*kept.doc);
  }
  return kept;
}

void model_sizes(benchmark::internal::Benchmark* b) {
  b->Arg(10'000)->Arg(100'000);
  if (std::getenv("VELMORAND_BENCH_MILLION")) b->Arg(1'000'000);
  b->Unit(benchmark::kMillisecond)->Apply(warm_heap_pair);
}

void BM_BareParseModelShaped(benchmark::State& state) {
  const std::string& text = model_shaped(state).snapshot;
  for (auto _ : state) bare_dom_parse(text);
}
BENCHMARK(BM_BareParseModelShaped)->Apply(model_sizes);

// The pass on a consistent document, which changes nothing: what every undo and redo pays.
void BM_RepairModelShaped(benchmark::State& state) {
  Document& doc = *model_shaped(state).doc;
  for (auto _ : state) repair_document(doc);
}
BENCHMARK(BM_RepairModelShaped)->Apply(model_sizes);

}  // namespace
}  // namespace vel
