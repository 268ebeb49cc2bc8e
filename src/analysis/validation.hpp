#pragma once

#include <array>
#include <cstdint>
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

struct ValidationIssue {
  std::string message;
  IssueSeverity severity = IssueSeverity::Error;
  IssueTarget target;
  friend bool operator==(const ValidationIssue&, const ValidationIssue&) = default;
};

// Which severities a list shows, indexed by severity.
using IssueCategories = std::array<bool, issue_severity_count>;

// Checks relationships, elements and views, in that order, and gives every finding, errors first, then
// warnings, then tips, each group in the order found. Reads the document only.
std::vector<ValidationIssue> validate_model(const Document& doc);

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
