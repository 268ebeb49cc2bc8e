#include "dmn/table_check.hpp"

#include "dmn/unary_tests.hpp"

namespace vel {

std::vector<std::string> check_decision_table(const DecisionTable& table) {
  std::vector<std::string> messages;
  for (std::size_t n = 0; n < table.rules.size(); ++n) {
    const std::vector<std::string>& cells = table.rules[n].inputs;
    for (std::size_t j = 0; j < cells.size(); ++j) {
      Result<UnaryTests> parsed = parse_unary_tests(cells[j]);
      if (parsed) continue;
      std::string label = j < table.inputs.size() ? table.inputs[j].label : "?";
      messages.push_back("Regel " + std::to_string(n + 1) + ", " + label + ": " + parsed.error());
    }
  }
  if (table.hit_policy != HitPolicy::Unique) return messages;
  for (std::size_t i = 0; i < table.rules.size(); ++i)
    for (std::size_t j = i + 1; j < table.rules.size(); ++j)
      if (table.rules[i].inputs == table.rules[j].inputs)
        messages.push_back("Regel " + std::to_string(i + 1) + " en " + std::to_string(j + 1) +
                           " hebben dezelfde invoer; bij Unique mag maar één regel passen");
  return messages;
}

std::string join_with_comma(const std::vector<std::size_t>& rules) {
  std::string text;
  for (std::size_t rule : rules) {
    if (!text.empty()) text += ", ";
    text += std::to_string(rule + 1);
  }
  return text;
}

}  // namespace vel
