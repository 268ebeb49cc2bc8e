/*
 * Loads the settings from a key-value store and stores them as text; a value that does not read is
 * copied aside before its refusal is returned.
 */
#include "settings/settings_store.hpp"

#include <string>

namespace vel {

std::optional<Result<Settings>> load_settings(KeyValueStore& store) {
  auto text = store.get(std::string(settings_key));
  if (!text) {
    if (auto other = store.other_value(std::string(settings_key))) {
      store.set(std::string(unreadable_settings_key), std::move(*other));
      return refuse<Settings>(std::string(settings_not_text_reason));
    }
    // Must come before the none below, which tells the caller that nothing was stored.
    if (store.unreadable()) return refuse<Settings>(std::string(unreadable_storage_reason));
    return std::nullopt;
  }
  auto settings = deserialize_settings(*text);
  if (!settings) store.set(std::string(unreadable_settings_key), *text);
  return settings;
}

void store_settings(KeyValueStore& store, const Settings& settings) {
  store.set(std::string(settings_key), serialize_settings(settings));
}

}  // namespace vel
