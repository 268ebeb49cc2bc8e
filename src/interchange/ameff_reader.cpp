/*
 * Turns exchange-format XML into a document. read_ameff parses the text, refuses what is no
 * version 3 model and hands the tree to an AmeffReader, which goes through it in a fixed order:
 * property definitions, elements, relationships, views, organizations. Each stage looks up what
 * earlier ones stored, above all the table from the file's identifiers to the new ids. A record
 * that cannot be used is skipped and reading goes on, with messages gathered along the way.
 */
#include "interchange/ameff_reader.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "interchange/ameff_vocabulary.hpp"
#include "interchange/amount.hpp"
#include "interchange/identifier_table.hpp"
#include "interchange/xml_tree.hpp"
#include "model/id_index.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/operations/repair.hpp"
#include "model/text/unicode.hpp"
#include "model/text/word_parsers.hpp"

namespace vel {

namespace {

constexpr float float_limit = std::numeric_limits<float>::max();
constexpr std::string_view ameff_21_namespace = "http://www.opengroup.org/xsd/archimate";

// Whether the text is a decimal floating-point number: an optional sign, digits with at most one point (at
// least one digit), and an optional exponent. Gives the power of ten of its leading digit, to tell an
// overflow from an underflow when the number is beyond the range of a double.
std::optional<long> decimal_magnitude(std::string_view text) {
  // Traced: "250" gives 3, "0.005" gives -2 for its two zeros after the point, and "1e400" gives 1
  // + 400 = 401. The caller looks only at the sign.
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  long integer_digits = 0, leading_zeros = 0;
  bool digits = false, nonzero = false, point = false;
  for (; i < text.size() && (is_ascii_digit(text[i]) || (text[i] == '.' && !point)); ++i) {
    if (text[i] == '.') {
      point = true;
      continue;
    }
    digits = true;
    if (text[i] != '0') nonzero = true;
    // Zeros in front do not count, so "007" has one integer digit.
    if (!point && nonzero) ++integer_digits;
    if (point && !nonzero) ++leading_zeros;
  }
  if (!digits) return std::nullopt;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // An exponent without digits, as in "1e" or "1e-", makes the whole text no number.
    if (i == text.size()) return std::nullopt;
    // The cap keeps a long row of exponent digits from overflowing, while 100000 is still far
    // beyond the range of a double.
    for (; i < text.size() && is_ascii_digit(text[i]); ++i)
      exponent = std::min(exponent * 10 + (text[i] - '0'), 100000L);
    if (negative) exponent = -exponent;
  }
  // Anything left over, as in "12px", refuses the whole text instead of reading its first part.
  if (i != text.size()) return std::nullopt;
  return (integer_digits > 0 ? integer_digits : -leading_zeros) + exponent;
}

// A text of at most nine digits with an optional sign, the form of nearly every coordinate: read at once,
// exactly as the decimal reading would give it.
std::optional<float> small_whole_number(std::string_view text) {
  bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (negative || text.front() == '+')) text.remove_prefix(1);
  // Nine digits give at most 999999999, which fits in 32 bits; ten might not. Longer texts go to
  // the full reading in float_attribute.
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::int32_t number = 0;
  for (char c : text) {
    if (!is_ascii_digit(c)) return std::nullopt;
    number = number * 10 + (c - '0');
  }
  // Negating as a double keeps the sign of "-0", which an integer would lose, and the value is
  // rounded only once, in the cast to float.
  double exact = number;
  return static_cast<float>(negative ? -exact : exact);
}

// Maps the file's definition identifiers to the properties known here. A definition with another
// name is stored with an empty value, so property_of answers the same for it as for a reference to
// no definition. The keys are views into the parsed file and must not outlive it.
struct DefinitionTable {
  std::unordered_map<std::string_view, std::optional<AmeffProperty>> properties;

  std::optional<AmeffProperty> property_of(const XmlNode& property) const {
    const std::string_view* ref = find_attribute(property, "propertyDefinitionRef");
    if (!ref) return std::nullopt;
    auto it = properties.find(*ref);
    return it == properties.end() ? std::nullopt : it->second;
  }
};

