#include "analysis/validation.hpp"

#include <cstring>

#include "model/catalogue.hpp"
#include "model/relationship_rules.hpp"
#include "model/text/unicode.hpp"

namespace vel {

namespace {

constexpr std::array<std::string_view, issue_severity_count> kCategories = {"Fouten", "Waarschuwingen",
                                                                            "Tips"};

// How many records ahead a walk asks for the map slots it will read.
constexpr std::size_t kLookAhead = 8;

// A position that no record has.
constexpr std::uint32_t kMissing = 0xFFFFFFFFu;

// Element positions by id, built once per run: a lookup costs one probe whether the id is there or not.
IdPositionMap element_positions(const Model& model) {
  IdPositionMap positions;
  positions.reserve(model.elements.size());
  for (std::size_t i = 0; i < model.elements.size(); ++i)
    positions.set(model.elements[i].id, static_cast<std::uint32_t>(i));
  return positions;
}

std::uint32_t position_of(const IdPositionMap& positions, const Id& id) {
  const std::uint32_t* found = positions.find(id);
  return found ? *found : kMissing;
}

// A finding's text that starts with the element's label (see element_label).
std::string labelled(const Element& element, bool blank_name, std::string_view text) {
  const std::string_view type = element_type_display_name(element.kind);
  std::string message;
  message.reserve(type.size() + element.name.size() + text.size() + 16);
  message += type;
  if (blank_name) {
    message += " (zonder naam)";
  } else {
    message += " \"";
    message += element.name;
    message += '"';
  }
  message += text;
  return message;
}

std::string label_of(const Element& element) {
  return labelled(element, is_blank(element.name), {});
}

// An invertible mix of 64 bits, so that keys made of small numbers spread over the map's slots.
std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// The duplicate key of a relationship, exact: its kind with the access kind or direction it carries and the
// positions of its two ends, packed into an id.
Id duplicate_key(const RelationshipType& type, std::uint32_t source, std::uint32_t target) {
  const std::uint64_t ends = mix((static_cast<std::uint64_t>(source) << 32) | target);
  const std::uint64_t kind =
      mix(static_cast<std::uint64_t>(type.index()) << 8 | static_cast<std::uint64_t>(type.access) << 1 |
          static_cast<std::uint64_t>(type.directed));
  Id key;
  std::memcpy(key.bytes.data(), &ends, 8);
  std::memcpy(key.bytes.data() + 8, &kind, 8);
  return key;
}

// Counts a key; true exactly when this is its second occurrence.
bool count_is_now_two(IdPositionMap& counts, const Id& key) {
  const std::uint32_t* seen = counts.find(key);
  const std::uint32_t count = seen ? *seen + 1 : 1;
  if (count <= 2) counts.set(key, count);
  return count == 2;
}

// Findings in the order found, one list per severity; joined they are the sorted list.
class Findings {
 public:
  void add(IssueSeverity severity, std::string message, IssueTarget target) {
    lists_[static_cast<int>(severity)].push_back({std::move(message), severity, target});
  }
  std::vector<ValidationIssue> sorted() && {
    std::vector<ValidationIssue> all = std::move(lists_[0]);
    all.reserve(all.size() + lists_[1].size() + lists_[2].size());
    for (int s = 1; s < issue_severity_count; ++s)
      all.insert(all.end(), std::make_move_iterator(lists_[s].begin()),
                 std::make_move_iterator(lists_[s].end()));
    return all;
  }

