// The owners the owner field offers, on a model of range(0) elements of which every third has one of 200
// owners: one element's owner changed, as typing into the field or an undo of it lists it, set against
// counting every element anew.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "panels/properties/model_owners.hpp"

namespace vel {
namespace {

Model owned_model(std::int64_t count) {
  Model model = new_model("m", {}, {});
  for (std::int64_t i = 0; i < count; ++i) {
    const Id id = add_element(model, ElementType::Process, "p");
    if (i % 3 == 0) find_element_mut(model, id)->owner = "Afdeling " + std::to_string(i % 200);
  }
  return model;
}

// The owner typed changes between one that others share and one of its own, so the choices gain and lose it.
void BM_RecountOneElementOwner(benchmark::State& state) {
  Model model = owned_model(state.range(0));
  ModelOwners owners;
  count_model_owners(owners, model.elements);
  const Id typed = model.elements[model.elements.size() / 2].id;
  const std::vector<Id> listed{typed};
  bool own = false;
  for (auto _ : state) {
    own = !own;
    find_element_mut(model, typed)->owner = own ? "Eigen afdeling" : "Afdeling 7";
    recount_element_owners(owners, model, listed);
    benchmark::DoNotOptimize(owners.choices.names.data());
  }
}
BENCHMARK(BM_RecountOneElementOwner)->Arg(1000)->Arg(100000);

void BM_CountModelOwners(benchmark::State& state) {
  const Model model = owned_model(state.range(0));
  ModelOwners owners;
  for (auto _ : state) {
    count_model_owners(owners, model.elements);
    benchmark::DoNotOptimize(owners.choices.names.data());
  }
}
BENCHMARK(BM_CountModelOwners)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel
