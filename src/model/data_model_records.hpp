#pragma once

#include <optional>
#include <string>

#include "model/catalogue.hpp"
#include "model/id.hpp"

namespace vel {

// A column of an ERD table element.
struct Column {
  std::string name;
  std::string data_type;
  bool primary_key = false;
  bool not_null = false;
  bool unique = false;
  std::optional<Id> references;  // the referenced table element
  friend bool operator==(const Column&, const Column&) = default;
};

struct Cardinality {
  Multiplicity source = Multiplicity::ExactlyOne;
  Multiplicity target = Multiplicity::ExactlyOne;
  friend bool operator==(const Cardinality&, const Cardinality&) = default;
};

}  // namespace vel
