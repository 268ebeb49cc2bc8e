#pragma once

#include <string>
#include <vector>

#include "model/catalogue.hpp"

namespace vel {

// One input or output column of a decision table.
struct Clause {
  std::string label;
  std::string type_ref;
  std::string allowed;
  friend bool operator==(const Clause&, const Clause&) = default;
};

// One row: an entry per input and per output clause, in clause order.
struct Rule {
  std::vector<std::string> inputs;
  std::vector<std::string> outputs;
  std::string annotation;
  friend bool operator==(const Rule&, const Rule&) = default;
};

struct DecisionTable {
  HitPolicy hit_policy = HitPolicy::Unique;
  Aggregation aggregation = Aggregation::List;
  std::vector<Clause> inputs;
  std::vector<Clause> outputs;
  std::vector<Rule> rules;
  friend bool operator==(const DecisionTable&, const DecisionTable&) = default;
};

}  // namespace vel