// The children of the record's properties: its properties, and whatever else stands there.
std::span<const XmlNode> properties_of(const XmlNode& record) {
  const XmlNode* properties = first_child(record, "properties");
  return properties ? properties->children : std::span<const XmlNode>{};
}

std::string overgeslagen_onbekend_type(std::string_view type, std::string_view name) {
  return std::string(type) + " \"" + std::string(name) + "\" overgeslagen (bestaat niet in ArchiMate 4)";
}

// A missing or small width or height becomes 10, so x = 100 with w = 4 spans 100 to 110. The far
// corner is added up in double and then clamped, because the sum of two large floats may lie
// beyond the range of a float.
Rect node_rect(const XmlNode& node) {
  auto bounded = [](double v) {
    return static_cast<float>(std::clamp(v, -double(float_limit), double(float_limit)));
  };
  double x = float_attribute(node, "x"), y = float_attribute(node, "y");
  double w = std::max(float_attribute(node, "w"), 10.0f), h = std::max(float_attribute(node, "h"), 10.0f);
  return {{bounded(x), bounded(y)}, {bounded(x + w), bounded(y + h)}};
}

// Kinds for which a node inside another can stand. Any other kind, such as Flow or Serving, never
// becomes a nesting candidate, even when it is the only relationship between the two elements.
bool may_stand_for_nesting(RelationshipKind kind) {
  switch (kind) {
    case RelationshipKind::Composition:
    case RelationshipKind::Aggregation:
    case RelationshipKind::Assignment:
    case RelationshipKind::Realization:
    case RelationshipKind::Access:
    case RelationshipKind::Specialization:
      return true;
    default:
      return false;
  }
}

// Adds the id with that position to the map unless it is there; whether it was new.
bool insert(IdPositionMap& map, const Id& id, std::size_t position = 0) {
  // An id already present keeps its first position, which read_connection and nest rely on.
  if (map.find(id)) return false;
  map.set(id, static_cast<std::uint32_t>(position));
  return true;
}

// The factor makes the order of the pair count, as source and target differ in meaning. Without it
// a pair of equal ids would always hash to 0.
struct IdPairHash {
  std::size_t operator()(const std::pair<Id, Id>& p) const noexcept {
    return IdHash{}(p.first) ^ (IdHash{}(p.second) * 31);
  }
};

// Good for one call of read, which moves the model and the messages out. It keeps a reference to
// the root, views of its texts and addresses of its nodes, so the tree must stay alive and unmoved
// while it works.
class AmeffReader {
 public:
  explicit AmeffReader(const XmlNode& root) : root_(root) {}

  // The order is binding: properties need their definitions, relationships need both elements,
  // views need the ids of both, and folders need the positions of the views.
  AmeffImport read() {
    model_.name = child_text(root_, "name");
    read_property_definitions();
    const XmlNode* elements = first_child(root_, "elements");
    const XmlNode* relationships = first_child(root_, "relationships");
    // Each child registers at most one identifier, so this count is an upper bound.
    identifiers_.reserve((elements ? elements->children.size() : 0) +
                         (relationships ? relationships->children.size() : 0));
    if (elements) read_elements(*elements);
    if (relationships) read_relationships(*relationships);
    Document doc;
    if (const XmlNode* views = first_child(root_, "views"))
      if (const XmlNode* diagrams = first_child(*views, "diagrams")) read_views(*diagrams, doc);
    // A file without views gets the views of a new document. The map views_ is then empty, so the
    // organizations give no folders.
    if (doc.diagrams.empty()) doc.diagrams = new_document().diagrams;
    // Only after read_views, which still looks up relationships in model_.
    doc.model = std::move(model_);
    if (const XmlNode* organizations = first_child(root_, "organizations")) {
      // Marks the whole tree beforehand, so that the folder walk can ask whether a branch holds a
      // view without searching it again at every level.
      mark_leads_to_view(*organizations);
      for (const XmlNode* item : children_named(*organizations, "item"))
        read_ameff_organizations(*item, std::nullopt, doc);
    }
    repair_document(doc);
    return {std::move(doc), std::move(messages_)};
  }

