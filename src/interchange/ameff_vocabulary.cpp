/*
 * Translates between the model's terms and the words of the exchange format, in both directions.
 * Fixed tables indexed by enum value serve the relationship, property and RACI names; element
 * names come from two tables built once, where the reading table starts from the written names and
 * adds further accepted ones. For some kinds the written name also depends on a layer word, which
 * AmeffLayerWords works out from the model's relationships beforehand.
 */
#include "interchange/ameff_vocabulary.hpp"

#include "model/records.hpp"
#include "model/text/decimal_text.hpp"
#include "model/text/id_text.hpp"
#include "model/text/unicode.hpp"
#include "model/text/word_parsers.hpp"

namespace vel {

namespace {

// Indexed by the value of AmeffLayerWord, so the order must follow that enum.
constexpr std::array<std::string_view, 3> layer_words = {"Business", "Application", "Technology"};

// A name's place is the value of its RelationshipKind, for writing as well as reading. A change in
// the order of the enum must be repeated here.
constexpr std::array<std::string_view, relationship_kind_count> relationship_type_names = {
    "Composition", "Aggregation", "Assignment", "Realization",    "Serving",    "Access",
    "Influence",   "Triggering",  "Flow",       "Specialization", "Association"};

// ameff_property_definition uses the property's value as index, so each row must stand at the
// place of its own enum value.
constexpr std::array<AmeffPropertyDefinition, 4> property_definitions = {{
    {AmeffProperty::Criticality, "propid-kriticiteit", "Kriticiteit", "string"},
    {AmeffProperty::Owner, "propid-eigenaar", "Eigenaar", "string"},
    {AmeffProperty::Cost, "propid-kosten", "Kosten", "number"},
    {AmeffProperty::Raci, "propid-raci", "RACI", "string"},
}};

constexpr std::array<std::string_view, 4> raci_texts = {"R", "A", "C", "I"};

// Kinds that the model keeps as one but the format writes with a layer in front, such as
// "Business" or "Application".
bool takes_layer_word(ElementType kind) {
  switch (kind) {
    case ElementType::Process:
    case ElementType::Function:
    case ElementType::Event:
    case ElementType::Service:
    case ElementType::Collaboration:
      return true;
    default:
      return false;
  }
}

// Only relationships of these kinds let an element take its layer word from the other end.
bool chooses_layer(RelationshipKind kind) {
  return kind == RelationshipKind::Composition || kind == RelationshipKind::Aggregation ||
         kind == RelationshipKind::Assignment || kind == RelationshipKind::Realization;
}

std::string without_blanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

// Every written type name, by kind and layer word; kinds without layer word repeat one name.
struct WrittenNames {
  std::array<std::array<std::string, 3>, element_type_count> names;

  WrittenNames() {
    for (ElementType kind : all_element_types()) {
      std::string plain = without_blanks(element_type_display_name(kind));
      for (std::size_t w = 0; w < layer_words.size(); ++w) {
        auto& name = names[static_cast<std::size_t>(kind)][w];
        if (takes_layer_word(kind)) {
          name = std::string(layer_words[w]) + plain;
        } else if (kind == ElementType::Role) {
          // Written with this one word whatever the element is related to, as Role takes no layer
          // word.
          name = "BusinessRole";
        } else if (kind == ElementType::CourseOfAction) {
          // The schema's spelling; other tools refuse "CourseofAction".
          name = "CourseOfAction";
        } else {
          name = plain;
        }
      }
    }
  }
};

const WrittenNames& written_names() {
  // Built at the first call and kept until the program ends, so views of its names may be handed
  // out.
  static const WrittenNames names;
  return names;
}

// Hashes owned and borrowed texts alike, so that a name read from a file is looked up without a copy.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

struct ReadNames {
  std::unordered_map<std::string, ElementType, TextHash, std::equal_to<>> kinds;