 private:
  std::array<std::vector<ValidationIssue>, issue_severity_count> lists_;
};

// What the relationship and view passes leave for the element pass, by element position.
struct ElementMarks {
  std::vector<bool> related;
  std::vector<bool> shown;
};

void check_relationships(const Model& model, const IdPositionMap& positions, ElementMarks& marks,
                         Findings& findings) {
  IdPositionMap counts;
  counts.reserve(model.relationships.size());
  const auto& relationships = model.relationships;
  for (std::size_t i = 0; i < relationships.size(); ++i) {
    if (i + kLookAhead < relationships.size()) {
      positions.prefetch(relationships[i + kLookAhead].source);
      positions.prefetch(relationships[i + kLookAhead].target);
    }
    const Relationship& r = relationships[i];
    const std::uint32_t source = position_of(positions, r.source);
    const std::uint32_t target = position_of(positions, r.target);
    if (source != kMissing) marks.related[source] = true;
    if (target != kMissing) marks.related[target] = true;
    const std::string_view type = relationship_type_display_name(r.kind);
    if (source == kMissing || target == kMissing) {
      findings.add(IssueSeverity::Error, std::string(type) + " verwijst naar een element dat niet bestaat",
                   IssueTarget::relationship(r.id));
      continue;
    }
    const Element& from = model.elements[source];
    const Element& to = model.elements[target];
    const auto ends = [&] { return std::string(type) + " van " + label_of(from) + " naar " + label_of(to); };
    if (allowed_relationship_letters(from.kind, to.kind).find(r.kind.letter()) == std::string_view::npos)
      findings.add(IssueSeverity::Error, ends() + " is in ArchiMate niet toegestaan",
                   IssueTarget::relationship(r.id));
    if (count_is_now_two(counts, duplicate_key(r.kind, source, target)))
      findings.add(IssueSeverity::Warning, ends() + " komt meer dan eens voor",
                   IssueTarget::relationship(r.id));
  }
}

void mark_shown_elements(const Document& doc, const IdPositionMap& positions, ElementMarks& marks) {
  for (const Diagram& view : doc.diagrams)
    for (const Node& node : view.nodes)
      if (const std::uint32_t p = position_of(positions, node.element); p != kMissing) marks.shown[p] = true;
}

// The duplicate keys of all elements, one after another in one text: the kind and the trimmed name in lower
// case, or nothing for a blank name.
class NameKeys {
 public:
  explicit NameKeys(const Model& model) {
    starts_.reserve(model.elements.size() + 1);
    hashes_.reserve(model.elements.size());
    starts_.push_back(0);
    for (const Element& e : model.elements) {
      append_key(e.kind, unicode_trim(e.name));
      starts_.push_back(static_cast<std::uint32_t>(text_.size()));
      hashes_.push_back(std::hash<std::string_view>{}(key(hashes_.size())));
    }
  }
  std::size_t size() const { return hashes_.size(); }
  std::string_view key(std::size_t i) const {
    return std::string_view(text_).substr(starts_[i], starts_[i + 1] - starts_[i]);
  }
  std::size_t hash(std::size_t i) const { return hashes_[i]; }

 private:
  void append_key(ElementType kind, std::string_view trimmed) {
    if (trimmed.empty()) return;
    text_ += static_cast<char>(kind);
    bool ascii = true;
    for (char c : trimmed) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii) {
      text_ += unicode_lower(trimmed);
      return;
    }
    for (char c : trimmed) text_ += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }

  std::string text_;
  std::vector<std::uint32_t> starts_;
  std::vector<std::size_t> hashes_;
};

// How often each key has come so far, in one flat table sized for all keys at once.
class KeyCounts {
 public:
  explicit KeyCounts(const NameKeys& keys) : keys_(keys) {
    std::size_t capacity = 16;
    while (capacity < keys.size() * 2) capacity *= 2;
    slots_.resize(capacity);
  }

  // True exactly when this is the second occurrence of the i-th key.
  bool count_is_now_two(std::size_t i) {
    Slot& slot = find(i);
    if (slot.count == 0) slot = {keys_.hash(i), static_cast<std::uint32_t>(i), 0};
    if (slot.count == 2) return false;
    return ++slot.count == 2;
  }

  void prefetch(std::size_t i) const { __builtin_prefetch(&slots_[keys_.hash(i) & (slots_.size() - 1)]); }

 private:
  struct Slot {
    std::size_t hash = 0;
    std::uint32_t first = 0;  // the key's first occurrence
    std::uint32_t count = 0;  // 0: empty; counting stops at 2
  };

  Slot& find(std::size_t i) {
    const std::size_t hash = keys_.hash(i);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      Slot& s = slots_[at];
      if (s.count == 0 || (s.hash == hash && keys_.key(s.first) == keys_.key(i))) return s;
    }
  }

  const NameKeys& keys_;
  std::vector<Slot> slots_;
};

