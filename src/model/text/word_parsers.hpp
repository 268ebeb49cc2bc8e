#pragma once

#include <optional>
#include <string_view>

#include "model/catalogue.hpp"

namespace vel {

// The Dutch word of a criticality: "geen", "beperkt", "gemiddeld", "hoog" or "extreem".
std::string_view criticality_word(Criticality criticality);
// The Dutch criticality words ("geen" to "extreem"), blanks around and letter case ignored.
std::optional<Criticality> parse_criticality_word(std::string_view text);
// A RACI letter or its English word, blanks around and ASCII letter case ignored.
std::optional<RaciLetter> parse_raci_letter(std::string_view text);

}  // namespace vel
