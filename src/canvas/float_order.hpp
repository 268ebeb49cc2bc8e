#pragma once

#include <algorithm>
#include <compare>
#include <utility>
#include <vector>

namespace vel {

// Sorts (edge, item) pairs by the edge in the total order of floats, so that a not-a-number edge has a
// fixed place; equal edges keep their order.
template <class T>
void stable_sort_by_edge(std::vector<std::pair<float, T>>& records) {
  std::stable_sort(records.begin(), records.end(),
                   [](const auto& a, const auto& b) { return std::strong_order(a.first, b.first) < 0; });
}

}  // namespace vel
