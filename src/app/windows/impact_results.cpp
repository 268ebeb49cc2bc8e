/*
 * Keeps the outcome of an impact analysis between frames, so that it is worked out again only when
 * the model, target or filter changes. `refresh` comes first, since the other methods read the
 * graph and per-section lists it fills. Row heights go round in a loop: drawing reports them, the
 * next `fit_rows` adds them up into running tops, and spans and the first row in sight are read
 * from those.
 */
#include "app/windows/impact_results.hpp"

#include <algorithm>

#include "model/records.hpp"

namespace vel {

namespace {

// Only neighbouring rows with an equal step share a group, with `end` exclusive: steps 1, 1, 2
// give rows 0 to 2 and 2 to 3.
std::vector<ImpactStepGroup> step_groups(const std::vector<ImpactRow>& rows) {
  std::vector<ImpactStepGroup> groups;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (groups.empty() || groups.back().step != rows[i].step) groups.push_back({rows[i].step, i, i});
    groups.back().end = i + 1;
  }
  return groups;
}

}  // namespace

void ImpactResults::refresh(const Model& model, DocumentStamp stamp, const Id& target,
                            const ImpactFilter& filter, std::optional<Criticality> minimum) {
  const bool same_document =
      stamp_ == stamp && elements_data_ == model.elements.data() && elements_size_ == model.elements.size();
  const bool same_categories = graph_ && filter_.categories == filter.categories;
  if (same_document && same_categories && target_ == target && filter_.depth == filter.depth &&
      minimum_ == minimum)
    return;
  // A change of only target, depth or minimum reuses the graph.
  if (!same_document || !same_categories) graph_.emplace(model, filter);
  stamp_ = stamp;
  elements_data_ = model.elements.data();
  elements_size_ = model.elements.size();
  target_ = target;
  filter_ = filter;
  minimum_ = minimum;
  sections_ = impact_sections(model, *graph_, target, both_impact_directions, filter.depth, minimum);
  totals_.clear();
  groups_.clear();
  row_heights_.clear();
  for (const ImpactSection& section : sections_) {
    totals_.push_back(summarize_impact_section(section.rows, model));
    groups_.push_back(step_groups(section.rows));
    // One top more than rows, so that `tops[end]` exists for the end of the last row; height 0
    // means not drawn yet.
    row_heights_.push_back(
        {std::vector<float>(section.rows.size(), 0.0f), std::vector<float>(section.rows.size() + 1, 0.0f)});
  }
  target_inherited_ = inherited_criticality(model, *graph_, target, filter.depth);
  row_inherited_.clear();
}

const std::optional<InheritedCriticality>& ImpactResults::row_inherited(const Model& model,
                                                                        const Id& element) {
  auto found = row_inherited_.find(element);
  // An empty result is kept too, so an element without one is not searched again.
  if (found == row_inherited_.end())
    found =
        row_inherited_.emplace(element, inherited_criticality(model, *graph_, element, filter_.depth)).first;
  return found->second;
}

void ImpactResults::fit_rows(std::size_t section, float width, float unseen) {
  RowHeights& rows = row_heights_[section];
  // Text wraps differently at another width, so the measured heights no longer hold.
  if (width != rows.width) {
    std::fill(rows.kept.begin(), rows.kept.end(), 0.0f);
    rows.lowest = 0;
  }
  rows.stale = rows.stale || width != rows.width || unseen != rows.unseen;
  rows.width = width;
  rows.unseen = unseen;
  if (!rows.stale) return;
  // With `unseen` 20 and heights 0, 30, 0 the guess is 30, giving tops 0, 30, 60, 90.
  const float guess = rows.lowest > 0 ? rows.lowest : unseen;
  for (std::size_t i = 0; i < rows.kept.size(); ++i)
    rows.tops[i + 1] = rows.tops[i] + (rows.kept[i] > 0 ? rows.kept[i] : guess);
  rows.stale = false;
}

float ImpactResults::rows_span(std::size_t section, std::size_t begin, std::size_t end) const {
  const std::vector<float>& tops = row_heights_[section].tops;
  return tops[end] - tops[begin];
}

// `offset` counts from the top of the run. A row ending exactly there is passed: tops 0, 20, 50
// with offset 20 give row 1. A negative offset gives `run.begin`, one past the last row `run.end`.
std::size_t ImpactResults::first_row_past(std::size_t section, const ImpactStepGroup& run,
                                          float offset) const {
  const std::vector<float>& tops = row_heights_[section].tops;
  const auto bottoms = tops.begin() + static_cast<std::ptrdiff_t>(run.begin) + 1;
  const auto end = tops.begin() + static_cast<std::ptrdiff_t>(run.end) + 1;
  return run.begin +
         static_cast<std::size_t>(std::upper_bound(bottoms, end, tops[run.begin] + offset) - bottoms);
}

void ImpactResults::keep_row_height(std::size_t section, std::size_t row, float height) {
  RowHeights& rows = row_heights_[section];
  if (rows.kept[row] == height) return;
  rows.kept[row] = height;
  remeasured_ = true;
  rows.lowest = rows.lowest > 0 ? std::min(rows.lowest, height) : height;
  // The tops stay as they are until the next `fit_rows`, so spans asked for later in this frame
  // still agree with earlier ones.
  rows.stale = true;
}

}  // namespace vel
