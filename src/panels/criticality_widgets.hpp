#pragma once

#include <optional>

#include "analysis/impact.hpp"

namespace vel {

struct Model;

// The word of a criticality in black on its colour, or "onbekend" weak when none is set.
void criticality_badge(std::optional<Criticality> criticality);

// "⚠ geërfd: {}" in the inherited criticality's colour; hovering names the path to where it comes from.
void show_inherited_criticality(const Model& model, const InheritedCriticality& inherited);

}  // namespace vel
