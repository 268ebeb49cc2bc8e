#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/catalogue.hpp"
#include "model/result.hpp"
#include "settings/template.hpp"
#include "ui/dock/dock_pane.hpp"

namespace vel {

// What the program keeps across runs; it exists only while it is read or written.
struct Settings {
  DockLayout dock;
  bool show_type_names = false;
  bool snap_to_grid = true;
  Routing default_routing = Routing::Straight;
  std::vector<Template> templates;  // the user's own, newest last
  std::optional<std::filesystem::path> export_dir;
  friend bool operator==(const Settings&, const Settings&) = default;
};

// The stored text form, in one line without white space. An export folder whose path is not valid UTF-8
// cannot be written and is left out (stored as none) rather than holding back everything else.
std::string serialize_settings(const Settings& settings);

// Reads what serialize_settings writes, white space between tokens allowed and unknown fields passed over at
// every level. Any refusal anywhere refuses the whole text, with the reason.
Result<Settings> deserialize_settings(std::string_view text);

}  // namespace vel
