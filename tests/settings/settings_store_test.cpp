#include "settings/settings_store.hpp"

#include <gtest/gtest.h>

#include "app/dock/dock_layout.hpp"

namespace vel {
namespace {

Settings changed_settings() {
  Settings settings;
  settings.dock = default_dock_layout();
  settings.show_type_names = true;
  settings.templates = {{.name = "Mijn sjabloon", .description = "", .elements = {}, .relationships = {}}};
  settings.export_dir = std::filesystem::path("/tmp/export");
  return settings;
}

TEST(SettingsStore, NothingStoredReadsAsNothing) {
  FakeKeyValueStore store;
  EXPECT_FALSE(load_settings(store));
  EXPECT_TRUE(store.texts.empty());
}

// A storage whose own texts did not read holds nothing, yet is told apart from one that never held settings.
TEST(SettingsStore, AnUnreadableStorageReadsAsARefusal) {
  FakeKeyValueStore store;
  store.unreadable_texts = true;
  auto loaded = load_settings(store);
  ASSERT_TRUE(loaded);
  ASSERT_FALSE(*loaded);
  EXPECT_EQ(loaded->error(), unreadable_storage_reason);
  EXPECT_TRUE(store.texts.empty());
}

// A value under the key that is no text reads as a refusal and is kept aside as text, as a text that does
// not read is.
TEST(SettingsStore, AValueThatIsNoTextReadsAsARefusalAndIsKeptAside) {
  for (const char* value : {"5", "{\"dock\": \"x\"}", "[]"}) {
    FakeKeyValueStore store;
    store.other_values["instellingen-v2"] = value;
    auto loaded = load_settings(store);
    ASSERT_TRUE(loaded) << value;
    ASSERT_FALSE(*loaded) << value;
    EXPECT_EQ(loaded->error(), settings_not_text_reason);
    EXPECT_EQ(store.texts["instellingen-v2-onleesbaar"], value);
    store_settings(store, changed_settings());
    EXPECT_EQ(store.other_value("instellingen-v2"), std::nullopt);
    EXPECT_TRUE(load_settings(store).value());
  }
}

TEST(SettingsStore, StoresUnderTheKeyAndReadsBack) {
  FakeKeyValueStore store;
  store_settings(store, changed_settings());
  ASSERT_EQ(store.texts.count("instellingen-v2"), 1u);
  auto loaded = load_settings(store);
  ASSERT_TRUE(loaded && *loaded);
  EXPECT_EQ(**loaded, changed_settings());
  EXPECT_EQ(store.texts.count("instellingen-v2-onleesbaar"), 0u);
}

TEST(SettingsStore, AnUnreadableValueIsKeptAsideBeforeTheNextStoreReplacesIt) {
  FakeKeyValueStore store;
  std::string damaged = serialize_settings(changed_settings());
  damaged.replace(damaged.find("Straight"), 8, "Recht");
  store.texts["instellingen-v2"] = damaged;

  auto loaded = load_settings(store);
  ASSERT_TRUE(loaded);
  ASSERT_FALSE(*loaded);
  EXPECT_NE(loaded->error().find("unknown variant `Recht`"), std::string::npos);
  store_settings(store, Settings{.dock = default_dock_layout()});
  EXPECT_EQ(store.texts["instellingen-v2-onleesbaar"], damaged);
  EXPECT_EQ(store.texts["instellingen-v2"], serialize_settings(Settings{.dock = default_dock_layout()}));
}

}  // namespace
}  // namespace vel
