#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "analysis/impact.hpp"

namespace vel {

struct Model;

// The totals of one result section.
struct ImpactTotals {
  std::size_t element_count = 0;  // rows, those of missing elements included
  std::optional<Criticality> highest;
  // Per criticality that occurs, from the highest down, none last.
  std::vector<std::pair<std::optional<Criticality>, std::size_t>> counts;
  // Per trimmed owner: named owners before the empty one, then by count down, then by text.
  std::vector<std::pair<std::string, std::size_t>> owners;
  double total_cost = 0.0;
  std::size_t without_cost = 0;
};

ImpactTotals summarize_impact_section(std::span<const ImpactRow> rows, const Model& model);

}  // namespace vel
