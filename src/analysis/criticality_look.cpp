/*
 * Gives each criticality its words, its colour in the window and its style class in the report.
 * Colour and style rule sit side by side in one table indexed by the criticality's code, and the
 * class numbers are derived from the same code, so the three stay in step.
 */
#include "analysis/criticality_look.hpp"

#include <array>

#include "model/text/word_parsers.hpp"

namespace vel {

namespace {

struct Look {
  Rgb window;
  std::string_view report_rule;
};

// The rows stand in the order of the criticality codes; reordering them would change both the
// colours and the numbered class rules.
constexpr std::array<Look, 5> looks = {{
    {{0x96, 0x96, 0x96}, "color: #777;"},
    {{0x4c, 0xaf, 0x50}, "color: #2a8a2a;"},
    {{0xf2, 0xc9, 0x1c}, "color: #b08a00;"},
    {{0xf5, 0x8a, 0x1f}, "color: #d06a00;"},
    {{0xd9, 0x30, 0x30}, "color: #c02020; font-weight: bold;"},
}};

const Look& look(Criticality criticality) {
  return looks[static_cast<std::size_t>(criticality)];
}

}  // namespace

std::string_view criticality_text(std::optional<Criticality> criticality) {
  return criticality ? criticality_word(*criticality) : "onbekend";
}

std::string_view criticality_cell_text(std::optional<Criticality> criticality) {
  return criticality ? criticality_word(*criticality) : "";
}

Rgb criticality_window_colour(Criticality criticality) {
  return look(criticality).window;
}

// Zero is kept for an unset criticality and has no style rule, as the rules start at k1.
int criticality_class_number(std::optional<Criticality> criticality) {
  return criticality ? static_cast<int>(*criticality) + 1 : 0;
}

std::string criticality_class_rules() {
  std::string rules;
  for (std::size_t i = 0; i < looks.size(); ++i) {
    if (i > 0) rules += ' ';
    rules += ".k" + std::to_string(i + 1) + " { " + std::string(looks[i].report_rule) + " }";
  }
  return rules;
}

}  // namespace vel
