/*
 * Draws two checkboxes and a group of radio buttons that write straight into the caller's
 * variables, so a choice holds at once.
 */
#include "app/view_menu.hpp"

#include <imgui.h>

namespace vel {

namespace {

struct RoutingChoice {
  Routing routing;
  const char* label;
};
constexpr RoutingChoice routing_choices[] = {
    {Routing::Straight, "Standaard"}, {Routing::Orthogonal, "Metro"}, {Routing::Manual, "Handmatig"}};

}  // namespace

void show_view_menu(bool& show_type_names, bool& snap_to_grid, Routing& default_routing) {
  ImGui::Checkbox("Typenamen in palet tonen", &show_type_names);
  ImGui::Checkbox("Uitlijnen op raster", &snap_to_grid);
  ImGui::Separator();
  ImGui::TextUnformatted("Lijnstijl voor nieuwe relaties");
  // The buttons share one value, so choosing a routing unmarks the one that was chosen before.
  for (const RoutingChoice& choice : routing_choices)
    if (ImGui::RadioButton(choice.label, default_routing == choice.routing)) default_routing = choice.routing;
}

}  // namespace vel
