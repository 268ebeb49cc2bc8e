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

// A flat table of 8-byte slots, each holding a key's 32-bit hash and the index of a record with that key:
// the records themselves tell keys of one hash apart. Sized once for all keys, at most half full, so that a
// lookup mostly costs one probe. The index's top bit is free for a mark.
class HashedIndices {
 public:
  static constexpr std::uint32_t mark = 0x80000000u;
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t index = empty;
    bool is_empty() const { return index == empty; }
    std::uint32_t record() const { return index & ~mark; }
  };

  explicit HashedIndices(std::size_t keys) {
    std::size_t capacity = 16;
    while (capacity < keys * 2) capacity *= 2;
    slots_.resize(capacity);
  }

  // The slot of the key: the one whose record `same` accepts, else the empty slot where the key would go.
  template <class Same>
  Slot& find(std::uint32_t hash, Same same) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      Slot& s = slots_[at];
      if (s.is_empty() || (s.hash == hash && same(s.record()))) return s;
    }
  }
  template <class Same>
  const Slot& find(std::uint32_t hash, Same same) const {
    return const_cast<HashedIndices&>(*this).find(hash, same);
  }
  void prefetch(std::uint32_t hash) const { __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]); }

 private:
  static constexpr std::uint32_t empty = 0xFFFFFFFFu;
  std::vector<Slot> slots_;
};

std::uint32_t id_hash(const Id& id) {
  return static_cast<std::uint32_t>(IdHash{}(id));
}

// Element positions by id, built once per run: a lookup costs a probe and a look at the element it finds,
// whether the id is there or not. Of elements sharing an id, the last one counts.
class ElementPositions {
  // Whether the element at a position has the id.
  struct Is {
    const std::vector<Element>& elements;
    const Id& id;
    bool operator()(std::uint32_t at) const { return elements[at].id == id; }
  };

 public:
  explicit ElementPositions(const Model& model) : elements_(model.elements), table_(model.elements.size()) {
    for (std::size_t i = 0; i < elements_.size(); ++i) {
      const Id& id = elements_[i].id;
      HashedIndices::Slot& slot = table_.find(id_hash(id), Is{elements_, id});
      slot = {id_hash(id), static_cast<std::uint32_t>(i)};
    }
  }
  std::uint32_t operator()(const Id& id) const {
    const HashedIndices::Slot& slot = table_.find(id_hash(id), Is{elements_, id});
    return slot.is_empty() ? no_position : slot.record();
  }
  void prefetch(const Id& id) const { table_.prefetch(id_hash(id)); }

 private:
  const std::vector<Element>& elements_;
  HashedIndices table_;
};