 private:
  void read_property_definitions() {
    const XmlNode* definitions = first_child(root_, "propertyDefinitions");
    if (!definitions) return;
    // When two definitions share an identifier, the last one counts.
    for (const XmlNode* d : children_named(*definitions, "propertyDefinition"))
      if (const std::string_view* id = find_attribute(*d, "identifier"))
        definitions_.properties[*id] = ameff_property_named(child_text(*d, "name"));
  }

  // Fills the model's elements and registers each under the file's identifier. The new element is
  // completed through back(), so nothing else may be appended between adding it and setting its
  // fields.
  void read_elements(const XmlNode& elements) {
    model_.elements.reserve(elements.children.size());
    for (const XmlNode& e : elements.children) {
      if (e.tag != "element" || e.attributes.empty()) continue;
      const std::string_view* identifier = find_attribute(e, "identifier");
      const std::string_view* type = find_attribute(e, "type");
      // Without an identifier no relationship or node could refer to the element, and without a
      // type it has no kind.
      if (!identifier || !type) continue;
      std::string_view name = child_text(e, "name");
      auto kind = element_type_from_ameff_name(*type);
      if (!kind) {
        messages_.push_back(overgeslagen_onbekend_type(*type, name));
        continue;
      }
      Id id = add_element_from_str(model_, *kind, name);
      Element& element = model_.elements.back();
      element.documentation = child_text(e, "documentation");
      // Both junction names are read as the same kind; this flag alone keeps them apart.
      element.or_junction = *type == "OrJunction";
      for (const XmlNode& property : properties_of(e)) {
        if (property.tag != "property") continue;
        auto which = definitions_.property_of(property);
        std::string_view value = child_text(property, "value");
        // A property whose definition is unknown has an empty value here, equals none of the three
        // and is passed over. Of a repeated property the last value stays.
        if (which == AmeffProperty::Owner) {
          element.owner = value;
        } else if (which == AmeffProperty::Criticality) {
          element.criticality = parse_criticality_word(value);
        } else if (which == AmeffProperty::Cost) {
          element.cost = parse_amount(value);
        }
      }
      // Set only for elements that were kept, so a relationship to a skipped element finds no end
      // and is left out too.
      identifiers_.set(*identifier, id);
    }
  }

  // How far ahead of the current record the slots are fetched: while record 0 is read, those for
  // the ends of record 8 are loaded.
  static constexpr std::size_t lookahead = 8;  // records

  // Starts loading the table's slot for the identifier that the attribute names: the table of a large file is
  // too large for the cache, and the relationships after the one being read are known.
  void prefetch_identifier(const XmlNode& record, std::string_view attribute) const {
    if (const std::string_view* identifier = find_attribute(record, attribute))
      identifiers_.prefetch(*identifier);
  }

  // Gives the new id behind a reference in the file. A missing attribute and an identifier that
  // was never registered both give none, so callers treat them alike.
  std::optional<Id> identified(const XmlNode& node, std::string_view attribute) const {
    const std::string_view* ref = find_attribute(node, attribute);
    if (!ref) return std::nullopt;
    const Id* id = identifiers_.find(*ref);
    if (!id) return std::nullopt;
    return *id;
  }

