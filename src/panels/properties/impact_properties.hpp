#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.hpp"

namespace vel {

// The text of the cost field while the user types, so that a half-typed amount survives from frame to frame.
struct CostBuffer {
  bool valid = false;  // the text belongs to `element_id`
  Id element_id;
  std::string cost_text;
  std::optional<double> shown_cost;   // the stored cost the text was filled from
  std::optional<double> cost_before;  // the cost when the field took the keyboard; text that is no amount
                                      // keeps it
  bool editing = false;               // the field had the keyboard on the last frame
};

// Fills the buffer from the element's stored cost when it holds another element's text, was given up when
// the field lost the keyboard, or the stored cost changed by other means while the field was not edited.
void refresh_cost_buffer(CostBuffer& buffer, const Element& element);

// The owners of the model, trimmed and not empty, each once, in name order, with their lower-cased text.
struct OwnerChoices {
  std::vector<std::string> names;
  std::vector<std::string> keys;  // one per name
};
OwnerChoices owner_choices(std::span<const Element> elements);

// The owners the "▾" menu offers for the owner typed so far: those that contain it, case folded, but are not
// it exactly.
std::vector<std::string_view> owner_suggestions(const OwnerChoices& owners, std::string_view typed);

class OwnerOffer;

// The rows "Kriticiteit", "Eigenaar" and "Kosten" of a grid of two columns, writing into the element of the
// model. The owner's "▾" menu offers what `owners` offers of the model. Cost text that is no amount keeps the
// cost it had and, when the field is left, says so in the status text.
void show_impact_properties(Element& element, const Model& model, OwnerOffer& owners, CostBuffer& buffer,
                            std::optional<std::string>& status);

}  // namespace vel
