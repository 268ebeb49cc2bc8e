#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/catalogue.hpp"

namespace vel {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The word of a criticality, "onbekend" when none is set.
std::string_view criticality_text(std::optional<Criticality> criticality);
// The word of a criticality, empty when none is set (the element rows of the reports).
std::string_view criticality_cell_text(std::optional<Criticality> criticality);

// The colour of badges and of the inherited-criticality label.
Rgb criticality_window_colour(Criticality criticality);

// The report's class number: the criticality's code plus one, 0 when none is set.
int criticality_class_number(std::optional<Criticality> criticality);
// The style rules of the classes k1 to k5, on one line.
std::string criticality_class_rules();

}  // namespace vel