  // Reads relationships in file order. An end is found only if it is registered already, which
  // holds for all kept elements and for relationships earlier in the list.
  void read_relationships(const XmlNode& relationships) {
    model_.relationships.reserve(relationships.children.size());
    const std::span<const XmlNode> list = relationships.children;
    for (std::size_t i = 0; i < list.size(); ++i) {
      // The last eight records have nothing that far ahead to fetch.
      if (i + lookahead < list.size()) {
        prefetch_identifier(list[i + lookahead], "source");
        prefetch_identifier(list[i + lookahead], "target");
      }
      const XmlNode& r = list[i];
      if (r.tag != "relationship" || r.attributes.empty()) continue;
      const std::string_view* type = find_attribute(r, "type");
      auto kind = type ? relationship_kind_from_ameff_name(*type) : std::nullopt;
      if (!kind) continue;
      RelationshipType full = RelationshipType::of(*kind);
      // Access and Association carry a detail in an attribute of their own; the other kinds are
      // complete with the kind alone.
      if (*kind == RelationshipKind::Access)
        full = RelationshipType::access_of(access_kind_from_ameff(find_attribute(r, "accessType")));
      if (*kind == RelationshipKind::Association)
        full = RelationshipType::association(directed_from_ameff(find_attribute(r, "isDirected")));
      auto source = identified(r, "source"), target = identified(r, "target");
      if (!source || !target) {
        messages_.push_back(std::string(ameff_relationship_type_name(*kind)) +
                            " overgeslagen: bron of doel ontbreekt");
        continue;
      }
      // The model may still refuse the relationship although both ends were found in the table;
      // the refusal becomes a message and the record is skipped.
      auto added = add_relationship(model_, full, *source, *target);
      if (!added) {
        messages_.push_back("relatie overgeslagen: " + refusal_text(added.error(), r, *source));
        continue;
      }
      Relationship& relationship = model_.relationships.back();
      relationship.name = child_text(r, "name");
      for (const XmlNode& property : properties_of(r)) {
        // The first RACI property decides, even when its letter cannot be parsed; later ones are
        // not looked at.
        if (property.tag != "property" || definitions_.property_of(property) != AmeffProperty::Raci) continue;
        relationship.raci = parse_raci_letter(child_text(property, "value"));
        break;
      }
      // Registered after the model accepted it, so connections that refer to a refused
      // relationship find nothing and are dropped.
      if (const std::string_view* identifier = find_attribute(r, "identifier"))
        identifiers_.set(*identifier, *added);
    }
  }

  // The refusal as the model gives it, but a missing end named by the file's own identifier.
  static std::string refusal_text(const ModelError& error, const XmlNode& relationship, const Id& source) {
    // The id in this error was made during the import and appears nowhere in the file, so the
    // reader of the message could not look it up.
    const auto* missing = std::get_if<ElementNotFound>(&error);
    if (!missing) return format_model_error(error);
    const char* end = missing->id == source ? "source" : "target";
    // The attribute is present: both ends were found through it before the model was asked.
    return missing_element_text(*find_attribute(relationship, end));
  }

  void read_views(const XmlNode& diagrams, Document& doc) {
    for (const XmlNode* v : children_named(diagrams, "view")) {
      // The position is noted before the view is appended. It is right because every view element
      // adds exactly one diagram, in order.
      if (const std::string_view* identifier = find_attribute(*v, "identifier"))
        views_[*identifier] = doc.diagrams.size();
      Diagram view = new_diagram_from_str(child_text(*v, "name"));
      // Both maps speak of one view only; left filled, they would keep an element shown in an
      // earlier view out of this one.
      shown_.clear();
      drawn_.clear();
      for (const XmlNode& child : v->children)
        if (child.tag == "node") read_ameff_node(child, std::nullopt, view);
      for (const XmlNode& child : v->children)
        if (child.tag == "connection") read_connection(child, view);
      // Runs after all nodes and connections, because its choice depends on which relationships
      // the file itself draws.
      nest(view);
      doc.diagrams.push_back(std::move(view));
    }
  }

  // Flattens the tree of nodes into the view's list, each with its nearest kept container as
  // parent. A node without a known element adds nothing and passes its own parent on: with B in a
  // group inside A, B becomes a child of A.
  void read_ameff_node(const XmlNode& n, std::optional<Id> parent, Diagram& view) {
    std::optional<Id> inner_parent = parent;
    auto element = identified(n, "elementRef");
    // An element gets one node per view. The children of a second node for it are read as if they
    // stood directly in the surrounding container.
    if (element && insert(shown_, *element)) {
      view.nodes.push_back(Node{*element, node_rect(n), parent, std::nullopt, std::nullopt, std::nullopt});
      inner_parent = element;
    }
    for (const XmlNode& child : n.children)
      if (child.tag == "node") read_ameff_node(child, inner_parent, view);
  }

