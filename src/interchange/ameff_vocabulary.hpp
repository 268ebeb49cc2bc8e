#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/catalogue.hpp"
#include "model/id.hpp"

namespace vel {

struct Element;
struct Model;

// The words by which the repository is written in an ArchiMate Exchange Format document.

inline constexpr std::string_view ameff_model_id = "id-model";
std::string ameff_id(const Id& id);
std::string ameff_view_id(std::size_t view_position);
std::string ameff_node_id(std::size_t view_position, const Id& element);
std::string ameff_connection_id(std::size_t view_position, const Id& relationship);

// The word put in front of a layer-bound behaviour or active-structure kind.
enum class AmeffLayerWord : std::uint8_t { Business, Application, Technology };

// The layer word of every element whose kind takes one, chosen from its structural relationships: an
// Application end wins over a Technology end, and Business is left when neither is found.
class AmeffLayerWords {
 public:
  explicit AmeffLayerWords(const Model& model);
  AmeffLayerWord of(const Id& element) const;

 private:
  std::unordered_map<Id, AmeffLayerWord, IdHash> words_;
};

// The type name an element is written with.
std::string_view ameff_element_type_name(const Element& element, const AmeffLayerWords& words);
// The kind a type name is read as; none for a name that no kind takes (ArchiMate 3's Gap, for one).
std::optional<ElementType> element_type_from_ameff_name(std::string_view name);

std::string_view ameff_relationship_type_name(RelationshipKind kind);
std::optional<RelationshipKind> relationship_kind_from_ameff_name(std::string_view name);
// The accessType attribute of an Access; none for a plain Access, which is written without it.
std::optional<std::string_view> ameff_access_type(AccessKind access);
AccessKind access_kind_from_ameff(const std::string_view* access_type);
bool directed_from_ameff(const std::string_view* is_directed);

enum class AmeffProperty : std::uint8_t { Criticality, Owner, Cost, Raci };

struct AmeffPropertyDefinition {
  AmeffProperty property;
  std::string_view identifier;
  std::string_view name;
  std::string_view type;
};

// In the order the writer lists them.
const std::array<AmeffPropertyDefinition, 4>& ameff_property_definitions();
const AmeffPropertyDefinition& ameff_property_definition(AmeffProperty property);
// The property a definition name stands for: trimmed and lower-cased, the name must be the definition's.
std::optional<AmeffProperty> ameff_property_named(std::string_view definition_name);

struct AmeffPropertyValue {
  AmeffProperty property;
  std::string text;
};

// The element's set property values: criticality, owner when not blank, cost.
std::vector<AmeffPropertyValue> ameff_property_values(const Element& element);
std::string_view ameff_raci_text(RaciLetter letter);
// The shortest plain decimal text that reads back as the same number; no exponent.
std::string ameff_cost_text(double cost);

}  // namespace vel