void check_elements(const Model& model, const ElementMarks& marks, Findings& findings) {
  const NameKeys keys(model);
  KeyCounts names(keys);
  for (std::size_t i = 0; i < model.elements.size(); ++i) {
    if (i + kLookAhead < keys.size()) names.prefetch(i + kLookAhead);
    const Element& e = model.elements[i];
    const IssueTarget target = IssueTarget::element(e.id);
    const bool blank = keys.key(i).empty();
    if (blank) {
      findings.add(IssueSeverity::Warning,
                   std::string(element_type_display_name(e.kind)) + " heeft geen naam", target);
    } else if (names.count_is_now_two(i)) {
      findings.add(IssueSeverity::Warning, labelled(e, false, " komt meer dan eens voor"), target);
    }
    if (!marks.related[i])
      findings.add(IssueSeverity::Warning, labelled(e, blank, " heeft geen relaties"), target);
    if (!marks.shown[i])
      findings.add(IssueSeverity::Tip, labelled(e, blank, " staat in geen enkele view"), target);
    if (!blank && is_blank(e.documentation))
      findings.add(IssueSeverity::Tip, labelled(e, false, " heeft geen documentatie"), target);
  }
}

std::string quoted_view(const Diagram& view) {
  return "View \"" + view.name + "\"";
}

void check_views(const Document& doc, const IdPositionMap& positions, Findings& findings) {
  IdPositionMap view_ids;
  view_ids.reserve(doc.diagrams.size());
  for (const Diagram& view : doc.diagrams) view_ids.set(view.id, 0);
  for (const Diagram& view : doc.diagrams) {
    const IssueTarget target = IssueTarget::view(view.id);
    if (view.nodes.empty() && view.view_refs.empty())
      findings.add(IssueSeverity::Tip, quoted_view(view) + " is leeg", target);
    const bool nesting_needs_relationship = view.notation != Notation::Bpmn && view.notation != Notation::Dmn;
    for (const Node& node : view.nodes) {
      const std::uint32_t p = position_of(positions, node.element);
      if (p == kMissing)
        findings.add(IssueSeverity::Error, quoted_view(view) + " toont een element dat niet bestaat", target);
      if (node.parent && !node.nesting && nesting_needs_relationship) {
        const std::string label = p == kMissing ? "?" : label_of(doc.model.elements[p]);
        findings.add(IssueSeverity::Error, label + " is in view \"" + view.name + "\" genest zonder relatie",
                     IssueTarget::element(node.element));
      }
    }
    for (const ViewRef& ref : view.view_refs)
      if (!view_ids.find(ref.view))
        findings.add(IssueSeverity::Error, quoted_view(view) + " verwijst naar een view die niet bestaat",
                     target);
  }
}

}  // namespace

std::string_view issue_severity_category(IssueSeverity severity) {
  return kCategories[static_cast<int>(severity)];
}

std::vector<ValidationIssue> validate_model(const Document& doc) {
  const Model& model = doc.model;
  const IdPositionMap positions = element_positions(model);
  ElementMarks marks{std::vector<bool>(model.elements.size()), std::vector<bool>(model.elements.size())};
  Findings findings;
  check_relationships(model, positions, marks, findings);
  mark_shown_elements(doc, positions, marks);
  check_elements(model, marks, findings);
  check_views(doc, positions, findings);
  return std::move(findings).sorted();
}

std::string element_label(const Document& doc, const Id& element) {
  const Element* e = find_element(doc.model, element);
  return e ? label_of(*e) : "?";
}

std::vector<Id> unused_element_ids(const Document& doc) {
  const Model& model = doc.model;
  const IdPositionMap positions = element_positions(model);
  ElementMarks marks{{}, std::vector<bool>(model.elements.size())};
  mark_shown_elements(doc, positions, marks);
  std::vector<Id> unused;
  for (std::size_t i = 0; i < model.elements.size(); ++i)
    if (!marks.shown[i]) unused.push_back(model.elements[i].id);
  return unused;
}

std::vector<CleanupRow> cleanup_candidates(const std::vector<Id>& elements) {
  std::vector<CleanupRow> rows;
  rows.reserve(elements.size());
  for (const Id& id : elements) rows.push_back(CleanupRow{id, false});
  return rows;
}

}  // namespace vel