  void read_connection(const XmlNode& c, Diagram& view) {
    auto relationship = identified(c, "relationshipRef");
    // The identifier table holds elements as well as relationships, so the id found must still
    // prove to be a relationship.
    if (!relationship || !find_relationship(model_, *relationship)) return;
    std::vector<Point> points;
    for (const XmlNode& child : c.children)
      if (child.tag == "bendpoint")
        points.push_back({float_attribute(child, "x"), float_attribute(child, "y")});
    // Taken before the append, so that drawn_ and the view's own index both hold the place the new
    // connection is about to get.
    const std::size_t position = view.connections.size();
    if (insert(drawn_, *relationship, position)) {
      view.connections.push_back(
          Connection{*relationship, points.empty() ? Routing::Straight : Routing::Manual, {}});
      view.connection_index.register_append(*relationship, position);
    }
    // The lookup cannot fail, as insert has just made sure of an entry. The points are moved only
    // now because their presence decided the routing above.
    view.connections[*drawn_.find(*relationship)].bendpoints = std::move(points);
  }

  // Each nested node stands for a relationship from its container to its element: the first one that the view
  // does not draw yet, else the first; a node for which none exists is no longer nested.
  void nest(Diagram& view) {
    // The file's own connections come first; those that nesting adds after them do not count as drawn.
    const std::size_t connected = view.connections.size();
    // For two candidates r1 and r2 of which the file draws r1, the nesting takes r2. If r1 is the
    // only candidate, it serves as both line and nesting.
    auto drawn_by_file = [&](const Id& r) {
      const std::uint32_t* at = drawn_.find(r);
      return at && *at < connected;
    };
    for (Node& node : view.nodes) {
      if (!node.parent) continue;
      // The reference stays valid through the loop, as the index does not change once it is built.
      const auto& candidates = nesting_candidates(*node.parent, node.element);
      if (candidates.empty()) {
        node.parent.reset();
        continue;
      }
      auto free =
          std::find_if(candidates.begin(), candidates.end(), [&](const Id& r) { return !drawn_by_file(r); });
      const Id& chosen = free == candidates.end() ? candidates.front() : *free;
      node.nesting = chosen;
      // The relationship chosen for the nesting also gets a connection in the view, unless it has
      // one already.
      if (insert(drawn_, chosen, view.connections.size()))
        view.connections.push_back(Connection{chosen, Routing::Straight, {}});
    }
  }

  // Gives the relationships from container to element, in the model's order. The index is built at
  // the first question, so a model without nested nodes never pays for it; that is sound only
  // because all relationships have been read by then.
  const std::vector<Id>& nesting_candidates(const Id& container, const Id& element) {
    if (!nesting_index_built_) {
      for (const Relationship& r : model_.relationships)
        if (may_stand_for_nesting(r.kind.kind)) nesting_index_[{r.source, r.target}].push_back(r.id);
      nesting_index_built_ = true;
    }
    static const std::vector<Id> none;
    auto it = nesting_index_.find({container, element});
    return it == nesting_index_.end() ? none : it->second;
  }

  // Marks every node below the organizations that refers to a view, itself or through an item at any depth,
  // in one walk. Gives whether the node is marked.
  bool mark_leads_to_view(const XmlNode& n) {
    bool leads = false;
    if (n.tag == "item")
      if (const std::string_view* ref = find_attribute(n, "identifierRef"); ref && views_.contains(*ref))
        leads = true;
    // The call stands before the "||" on purpose: the other way round, a first hit would keep the
    // remaining children from being visited and marked.
    for (const XmlNode& c : n.children) leads = mark_leads_to_view(c) || leads;
    if (leads) leads_to_view_.insert(&n);
    return leads;
  }

