#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/impact.hpp"
#include "analysis/impact_totals.hpp"

namespace vel {

struct Model;

// The rows of one step in a section: a run of rows, since the traversal lists them by step.
struct ImpactStepGroup {
  std::uint32_t step = 0;
  std::size_t begin = 0, end = 0;
};

// The two counters that move whenever the document may have changed: the history's revision (undo, redo,
// opening) and the application's document revision (every edit).
struct DocumentStamp {
  std::uint64_t history_revision = 0;
  std::uint64_t document_revision = 0;
  friend bool operator==(const DocumentStamp&, const DocumentStamp&) = default;
};

// What the impact window shows, worked out only when the document's revision, the target or a control
// changed: a held key or a click that changes nothing costs no traversal. The inherited criticality of a row
// is worked out when the row is first shown, and so is its height, which follows how its row wraps.
class ImpactResults {
 public:
  void refresh(const Model& model, DocumentStamp stamp, const Id& target, const ImpactFilter& filter,
               std::optional<Criticality> minimum);
  void clear() { *this = ImpactResults(); }
  bool empty() const { return !stamp_; }

  const std::vector<ImpactSection>& sections() const { return sections_; }
  const ImpactTotals& totals(std::size_t section) const { return totals_[section]; }
  const std::vector<ImpactStepGroup>& groups(std::size_t section) const { return groups_[section]; }
  const std::optional<InheritedCriticality>& target_inherited() const { return target_inherited_; }
  const std::optional<InheritedCriticality>& row_inherited(const Model& model, const Id& element);

  // The rows of a section take the height they had when last drawn; a row not drawn since the results or the
  // width changed takes the height of the lowest row drawn, or `unseen` before any is. Their running totals
  // find the rows in sight without passing over the others.
  void fit_rows(std::size_t section, float width, float unseen);
  float rows_span(std::size_t section, std::size_t begin, std::size_t end) const;
  // The first row of the run whose bottom lies more than `offset` below the run's top, or its end.
  std::size_t first_row_past(std::size_t section, const ImpactStepGroup& run, float offset) const;
  void keep_row_height(std::size_t section, std::size_t row, float height);
  // Whether a row took another height since the last call.
  bool take_remeasured() { return std::exchange(remeasured_, false); }

 private:
  std::optional<DocumentStamp> stamp_;
  const void* elements_data_ = nullptr;
  std::size_t elements_size_ = 0;
  Id target_;
  ImpactFilter filter_;
  std::optional<Criticality> minimum_;

  std::optional<ImpactGraph> graph_;
  std::vector<ImpactSection> sections_;
  std::vector<ImpactTotals> totals_;
  std::vector<std::vector<ImpactStepGroup>> groups_;
  std::optional<InheritedCriticality> target_inherited_;
  std::unordered_map<Id, std::optional<InheritedCriticality>, IdHash> row_inherited_;
  struct RowHeights {
    std::vector<float> kept;  // 0 for a row not drawn yet
    std::vector<float> tops;  // tops[i]: the height of the rows before row i
    float width = 0;
    float unseen = 0;
    float lowest = 0;  // of the rows drawn at this width; 0 before any
    bool stale = true;
  };
  std::vector<RowHeights> row_heights_;  // per section
  bool remeasured_ = false;
};

}  // namespace vel
