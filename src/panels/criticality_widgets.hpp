#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "analysis/impact.hpp"

namespace vel {

struct Model;

// The word of a criticality in black on its colour, or "onbekend" weak when none is set.
void criticality_badge(std::optional<Criticality> criticality);

// The width the badge takes, so that a wrapping row can place it before drawing it.
float criticality_badge_width(std::optional<Criticality> criticality);

// A combo box of the criticalities from low to extreme, after an entry for none that reads `none_text`; its
// closed face shows the chosen one.
void criticality_combo(const char* id, std::string_view none_text, std::optional<Criticality>& criticality);

// A filled circle of radius 5 in the criticality's colour, in a 12 by 12 space centred on the frame row.
void criticality_dot(Criticality criticality);

// The hover text of an inherited criticality: its word and the names along the path, from the element to the
// one it inherits from, joined by " ▶ "; elements that no longer exist are left out.
std::string inherited_criticality_tip(const Model& model, const InheritedCriticality& inherited);

// "⚠ geërfd: {}" with the word of the inherited criticality.
std::string inherited_criticality_label(Criticality criticality);

// "⚠ geërfd: {}" in the inherited criticality's colour; hovering names the path to where it comes from.
void show_inherited_criticality(const Model& model, const InheritedCriticality& inherited);

}  // namespace vel
