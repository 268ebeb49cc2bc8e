#pragma once

#include <concepts>
#include <limits>

namespace vel {

// Float to integer without undefined behaviour: truncates toward zero like static_cast, but NaN gives 0 and
// values beyond the integer's range give its nearest limit. Coordinates and amounts come from files, so any
// float may arrive here.
template <std::integral I, std::floating_point F>
constexpr I saturate_cast(F value) {
  using limits = std::numeric_limits<I>;
  if (value != value) return 0;
  // Both limits convert exactly or round away from zero (to a power of two), so the comparisons are safe.
  if (value <= static_cast<F>(limits::min())) return limits::min();
  if (value >= static_cast<F>(limits::max())) return limits::max();
  return static_cast<I>(value);
}

}  // namespace vel
