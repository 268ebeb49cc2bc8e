#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "analysis/impact.hpp"

namespace vel {

struct Model;

// The relationship a row was first reached by, and whether it runs from the row's `from` element.
struct ImpactRelation {
  std::string_view type_name;
  bool forward = true;
};
// None when the relationship no longer exists.
std::optional<ImpactRelation> impact_relation(const Model& model, const ImpactRow& row);

// "&", "<" and ">" as entities; everything else as it is.
std::string escape_html_text(std::string_view text);

// The report as a semicolon-separated file: summaries, one header, then the rows of every section.
std::string impact_csv(const Model& model, const Id& analysed, std::span<const ImpactSection> sections);

// The report as a standalone page; empty when the analysed element does not exist.
std::string impact_html(const Model& model, const Id& analysed, std::span<const ImpactSection> sections);

}  // namespace vel