  ReadNames() {
    // Starting from the written names makes each of them readable again as the kind it was written
    // for.
    const auto& written = written_names().names;
    for (ElementType kind : all_element_types()) {
      // Kinds without a layer word offer the same name three times; emplace keeps the first and
      // ignores the rest.
      for (const auto& name : written[static_cast<std::size_t>(kind)]) kinds.emplace(name, kind);
      // The name without a layer word is accepted as well.
      if (takes_layer_word(kind)) kinds.emplace(without_blanks(element_type_display_name(kind)), kind);
    }
    // Names that are read but lead to a kind with another written name: "Contract" becomes a
    // BusinessObject, for instance, and is written back as such.
    const std::pair<std::string_view, ElementType> also[] = {
        {"CourseofAction", ElementType::CourseOfAction},
        {"Contract", ElementType::BusinessObject},
        {"Representation", ElementType::BusinessObject},
        {"Constraint", ElementType::Requirement},
        {"Interaction", ElementType::Process},
        {"ImplementationEvent", ElementType::Event},
        {"Role", ElementType::Role},
        {"OrJunction", ElementType::Junction},
        {"AndJunction", ElementType::Junction},
    };
    // emplace never replaces an entry, so a name already taken from the written table keeps its
    // kind.
    for (const auto& [name, kind] : also) kinds.emplace(name, kind);
    for (auto word : layer_words) kinds.emplace(std::string(word) + "Interaction", ElementType::Process);
  }
};

}  // namespace

std::string ameff_id(const Id& id) {
  // The prefix makes the identifier begin with a letter, as one in XML may not begin with a digit.
  std::string text = "id-";
  append_id_text(text, id);
  return text;
}

std::string ameff_view_id(std::size_t view_position) {
  return "id-view-" + std::to_string(view_position);
}

// An element can stand in several views, so its id alone would repeat; the view's position keeps
// the nodes apart.
std::string ameff_node_id(std::size_t view_position, const Id& element) {
  std::string text = "id-n" + std::to_string(view_position) + "-";
  append_id_text(text, element);
  return text;
}

std::string ameff_connection_id(std::size_t view_position, const Id& relationship) {
  std::string text = "id-c" + std::to_string(view_position) + "-";
  append_id_text(text, relationship);
  return text;
}

// Walks the relationships once and notes a word for each element whose other end lies in the
// application or technology layer. Only direct neighbours count, and elements without such a
// neighbour get no entry.
AmeffLayerWords::AmeffLayerWords(const Model& model) {
  auto offer = [&](const Id& element, const Id& other_end) {
    const Element* e = find_element(model, element);
    if (!e || !takes_layer_word(e->kind)) return;
    const Element* other = find_element(model, other_end);
    if (!other) return;
    AmeffLayerWord word;
    switch (element_type_layer(other->kind)) {
      case Layer::Application:
        word = AmeffLayerWord::Application;
        break;
      case Layer::Technology:
        word = AmeffLayerWord::Technology;
        break;
      default:
        return;
    }
    auto [it, added] = words_.emplace(element, word);
    // Application wins over Technology whichever comes first, so the result does not depend on the
    // order of the relationships.
    if (!added && word == AmeffLayerWord::Application) it->second = word;
  };
  for (const Relationship& r : model.relationships) {
    if (!chooses_layer(r.kind.kind)) continue;
    offer(r.target, r.source);
    // An element at both ends looks only at the source end, itself.
    if (r.source != r.target) offer(r.source, r.target);
  }
}

// No entry means Business, which is therefore never stored.
AmeffLayerWord AmeffLayerWords::of(const Id& element) const {
  auto it = words_.find(element);
  return it == words_.end() ? AmeffLayerWord::Business : it->second;
}

// The layer words must come from the model that holds the element; an element unknown to them is
// written with "Business". The returned view stays valid, as it points to a literal or to the
// table that lasts as long as the program.
std::string_view ameff_element_type_name(const Element& element, const AmeffLayerWords& words) {
  if (element.kind == ElementType::Junction) return element.or_junction ? "OrJunction" : "AndJunction";
  const auto& names = written_names().names[static_cast<std::size_t>(element.kind)];
  if (!takes_layer_word(element.kind)) return names[0];
  return names[static_cast<std::size_t>(words.of(element.id))];
}

std::optional<ElementType> element_type_from_ameff_name(std::string_view name) {
  static const ReadNames read;
  auto it = read.kinds.find(name);
  if (it == read.kinds.end()) return std::nullopt;
  return it->second;
}

std::string_view ameff_relationship_type_name(RelationshipKind kind) {
  return relationship_type_names[static_cast<std::size_t>(kind)];
}

std::optional<RelationshipKind> relationship_kind_from_ameff_name(std::string_view name) {
  for (std::size_t i = 0; i < relationship_type_names.size(); ++i)
    if (relationship_type_names[i] == name) return static_cast<RelationshipKind>(i);
  return std::nullopt;
}

// Plain access has no word of its own and gives none; access_kind_from_ameff turns a missing
// attribute back into it.
std::optional<std::string_view> ameff_access_type(AccessKind access) {
  switch (access) {
    case AccessKind::Read:
      return "Read";
    case AccessKind::Write:
      return "Write";
    case AccessKind::ReadWrite:
      return "ReadWrite";
    default:
      return std::nullopt;
  }
}

AccessKind access_kind_from_ameff(const std::string_view* access_type) {
  if (!access_type) return AccessKind::Access;
  // Compares with the written words themselves, so the two directions cannot drift apart. Each of
  // these three kinds has a word, which makes the dereference valid; an unknown word falls back to
  // plain access.
  for (AccessKind kind : {AccessKind::Read, AccessKind::Write, AccessKind::ReadWrite})
    if (*access_type == *ameff_access_type(kind)) return kind;
  return AccessKind::Access;
}

bool directed_from_ameff(const std::string_view* is_directed) {
  // A missing attribute and every text other than "true" mean undirected.
  return is_directed && *is_directed == "true";
}

const std::array<AmeffPropertyDefinition, 4>& ameff_property_definitions() {
  return property_definitions;
}

const AmeffPropertyDefinition& ameff_property_definition(AmeffProperty property) {
  return property_definitions[static_cast<std::size_t>(property)];
}

// Matches by name, ignoring case and surrounding blanks, so " KOSTEN " is found as Cost.
std::optional<AmeffProperty> ameff_property_named(std::string_view definition_name) {
  std::string name = unicode_lower(unicode_trim(definition_name));
  for (const auto& d : property_definitions)
    if (name == unicode_lower(d.name)) return d.property;
  return std::nullopt;
}

// Lists only what the element has: an owner of nothing but blanks is left out, and another is
// written trimmed.
std::vector<AmeffPropertyValue> ameff_property_values(const Element& element) {
  std::vector<AmeffPropertyValue> values;
  if (element.criticality)
    values.push_back({AmeffProperty::Criticality, std::string(criticality_word(*element.criticality))});
  std::string_view owner = unicode_trim(element.owner);
  if (!owner.empty()) values.push_back({AmeffProperty::Owner, std::string(owner)});
  if (element.cost) values.push_back({AmeffProperty::Cost, ameff_cost_text(*element.cost)});
  return values;
}

std::string_view ameff_raci_text(RaciLetter letter) {
  return raci_texts[static_cast<std::size_t>(letter)];
}

std::string ameff_cost_text(double cost) {
  return shortest_fixed_text(cost);
}

}  // namespace vel
