// Inputs shaped to make a careless reader quadratic, each against a bare baseline on an input of the same
// size: the XML parse alone of the same text, or the same number of random ids. The ratio should stay small
// (a few times the baseline), not grow with the input.
#include <benchmark/benchmark.h>

#include <cstring>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "interchange/ameff_reader.hpp"
#include "model/id.hpp"
#include "model/id_index.hpp"

namespace vel {
namespace {

std::string exchange_model(const std::string& sections) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<model "
         "xmlns=\"http://www.opengroup.org/xsd/archimate/3.0/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" identifier=\"m\"><name>n</name>" +
         sections + "</model>\n";
}

// One element with 100,000 attributes.
const std::string& many_attributes() {
  static const std::string text = [] {
    std::string tag = "<elements><element identifier=\"e\" xsi:type=\"Goal\"";
    for (int i = 0; i < 100000; ++i) tag += " a" + std::to_string(i) + "=\"x\"";
    return exchange_model(tag + "><name>Doel</name></element></elements>");
  }();
  return text;
}

// Organization items nested 900 deep, each level with 100 empty items beside it, and a view at the bottom.
const std::string& deep_organizations() {
  static const std::string text = [] {
    std::string items, siblings;
    for (int i = 0; i < 100; ++i) siblings += "<item><label>l</label></item>";
    for (int i = 0; i < 900; ++i) items += "<item><label>map</label>" + siblings;
    items += "<item identifierRef=\"v\"/>";
    for (int i = 0; i < 900; ++i) items += "</item>";
    return exchange_model("<organizations>" + items +
                          "</organizations><views><diagrams><view identifier=\"v\" xsi:type=\"Diagram\">"
                          "<name>v</name></view></diagrams></views>");
  }();
  return text;
}

void parse_only(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    pugi::xml_document xml;
    benchmark::DoNotOptimize(xml.load_buffer(text.data(), text.size()));
  }
}

void BM_ParseManyAttributes(benchmark::State& state) {
  parse_only(state, many_attributes());
}
BENCHMARK(BM_ParseManyAttributes)->Unit(benchmark::kMillisecond);

void BM_ImportManyAttributes(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(read_ameff(many_attributes()));
}
BENCHMARK(BM_ImportManyAttributes)->Unit(benchmark::kMillisecond);

void BM_ParseDeepOrganizations(benchmark::State& state) {
  parse_only(state, deep_organizations());
}
BENCHMARK(BM_ParseDeepOrganizations)->Unit(benchmark::kMillisecond);

void BM_ImportDeepOrganizations(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(read_ameff(deep_organizations()));
}
BENCHMARK(BM_ImportDeepOrganizations)->Unit(benchmark::kMillisecond);

// Ids whose bytes differ only in the top of the first half: a fixed hash that folds the halves together
// would send them all to a few slots.
std::vector<Id> crafted_ids(bool random) {
  std::vector<Id> ids;
  for (std::uint64_t i = 0; i < 50000; ++i) {
    if (random) {
      ids.push_back(new_id());
      continue;
    }
    Id id;
    const std::uint64_t high = i << 48;
    std::memcpy(id.bytes.data(), &high, 8);
    ids.push_back(id);
  }
  return ids;
}

void fill_index(benchmark::State& state, bool random) {
  const std::vector<Id> ids = crafted_ids(random);
  for (auto _ : state) {
    IdPositionMap map;
    for (std::uint32_t i = 0; i < ids.size(); ++i) map.set(ids[i], i);
    benchmark::DoNotOptimize(map.size());
  }
}

void BM_IdTableOfRandomIds(benchmark::State& state) {
  fill_index(state, true);
}
BENCHMARK(BM_IdTableOfRandomIds)->Unit(benchmark::kMillisecond);

void BM_IdTableOfCraftedIds(benchmark::State& state) {
  fill_index(state, false);
}
BENCHMARK(BM_IdTableOfCraftedIds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