  // Turns the items below the given one into folders and puts views into them. The topmost items
  // become no folders themselves: for "Views" holding "Team" holding a view, the result is a
  // folder "Team" without parent, and a view directly in "Views" gets no folder.
  void read_ameff_organizations(const XmlNode& item, std::optional<Id> parent, Document& doc) {
    for (const XmlNode* c : children_named(item, "item")) {
      if (const std::string_view* ref = find_attribute(*c, "identifierRef")) {
        if (auto view = views_.find(*ref); view != views_.end()) {
          doc.diagrams[view->second].folder = parent;
          continue;
        }
      }
      // Branches that hold only elements or relationships give no folder. The marks are asked of
      // the children, since the item itself can be marked only through them at this point.
      if (std::none_of(c->children.begin(), c->children.end(),
                       [&](const XmlNode& g) { return leads_to_view_.contains(&g); }))
        continue;
      Folder folder{new_id(), std::string(child_text(*c, "label")), parent};
      doc.folders.push_back(folder);
      // Passes the id of the local copy, because the recursion appends to doc.folders and may move
      // its contents.
      read_ameff_organizations(*c, folder.id, doc);
    }
  }

  const XmlNode& root_;
  Model model_;
  std::vector<std::string> messages_;
  DefinitionTable definitions_;
  // From the file's identifiers to new ids, for elements and relationships together.
  IdentifierTable identifiers_;
  // From a view's identifier in the file to its position in doc.diagrams.
  std::unordered_map<std::string_view, std::size_t> views_;
  std::unordered_set<const XmlNode*> leads_to_view_;  // organization nodes that lead to a view
  IdPositionMap shown_;                               // elements with a node in the view being read
  IdPositionMap drawn_;                               // relationships with a connection in it, at its place
  // Keyed by source and target in that order, so a relationship from the contained element to its
  // container does not count.
  std::unordered_map<std::pair<Id, Id>, std::vector<Id>, IdPairHash> nesting_index_;
  bool nesting_index_built_ = false;
};

}  // namespace

float float_attribute(const XmlNode& node, std::string_view name) {
  const std::string_view* value = find_attribute(node, name);
  if (!value) return 0;
  if (auto whole = small_whole_number(*value)) return *whole;
  // Refuses words such as "inf" and "nan", which from_chars would accept as numbers.
  auto magnitude = decimal_magnitude(*value);
  if (!magnitude) return 0;
  std::string_view text = *value;
  bool negative = text.front() == '-';
  // from_chars takes no plus sign, so either sign is removed here and a minus is applied at the
  // end. The text has at least one digit, so looking at its front is allowed.
  if (text.front() == '+' || negative) text.remove_prefix(1);
  double number = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars leaves the number untouched when it is out of range, and reports too large and too
  // small alike. The magnitude separates them: "1e400" has 401 and becomes the largest float,
  // "1e-400" has -399 and becomes 0.
  if (ec == std::errc::result_out_of_range)
    number = *magnitude > 0 ? float_limit : 0;
  else if (ec != std::errc() || end != text.data() + text.size())
    return 0;
  // A number such as 1e39 fits a double but not a float, and casting it unbounded would be
  // undefined.
  number = std::min(number, double(float_limit));
  return static_cast<float>(negative ? -number : number);
}

Result<AmeffImport> read_ameff(std::string_view text) {
  auto tree = read_xml_tree(text);
  if (!tree) return Result<AmeffImport>::failure(tree.error());
  if (tree->root().tag != "model")
    return Result<AmeffImport>::failure("dit is geen ArchiMate Exchange Format-bestand");
  // Version 2.1 names its records otherwise (labels, views without diagrams): read as version 3 it would
  // give nameless elements and no views.
  if (std::string_view ns = tree->root_namespace();
      ns == ameff_21_namespace || ns == std::string(ameff_21_namespace) + "/")
    return Result<AmeffImport>::failure(
        "dit is een ArchiMate Exchange Format-bestand van versie 2.1; alleen versie 3 wordt gelezen");
  // The tree stays in this function until reading is done, as the reader holds views into it.
  return AmeffReader(tree->root()).read();
}

}  // namespace vel