// Marks a key's slot as met; true exactly when this is the key's second occurrence.
bool met_second_time(HashedIndices::Slot& slot, std::uint32_t hash, std::uint32_t record) {
  if (slot.is_empty()) {
    slot = {hash, record};
    return false;
  }
  if (slot.index & HashedIndices::mark) return false;
  slot.index |= HashedIndices::mark;
  return true;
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

// An invertible mix of 64 bits, so that keys made of small numbers spread over the table's slots.
std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// The hash of a relationship's duplicate key: its kind with the access kind or direction it carries and the
// positions of its two ends.
std::uint32_t duplicate_hash(const RelationshipType& type, std::uint32_t source, std::uint32_t target) {
  const std::uint64_t kind = static_cast<std::uint64_t>(type.index()) << 8 |
                             static_cast<std::uint64_t>(type.access) << 1 |
                             static_cast<std::uint64_t>(type.directed);
  return static_cast<std::uint32_t>(mix(mix((static_cast<std::uint64_t>(source) << 32) | target) ^ kind));
}

bool same_duplicate_key(const Relationship& a, const Relationship& b) {
  return a.kind.index() == b.kind.index() && a.kind.access == b.kind.access &&
         a.kind.directed == b.kind.directed && a.source == b.source && a.target == b.target;
}

// Findings in the order found, one list per severity; joined they are the sorted list.
class Findings {
 public:
  void add(IssueSeverity severity, IssueKind kind, IssueTarget target, std::uint32_t record,
           std::uint32_t view = no_position) {
    lists_[static_cast<int>(severity)].push_back({kind, severity, target, record, view});
  }
  std::vector<ValidationIssue> sorted() && {
    std::vector<ValidationIssue> all = std::move(lists_[0]);
    all.reserve(all.size() + lists_[1].size() + lists_[2].size());
    for (int s = 1; s < issue_severity_count; ++s) all.insert(all.end(), lists_[s].begin(), lists_[s].end());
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

void check_relationships(const Model& model, const ElementPositions& positions, ElementMarks& marks,
                         Findings& findings) {
  const auto& relationships = model.relationships;
  HashedIndices keys(relationships.size());
  for (std::size_t i = 0; i < relationships.size(); ++i) {
    if (i + kLookAhead < relationships.size()) {
      positions.prefetch(relationships[i + kLookAhead].source);
      positions.prefetch(relationships[i + kLookAhead].target);
    }
    const Relationship& r = relationships[i];
    const std::uint32_t source = positions(r.source);
    const std::uint32_t target = positions(r.target);
    if (source != no_position) marks.related[source] = true;
    if (target != no_position) marks.related[target] = true;
    const auto position = static_cast<std::uint32_t>(i);
    const IssueTarget about = IssueTarget::relationship(r.id);
    if (source == no_position || target == no_position) {
      findings.add(IssueSeverity::Error, IssueKind::MissingEnd, about, position);
      continue;
    }
    const Element& from = model.elements[source];
    const Element& to = model.elements[target];
    if (allowed_relationship_letters(from.kind, to.kind).find(r.kind.letter()) == std::string_view::npos)
      findings.add(IssueSeverity::Error, IssueKind::RelationshipNotAllowed, about, position);
    const std::uint32_t hash = duplicate_hash(r.kind, source, target);
    HashedIndices::Slot& slot =
        keys.find(hash, [&](std::uint32_t first) { return same_duplicate_key(relationships[first], r); });
    if (met_second_time(slot, hash, position))
      findings.add(IssueSeverity::Warning, IssueKind::DuplicateRelationship, about, position);
  }
}

void mark_shown_elements(const Document& doc, const ElementPositions& positions, ElementMarks& marks) {
  for (const Diagram& view : doc.diagrams)
    for (const Node& node : view.nodes)
      if (const std::uint32_t p = positions(node.element); p != no_position) marks.shown[p] = true;
}

// The duplicate keys of all elements, one after another in one text: the kind and the trimmed name in lower
// case, or nothing for a blank name.
class NameKeys {
 public:
  explicit NameKeys(const Model& model) {
    std::size_t bytes = 0;
    for (const Element& e : model.elements) bytes += 1 + e.name.size();
    text_.reserve(bytes);
    starts_.reserve(model.elements.size() + 1);
    hashes_.reserve(model.elements.size());
    starts_.push_back(0);
    for (const Element& e : model.elements) {
      append_key(e.kind, unicode_trim(e.name));
      starts_.push_back(static_cast<std::uint32_t>(text_.size()));
      hashes_.push_back(static_cast<std::uint32_t>(std::hash<std::string_view>{}(key(hashes_.size()))));
    }
  }
  std::size_t size() const { return hashes_.size(); }
  std::string_view key(std::size_t i) const {
    return std::string_view(text_).substr(starts_[i], starts_[i + 1] - starts_[i]);
  }
  std::uint32_t hash(std::size_t i) const { return hashes_[i]; }

 private:
  void append_key(ElementType kind, std::string_view trimmed) {
    if (trimmed.empty()) return;
    text_ += static_cast<char>(kind);
    if (!append_latin1_lower(trimmed)) text_ += unicode_lower(trimmed);
  }

  // Appends the text in lower case when it holds only letters up to U+00FF, whose lower case is one letter
  // of the same range: A-Z and U+00C0-U+00DE but U+00D7 (the sign ×) move by 0x20. False, appending
  // nothing, for any other text.
  bool append_latin1_lower(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c < 0x80) continue;
      if ((c != 0xC2 && c != 0xC3) || i + 1 == text.size() ||
          (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80)
        return false;
      ++i;
    }
    // The lower case takes as many bytes.
    const std::size_t at = text_.size();
    text_.resize(at + text.size());
    char* out = text_.data() + at;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      out[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
      if (static_cast<unsigned char>(c) == 0xC3) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        out[++i] = static_cast<char>(next <= 0x9E && next != 0x97 ? next + 0x20 : next);
      }
    }
    return true;
  }

  std::string text_;
  std::vector<std::uint32_t> starts_;
  std::vector<std::uint32_t> hashes_;
};

void check_elements(const Model& model, const ElementMarks& marks, Findings& findings) {
  const NameKeys keys(model);
  HashedIndices names(keys.size());
  for (std::size_t i = 0; i < model.elements.size(); ++i) {
    if (i + kLookAhead < keys.size()) names.prefetch(keys.hash(i + kLookAhead));
    const auto position = static_cast<std::uint32_t>(i);
    const IssueTarget target = IssueTarget::element(model.elements[i].id);
    const bool blank = keys.key(i).empty();
    if (blank) {
      findings.add(IssueSeverity::Warning, IssueKind::Nameless, target, position);
    } else if (met_second_time(
                   names.find(keys.hash(i),
                              [&](std::uint32_t first) { return keys.key(first) == keys.key(i); }),
                   keys.hash(i), position)) {
      findings.add(IssueSeverity::Warning, IssueKind::DuplicateName, target, position);
    }
    if (!marks.related[i]) findings.add(IssueSeverity::Warning, IssueKind::Unrelated, target, position);
    if (!marks.shown[i]) findings.add(IssueSeverity::Tip, IssueKind::InNoView, target, position);
    if (!blank && is_blank(model.elements[i].documentation))
      findings.add(IssueSeverity::Tip, IssueKind::Undocumented, target, position);
  }
}

void check_views(const Document& doc, const ElementPositions& positions, Findings& findings) {
  IdPositionMap view_ids;
  view_ids.reserve(doc.diagrams.size());
  for (const Diagram& view : doc.diagrams) view_ids.set(view.id, 0);
  for (std::size_t v = 0; v < doc.diagrams.size(); ++v) {
    const Diagram& view = doc.diagrams[v];
    const auto at = static_cast<std::uint32_t>(v);
    const IssueTarget target = IssueTarget::view(view.id);
    if (view.nodes.empty() && view.view_refs.empty())
      findings.add(IssueSeverity::Tip, IssueKind::EmptyView, target, no_position, at);
    const bool nesting_needs_relationship = view.notation != Notation::Bpmn && view.notation != Notation::Dmn;
    for (const Node& node : view.nodes) {
      const std::uint32_t p = positions(node.element);
      if (p == no_position)
        findings.add(IssueSeverity::Error, IssueKind::ViewShowsMissingElement, target, no_position, at);
      if (node.parent && !node.nesting && nesting_needs_relationship)
        findings.add(IssueSeverity::Error, IssueKind::NestedWithoutRelationship,
                     IssueTarget::element(node.element), p, at);
    }
    for (const ViewRef& ref : view.view_refs)
      if (!view_ids.find(ref.view))
        findings.add(IssueSeverity::Error, IssueKind::MissingViewReference, target, no_position, at);
  }
}

// The record at the position when it is the one with the id, else the one found by id; none when no
// record has the id.
template <class Record, class Find>
const Record* record_at(const std::vector<Record>& records, std::uint32_t position, const Id& id, Find find) {
  if (position < records.size() && records[position].id == id) return &records[position];
  return find(id);
}

std::string relationship_message(const Document& doc, const ValidationIssue& issue) {
  const Model& model = doc.model;
  const Relationship* r = record_at(model.relationships, issue.record, issue.target.id,
                                    [&](const Id& id) { return find_relationship(model, id); });
  if (!r) return "?";
  std::string message(relationship_type_display_name(r->kind));
  if (issue.kind == IssueKind::MissingEnd) return message + " verwijst naar een element dat niet bestaat";
  message += " van " + element_label(doc, r->source) + " naar " + element_label(doc, r->target);
  return message + (issue.kind == IssueKind::RelationshipNotAllowed ? " is in ArchiMate niet toegestaan"
                                                                    : " komt meer dan eens voor");
}

std::string element_message(const Model& model, const ValidationIssue& issue) {
  const Element* e = record_at(model.elements, issue.record, issue.target.id,
                               [&](const Id& id) { return find_element(model, id); });
  if (!e) return "?";
  switch (issue.kind) {
    case IssueKind::Nameless:
      return std::string(element_type_display_name(e->kind)) + " heeft geen naam";
    case IssueKind::DuplicateName:
      return labelled(*e, false, " komt meer dan eens voor");
    case IssueKind::Unrelated:
      return labelled(*e, is_blank(e->name), " heeft geen relaties");
    case IssueKind::InNoView:
      return labelled(*e, is_blank(e->name), " staat in geen enkele view");
    default:
      return labelled(*e, false, " heeft geen documentatie");
  }
}

// The view a view finding names: the one at its position when that is still the one meant, else the one
// found by the target's id, or for a nesting the first view that nests the element without a relationship.
const Diagram* named_view(const Document& doc, const ValidationIssue& issue) {
  const auto is_meant = [&](const Diagram& view) {
    if (issue.target.kind == IssueTarget::Kind::View) return view.id == issue.target.id;
    const Node* node = find_node(view, issue.target.id);
    return node && node->parent && !node->nesting;
  };
  if (issue.view < doc.diagrams.size() && is_meant(doc.diagrams[issue.view]))
    return &doc.diagrams[issue.view];
  for (const Diagram& view : doc.diagrams)
    if (is_meant(view)) return &view;
  return nullptr;
}

std::string view_message(const Document& doc, const ValidationIssue& issue) {
  const Diagram* view = named_view(doc, issue);
  const std::string name = view ? view->name : "?";
  switch (issue.kind) {
    case IssueKind::EmptyView:
      return "View \"" + name + "\" is leeg";
    case IssueKind::ViewShowsMissingElement:
      return "View \"" + name + "\" toont een element dat niet bestaat";
    case IssueKind::NestedWithoutRelationship: {
      const Element* e = issue.record == no_position
                             ? nullptr
                             : record_at(doc.model.elements, issue.record, issue.target.id,
                                         [&](const Id& id) { return find_element(doc.model, id); });
      return (e ? label_of(*e) : std::string("?")) + " is in view \"" + name + "\" genest zonder relatie";
    }
    default:
      return "View \"" + name + "\" verwijst naar een view die niet bestaat";
  }
}

// Calls `take` with every view fact of the document in order, while it answers true; answers whether it
// always did.
template <class Take>
bool visit_view_facts(const Document& doc, Take take) {
  using K = ViewFact::Kind;
  for (const Diagram& view : doc.diagrams) {
    if (!take(ViewFact{K::View, static_cast<std::uint8_t>(view.notation), view.id})) return false;
    for (const Node& node : view.nodes) {
      const auto detail = static_cast<std::uint8_t>((node.parent ? 1 : 0) | (node.nesting ? 2 : 0));
      if (!take(ViewFact{K::Node, detail, node.element})) return false;
    }
    for (const ViewRef& ref : view.view_refs)
      if (!take(ViewFact{K::Reference, 0, ref.view})) return false;
  }
  return true;
}

}  // namespace

