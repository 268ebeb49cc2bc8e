#pragma once

#include <optional>
#include <span>
#include <string>

#include "canvas/canvas_state.hpp"
#include "model/records.hpp"

namespace vel {

// Putting elements that the repository already holds into a view: each gets the shape its kind has in the
// view's notation, takes part in the view's container rule, and brings along the connections of its
// relationships to the elements already shown. The element records never change.

// The shape of an existing element in a notation; none when the notation cannot show its kind.
struct ExistingShape {
  std::optional<BpmnKind> bpmn;
  std::optional<DmnKind> dmn;
  float width = 140;
  float height = 60;
  friend bool operator==(const ExistingShape&, const ExistingShape&) = default;
};
std::optional<ExistingShape> existing_element_shape(Notation notation, const Element& element);

// The notation's refusal of an element of a kind it cannot show, with the kind's display name.
std::string existing_element_refusal(Notation notation, std::string_view type_name);

// Places one element centred on the point (model units), selects it and sets or clears `status`. An element
// the view already shows is selected and reported; a kind the notation cannot show is reported and nothing
// changes. `keep` lists the relationships that other views draw.
void place_existing_element(CanvasState& state, Document& document, Diagram& view, const Id& element,
                            std::span<const Id> keep, Point point);

// Places dropped elements in a grid of four a row from the point, 180 apart across and 100 down; one
// element is placed as by place_existing_element. The status sums up what was not placed; several placed
// elements become the multi-selection.
void place_element_list(CanvasState& state, Document& document, Diagram& view, std::span<const Id> elements,
                        std::span<const Id> keep, Point point);

}  // namespace vel
