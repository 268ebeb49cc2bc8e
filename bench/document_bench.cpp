// Opening a large document, in the whole-document form (also every undo and redo) and in the lines form,
// against a bare DOM parse of the same text with the reader's own parse options: opening should take at most
// twice the bare parse.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <cstring>

#include "document/document_file.hpp"
#include "document/document_reader.hpp"
#include "document/json/json_parse.hpp"
#include "document/snapshot.hpp"

namespace vel {
namespace {

constexpr int element_count = 100'000;

// A repository of 100,000 elements, 100,000 relationships and one view showing a fifth of them.
const Document& large_stored_document() {
  static const Document doc = [] {
    Document d = new_document();
    d.model.elements.reserve(element_count);
    for (int i = 0; i < element_count; ++i) {
      Element e{new_id(), static_cast<ElementType>(i % element_type_count), "Element " + std::to_string(i),
                "Beschrijving van element " + std::to_string(i)};
      e.owner = "Team " + std::to_string(i % 17);
      if (i % 3 == 0) e.cost = 1250.5 * (i % 11);
      if (i % 5 == 0) e.criticality = static_cast<Criticality>(i % 5);
      d.model.elements.push_back(std::move(e));
    }
    for (int i = 0; i < element_count; ++i) {
      const Id& source = d.model.elements[i].id;
      const Id& target = d.model.elements[(i * 7 + 1) % element_count].id;
      d.model.relationships.push_back(
          Relationship{new_id(), RelationshipType::association(i % 2 == 0), source, target, ""});
    }
    Diagram& view = d.diagrams[0];
    for (int i = 0; i < element_count / 5; ++i) {
      float x = static_cast<float>(i % 100) * 160.5f, y = static_cast<float>(i / 100) * 90.25f;
      view.nodes.push_back(Node{d.model.elements[i].id, {{x, y}, {x + 120, y + 60}}});
    }
    return d;
  }();
  return doc;
}

const std::string& snapshot_text() {
  static const std::string text = serialize_document_snapshot(large_stored_document());
  return text;
}

const std::string& lines_text() {
  static const std::string text = document_file_text(large_stored_document());
  return text;
}

void BM_SerializeSnapshot(benchmark::State& state) {
  const Document& doc = large_stored_document();
  for (auto _ : state) benchmark::DoNotOptimize(serialize_document_snapshot(doc));
}
BENCHMARK(BM_SerializeSnapshot)->Unit(benchmark::kMillisecond);

void BM_RapidJsonParseSnapshot(benchmark::State& state) {
  const std::string& text = snapshot_text();
  for (auto _ : state) {
    rapidjson::Document dom;
    dom.Parse<json_parse_flags>(text.data(), text.size());
    benchmark::DoNotOptimize(dom.HasParseError());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RapidJsonParseSnapshot)->Unit(benchmark::kMillisecond);

void BM_ParseSnapshot(benchmark::State& state) {
  const std::string& text = snapshot_text();
  for (auto _ : state) benchmark::DoNotOptimize(parse_document(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseSnapshot)->Unit(benchmark::kMillisecond);

void BM_WriteDocumentFileText(benchmark::State& state) {
  const Document& doc = large_stored_document();
  for (auto _ : state) benchmark::DoNotOptimize(document_file_text(doc));
}
BENCHMARK(BM_WriteDocumentFileText)->Unit(benchmark::kMillisecond);

// Each line parsed on its own, its values kept in a pool on the stack.
void BM_RapidJsonParseLines(benchmark::State& state) {
  const std::string& text = lines_text();
  for (auto _ : state) {
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end) {
      const char* line_end =
          static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
      if (!line_end) line_end = end;
      char buffer[4096];
      rapidjson::MemoryPoolAllocator<> pool(buffer, sizeof buffer);
      rapidjson::Document dom(&pool);
      dom.Parse<json_parse_flags>(at, static_cast<std::size_t>(line_end - at));
      benchmark::DoNotOptimize(dom.HasParseError());
      at = line_end + 1;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RapidJsonParseLines)->Unit(benchmark::kMillisecond);

void BM_ParseDocumentFile(benchmark::State& state) {
  const std::string& text = lines_text();
  for (auto _ : state) benchmark::DoNotOptimize(parse_document(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseDocumentFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
