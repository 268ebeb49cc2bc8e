/*
 * Orders names by their lower-cased text and ranks rules by where their first output stands among
 * the allowed values. Both name comparisons take their keys from the same function, so they agree
 * on case.
 */
#include "model/text/name_order.hpp"

#include <algorithm>
#include <limits>

#include "model/text/unicode.hpp"

namespace vel {

std::string name_sort_key(std::string_view name) {
  return unicode_lower(name);
}

bool is_name_before(std::string_view a, std::string_view b) {
  // std::string compares its bytes as unsigned values.
  return name_sort_key(a) < name_sort_key(b);
}

// `typed` is compared as given, so it must already be lower-cased: "kl" matches "Klant", "Kl" does
// not. An empty `typed` matches both names and leaves plain name order.
bool is_suggestion_before(std::string_view typed, std::string_view a, std::string_view b) {
  const std::string lower_a = name_sort_key(a);
  const std::string lower_b = name_sort_key(b);
  const bool a_matches = lower_a.starts_with(typed);
  const bool b_matches = lower_b.starts_with(typed);
  if (a_matches != b_matches) return a_matches;
  return lower_a < lower_b;
}

std::size_t output_priority_key(std::span<const Rule> rules, std::span<const std::string> allowed,
                                std::size_t rule_index) {
  constexpr std::size_t last = std::numeric_limits<std::size_t>::max();
  if (rule_index >= rules.size() || rules[rule_index].outputs.empty()) return last;
  std::string_view output = unicode_trim(rules[rule_index].outputs.front());
  // The size check keeps a lone quote from counting as both its opening and closing one.
  if (output.size() > 1 && output.front() == '"' && output.back() == '"')
    output = output.substr(1, output.size() - 2);
  // Allowed values are compared exactly as they stand: the output ` "Low" ` becomes `Low`, and
  // gives 1 for the allowed values `High`, `Low`.
  auto found = std::ranges::find(allowed, output);
  return found == allowed.end() ? last : static_cast<std::size_t>(found - allowed.begin());
}

}  // namespace vel
