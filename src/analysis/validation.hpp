#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/id.hpp"
#include "model/records.hpp"

namespace vel {

// In list order: errors before warnings before tips.
enum class IssueSeverity : std::uint8_t { Error, Warning, Tip };
inline constexpr int issue_severity_count = 3;

// The category a severity is listed under: "Fouten", "Waarschuwingen", "Tips".
std::string_view issue_severity_category(IssueSeverity severity);

// What a finding is about.
struct IssueTarget {
  enum class Kind : std::uint8_t { Element, Relationship, View };
  Kind kind = Kind::Element;
  Id id;

  static IssueTarget element(const Id& id) { return {Kind::Element, id}; }
  static IssueTarget relationship(const Id& id) { return {Kind::Relationship, id}; }
  static IssueTarget view(const Id& id) { return {Kind::View, id}; }
  friend bool operator==(const IssueTarget&, const IssueTarget&) = default;
};

// What a finding says; each kind has one sentence, formed from the records it names (issue_message).
enum class IssueKind : std::uint8_t {
  MissingEnd,                 // "{type} verwijst naar een element dat niet bestaat"
  RelationshipNotAllowed,     // "{type} van {source} naar {target} is in ArchiMate niet toegestaan"
  DuplicateRelationship,      // "{type} van {source} naar {target} komt meer dan eens voor"
  Nameless,                   // "{element type} heeft geen naam"
  DuplicateName,              // "{label} komt meer dan eens voor"
  Unrelated,                  // "{label} heeft geen relaties"
  InNoView,                   // "{label} staat in geen enkele view"
  Undocumented,               // "{label} heeft geen documentatie"
  EmptyView,                  // "View "{name}" is leeg"
  ViewShowsMissingElement,    // "View "{name}" toont een element dat niet bestaat"
  NestedWithoutRelationship,  // "{label} is in view "{name}" genest zonder relatie"
  MissingViewReference,       // "View "{name}" verwijst naar een view die niet bestaat"
};

// A position that no record has.
inline constexpr std::uint32_t no_position = 0xFFFFFFFFu;

// One finding, kept small: its sentence is formed only when it is shown. `record` is the position of the
// relationship or element the sentence names, `view` that of the view; either is no_position where the
// sentence names none. Positions hold for the document as validated; issue_message checks them against the
// target and finds the records by id where they no longer match.
struct ValidationIssue {
  IssueKind kind = IssueKind::MissingEnd;
  IssueSeverity severity = IssueSeverity::Error;
  IssueTarget target;
  std::uint32_t record = no_position;
  std::uint32_t view = no_position;
  friend bool operator==(const ValidationIssue&, const ValidationIssue&) = default;
};

// Which severities a list shows, indexed by severity.
using IssueCategories = std::array<bool, issue_severity_count>;

// Checks relationships, elements and views, in that order, and gives every finding, errors first, then
// warnings, then tips, each group in the order found. Reads the document only.
std::vector<ValidationIssue> validate_model(const Document& doc);

// The Dutch sentence of a finding of `validate_model` for the document.
std::string issue_message(const Document& doc, const ValidationIssue& issue);

// One thing the findings read of the views besides the model: a view with its notation, a node with its
// element and whether it has a parent and a nesting relationship, or a view reference with the view it
// names, in document order. While these stay as they were, so do the findings of an unchanged model.
struct ViewFact {
  enum class Kind : std::uint8_t { View, Node, Reference };
  Kind kind = Kind::View;
  std::uint8_t detail = 0;  // a view's notation; a node's parent (1) and nesting (2)
  Id id;                    // the view's, the node's element, the view referred to
  friend bool operator==(const ViewFact&, const ViewFact&) = default;
};
std::vector<ViewFact> view_facts(const Document& doc);
bool view_facts_match(const Document& doc, std::span<const ViewFact> facts);

// How a finding names an element: `Business Actor "Jan"`, `Business Actor (zonder naam)` for a blank name,
// "?" for an id that no element has.
std::string element_label(const Document& doc, const Id& element);

// The elements, in model order, that no view shows.
std::vector<Id> unused_element_ids(const Document& doc);

// One element offered for removal; every row starts at keep.
struct CleanupRow {
  Id element;
  bool remove = false;
  friend bool operator==(const CleanupRow&, const CleanupRow&) = default;
};

std::vector<CleanupRow> cleanup_candidates(const std::vector<Id>& elements);

}  // namespace vel
