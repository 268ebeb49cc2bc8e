/*
 * Folds the rows of one section into a highest criticality, a cost sum and tallies per criticality
 * and owner in one pass, then puts the tallies in a fixed order.
 */
#include "analysis/impact_totals.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "model/records.hpp"
#include "model/text/unicode.hpp"

namespace vel {

ImpactTotals summarize_impact_section(std::span<const ImpactRow> rows, const Model& model) {
  ImpactTotals totals;
  totals.element_count = rows.size();
  // Indexed by the enumerator's value, so the values of Criticality have to stay within 0 to 4.
  std::array<std::size_t, 5> per_criticality{};
  std::size_t unknown = 0;
  std::unordered_map<std::string, std::size_t> owners;
  for (const ImpactRow& row : rows) {
    const Element* element = find_element(model, row.element);
    // A missing element counts in element_count only, so the other tallies can add up to less.
    if (!element) continue;
    if (element->criticality) {
      ++per_criticality[static_cast<std::size_t>(*element->criticality)];
      if (!totals.highest || *element->criticality >= *totals.highest) totals.highest = element->criticality;
    } else {
      ++unknown;
    }
    ++owners[std::string(unicode_trim(element->owner))];
    if (element->cost) {
      totals.total_cost += *element->cost;
    } else {
      ++totals.without_cost;
    }
  }
  for (std::size_t c = per_criticality.size(); c-- > 0;)
    if (per_criticality[c] > 0) totals.counts.emplace_back(static_cast<Criticality>(c), per_criticality[c]);
  if (unknown > 0) totals.counts.emplace_back(std::nullopt, unknown);
  totals.owners.assign(owners.begin(), owners.end());
  // The map's order is unspecified. Owners are unique, so text as the last key settles every tie:
  // A 2, B 2, C 3 and empty 5 become C, A, B, empty.
  std::sort(totals.owners.begin(), totals.owners.end(), [](const auto& a, const auto& b) {
    if (a.first.empty() != b.first.empty()) return b.first.empty();
    if (a.second != b.second) return a.second > b.second;
    return a.first < b.first;
  });
  return totals;
}

}  // namespace vel
