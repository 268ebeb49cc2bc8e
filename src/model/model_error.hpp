#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "model/catalogue.hpp"
#include "model/id.hpp"
#include "model/result.hpp"

namespace vel {

// The refusals of the model operations. Callers show them with format_model_error.
struct ElementNotFound {
  Id id;
  friend bool operator==(const ElementNotFound&, const ElementNotFound&) = default;
};

struct NotAllowed {
  ElementType source;
  ElementType target;
  RelationshipType kind;
  friend bool operator==(const NotAllowed&, const NotAllowed&) = default;
};

using ModelError = std::variant<ElementNotFound, NotAllowed>;

template <class T>
using ModelResult = Result<T, ModelError>;

std::string format_model_error(const ModelError& error);
// The text of a missing element, named as the caller knows it.
std::string missing_element_text(std::string_view name);

}  // namespace vel