std::vector<ViewFact> view_facts(const Document& doc) {
  std::vector<ViewFact> facts;
  visit_view_facts(doc, [&](const ViewFact& fact) {
    facts.push_back(fact);
    return true;
  });
  return facts;
}

bool view_facts_match(const Document& doc, std::span<const ViewFact> facts) {
  std::size_t next = 0;
  return visit_view_facts(
             doc, [&](const ViewFact& fact) { return next < facts.size() && facts[next++] == fact; }) &&
         next == facts.size();
}

std::string_view issue_severity_category(IssueSeverity severity) {
  return kCategories[static_cast<int>(severity)];
}

std::vector<ValidationIssue> validate_model(const Document& doc) {
  const Model& model = doc.model;
  const ElementPositions positions(model);
  ElementMarks marks{std::vector<bool>(model.elements.size()), std::vector<bool>(model.elements.size())};
  Findings findings;
  check_relationships(model, positions, marks, findings);
  mark_shown_elements(doc, positions, marks);
  check_elements(model, marks, findings);
  check_views(doc, positions, findings);
  return std::move(findings).sorted();
}

std::string issue_message(const Document& doc, const ValidationIssue& issue) {
  switch (issue.kind) {
    case IssueKind::MissingEnd:
    case IssueKind::RelationshipNotAllowed:
    case IssueKind::DuplicateRelationship:
      return relationship_message(doc, issue);
    case IssueKind::Nameless:
    case IssueKind::DuplicateName:
    case IssueKind::Unrelated:
    case IssueKind::InNoView:
    case IssueKind::Undocumented:
      return element_message(doc.model, issue);
    default:
      return view_message(doc, issue);
  }
}

std::string element_label(const Document& doc, const Id& element) {
  const Element* e = find_element(doc.model, element);
  return e ? label_of(*e) : "?";
}

std::vector<Id> unused_element_ids(const Document& doc) {
  const Model& model = doc.model;
  const ElementPositions positions(model);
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
