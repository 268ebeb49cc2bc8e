// Exchange import and export of a large repository, and import of a file shaped like a case study, against
// the bare XML parse of the same text with the import's own parse options, its heap warm, while the import
// runs on the heap the program itself has: the import should take at most three times the parse, the export
// at most twice. Run with a minimum time of a few seconds, so that every
// benchmark reaches a steady state.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include "ameff_case_study.hpp"
#include "bare_parse.hpp"
#include "interchange/ameff_reader.hpp"
#include "interchange/ameff_writer.hpp"
#include "interchange/xml_tree.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/relationship_rules.hpp"

namespace vel {
namespace {

constexpr int record_count = 100000;

Document large_exchange_document() {
  Document doc;
  doc.model.name = "Groot";
  Model& m = doc.model;
  const auto& kinds = all_element_types();
  for (int i = 0; i < record_count; ++i) {
    Id id = add_element(m, kinds[i % kinds.size()], "Element " + std::to_string(i));
    if (i % 10 == 0) m.elements.back().cost = i * 1.5;
    (void)id;
  }
  for (int i = 0; i < record_count; ++i) {
    const Element& s = m.elements[i];
    const Element& t = m.elements[(i * 7 + 1) % record_count];
    auto allowed = allowed_relationship_types(s.kind, t.kind);
    (void)add_relationship(m, allowed[i % allowed.size()], s.id, t.id);
  }
  Diagram view = new_diagram("Overzicht");
  for (int i = 0; i < 1000; ++i) {
    float x = static_cast<float>(i % 40) * 150, y = static_cast<float>(i / 40) * 100;
    view.nodes.push_back(Node{m.elements[i].id, {{x, y}, {x + 120, y + 55}}, {}, {}, {}, {}});
  }
  for (const Relationship& r : m.relationships)
    if (contains_element(view, r.source) && contains_element(view, r.target))
      view.connections.push_back(Connection{r.id, Routing::Orthogonal, {}});
  doc.diagrams.push_back(std::move(view));
  return doc;
}

const Document& document() {
  static const Document doc = large_exchange_document();
  return doc;
}

const std::string& exchange_text() {
  static const std::string text = write_ameff(document());
  return text;
}

const std::string& case_study_text() {
  static const std::string text = case_study_exchange_text();
  return text;
}

void parse_once(const std::string& text) {
  pugi::xml_document xml;
  benchmark::DoNotOptimize(
      xml.load_buffer(text.data(), text.size(), xml_parse_options(), pugi::encoding_utf8));
}

// Each side runs once untimed, so that the heap has grown to what an iteration needs before timing starts.
void bare_parse(benchmark::State& state, const std::string& text) {
  parse_once(text);
  for (auto _ : state) parse_once(text);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void import(benchmark::State& state, const std::string& text) {
  benchmark::DoNotOptimize(read_ameff(text));
  for (auto _ : state) benchmark::DoNotOptimize(read_ameff(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_PugixmlParse(benchmark::State& state) {
  bare_parse(state, exchange_text());
}
BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMillisecond)->Apply(warm_heap_pair);

void BM_ReadAmeff(benchmark::State& state) {
  import(state, exchange_text());
}
BENCHMARK(BM_ReadAmeff)->Unit(benchmark::kMillisecond)->Apply(program_heap_pair);

void BM_PugixmlParseCaseStudy(benchmark::State& state) {
  bare_parse(state, case_study_text());
}
BENCHMARK(BM_PugixmlParseCaseStudy)->Unit(benchmark::kMicrosecond)->Apply(warm_heap_pair);

void BM_ReadAmeffCaseStudy(benchmark::State& state) {
  import(state, case_study_text());
}
BENCHMARK(BM_ReadAmeffCaseStudy)->Unit(benchmark::kMicrosecond)->Apply(program_heap_pair);

const std::string& case_study_text_50() {
  static const std::string text = case_study_exchange_text(50);
  return text;
}

void BM_PugixmlParseCaseStudy50(benchmark::State& state) {
  bare_parse(state, case_study_text_50());
}
BENCHMARK(BM_PugixmlParseCaseStudy50)->Unit(benchmark::kMillisecond)->Apply(warm_heap_pair);

void BM_ReadAmeffCaseStudy50(benchmark::State& state) {
  import(state, case_study_text_50());
}
BENCHMARK(BM_ReadAmeffCaseStudy50)->Unit(benchmark::kMillisecond)->Apply(program_heap_pair);

void BM_WriteAmeff(benchmark::State& state) {
  const Document& doc = document();
  for (auto _ : state) benchmark::DoNotOptimize(write_ameff(doc));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * exchange_text().size()));
}
BENCHMARK(BM_WriteAmeff)->Unit(benchmark::kMillisecond)->Apply(program_heap_pair);

}  // namespace
}  // namespace vel
