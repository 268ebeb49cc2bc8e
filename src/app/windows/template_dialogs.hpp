#pragma once

#include <string>

#include "app/app_state.hpp"
#include "settings/template.hpp"

namespace vel {

// "View {n}" for the smallest n from 1 that no view of the document has as its exact name.
std::string default_view_name(const Document& doc);

// Opens "sjablonen" with the default view name and the first template chosen, replacing an open one.
void open_templates_window(AppState& state);

// Opens "sjabloon-bewaren" for the active view when it is open in the canvas; otherwise says so.
void start_save_view_as_template(AppState& state);

// The dialogs, drawn and applied while their windows are present.
void show_templates_dialog(AppState& state);
void show_save_template_dialog(AppState& state);

// The template drawn into a 340 by 240 area, scaled down to fit and centred; "Leeg" when it draws nothing.
void show_template_preview(const Template& t);

}  // namespace vel
