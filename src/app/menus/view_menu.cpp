/*
 * Changes the caller's settings in place through the references, so there is nothing to confirm or
 * apply afterwards.
 */
#include "app/menus/view_menu.hpp"

#include <imgui.h>

#include <string>

namespace vel {

void show_view_menu(bool& show_type_names, bool& snap_to_grid, Routing& default_routing) {
  ImGui::Checkbox("Typenamen in palet tonen", &show_type_names);
  ImGui::Checkbox("Uitlijnen op raster", &snap_to_grid);
  ImGui::Separator();
  ImGui::TextUnformatted("Lijnstijl voor nieuwe relaties");
  for (Routing routing : {Routing::Straight, Routing::Orthogonal, Routing::Manual}) {
    // The mark follows from the comparison, so choosing one style clears the others.
    if (ImGui::RadioButton(std::string(routing_display_name(routing)).c_str(), default_routing == routing))
      default_routing = routing;
  }
}

}  // namespace vel
