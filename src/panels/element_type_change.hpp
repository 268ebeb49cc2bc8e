#pragma once

#include "model/records.hpp"
#include "model/result.hpp"

namespace vel {

// Gives the element another type when every relationship it has stays allowed; otherwise answers the refusal
// naming the first relationship in model order that would not be, and changes nothing.
Status change_element_type(Model& model, const Id& element, ElementType type);

}  // namespace vel
