#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.hpp"
#include "platform/key_value_store.hpp"

namespace vel {

inline constexpr std::string_view unreadable_settings_notice =
    "De opgeslagen instellingen zijn onleesbaar en apart bewaard; de standaardinstellingen gelden.";

// The application state at start: a new document, saved as it is, with one open tab; the stored settings when
// the storage holds readable ones (else the defaults); then the document named by the first command-line
// argument (after the program name) when its extension is exactly `quindar`. A document that cannot be read
// leaves the new one, with the reader's message in the status text; else stored settings that do not read, or
// a storage whose own texts did not read, are told there.
AppState create_app(KeyValueStore* storage, const std::vector<std::string>& arguments);

// Stores the settings the state holds: dock layout, display flags, default routing, user templates and export
// folder.
void save_app_settings(const AppState& state, KeyValueStore& storage);

}  // namespace vel
