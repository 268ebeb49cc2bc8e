#pragma once

#include <string_view>

#include "model/records.hpp"

namespace vel {

// A combo box over one multiplicity, showing the long form of the value, with the label beside it; the
// label also tells the combo box apart from others.
void multiplicity_combo(Multiplicity& value, std::string_view label);

// "1 : N", "1 : 1" and "N : M" in a row, each setting the pair.
void cardinality_tool_buttons(Cardinality& pair);

// The cardinality of a relationship between two tables: "Kardinaliteit toevoegen" while it has none, else a
// combo box per end, the quick buttons and the summary "{source} {pair} {target}". The relationship is
// written only when the pair changed.
void show_cardinality_editor(Relationship& relationship, std::string_view source_name,
                             std::string_view target_name);

}  // namespace vel
