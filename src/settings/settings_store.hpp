#pragma once

#include <optional>
#include <string_view>

#include "model/result.hpp"
#include "platform/key_value_store.hpp"
#include "settings/settings.hpp"

namespace vel {

inline constexpr std::string_view settings_key = "instellingen-v2";
// Where a stored value that does not read is kept, since the next store replaces it and would lose the user's
// templates in it.
inline constexpr std::string_view unreadable_settings_key = "instellingen-v2-onleesbaar";

// Why nothing was read from a storage whose own texts did not read.
inline constexpr std::string_view unreadable_storage_reason = "de opslag zelf is onleesbaar";

// Why a value stored under the settings key that is no text does not read.
inline constexpr std::string_view settings_not_text_reason = "de opgeslagen waarde is geen tekst";

// None when nothing is stored; otherwise the stored settings, or the reason they do not read (what was stored
// is then also put under the second key, as text). A storage that did not read gives its own reason: it
// holds nothing, but what it held may have been settings.
std::optional<Result<Settings>> load_settings(KeyValueStore& store);

void store_settings(KeyValueStore& store, const Settings& settings);

}  // namespace vel
