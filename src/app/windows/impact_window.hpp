#pragma once

#include <optional>
#include <string>

#include "app/app_state.hpp"
#include "app/services.hpp"

namespace vel {

// "Impactanalyse…" of the Repository menu: opens the impact window on the selected element, or says that
// one must be selected first.
void start_impact_analysis(AppState& state);

// Opens the impact window on the element, for every place that offers an analysis of one: an open window
// keeps its filter and minimum and only changes its element; a closed one starts from the default filter
// and "alles".
void open_impact_analysis(AppState& state, const Id& element);

// The modal dialog "impactanalyse" while `impact_filter` is set, with what its content asks for: selecting
// an element, exporting a report, closing. It closes itself when its element is gone.
void show_impact_analysis(AppState& state, const Services& services);

// What the content of the dialog asks for on one frame.
struct ImpactWindowRequests {
  std::optional<Id> clicked;
  std::optional<std::string> export_extension;  // "csv" or "html"
  bool close = false;
};

// The content of the dialog: the element, the controls writing into the filter and the minimum, both result
// columns and the buttons.
ImpactWindowRequests show_impact_window(const Model& model, const Element& target, ImpactResults& results,
                                        ImpactFilter& filter, std::optional<Criticality>& minimum);

}  // namespace vel
