#include "app/windows/impact_results.hpp"

#include <algorithm>

#include "model/records.hpp"

namespace vel {

namespace {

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
  rows_widths_.assign(sections_.size(), 0.0f);
  for (const ImpactSection& section : sections_) {
    totals_.push_back(summarize_impact_section(section.rows, model));
    groups_.push_back(step_groups(section.rows));
    row_heights_.emplace_back(section.rows.size(), 0.0f);
  }
  target_inherited_ = inherited_criticality(model, *graph_, target, filter.depth);
  row_inherited_.clear();
}

const std::optional<InheritedCriticality>& ImpactResults::row_inherited(const Model& model,
                                                                        const Id& element) {
  auto found = row_inherited_.find(element);
  if (found == row_inherited_.end())
    found =
        row_inherited_.emplace(element, inherited_criticality(model, *graph_, element, filter_.depth)).first;
  return found->second;
}

void ImpactResults::fit_rows_to_width(std::size_t section, float width) {
  if (width == rows_widths_[section]) return;
  rows_widths_[section] = width;
  std::fill(row_heights_[section].begin(), row_heights_[section].end(), 0.0f);
}

float ImpactResults::row_height(std::size_t section, std::size_t row, float unseen) const {
  const float kept = row_heights_[section][row];
  return kept > 0 ? kept : unseen;
}

void ImpactResults::keep_row_height(std::size_t section, std::size_t row, float height) {
  row_heights_[section][row] = height;
}

}  // namespace vel
