/*
 * Checks the state that create_app builds from a key-value store, which may be null, and the
 * command-line arguments, and what save_app_settings puts back into a store. Settings that cannot
 * be read give way to the defaults, with the reason on stderr and a notice in the status, while
 * the old content is kept aside. The tests with a real storage file go round twice: start, save,
 * then start again from the same file to see that the notice is gone.
 */
#include "app/create_app.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "app/commands/document_commands.hpp"
#include "document/document_file.hpp"
#include "platform/file_key_value_store.hpp"
#include "settings/settings_store.hpp"
#include "support/temp_dir.hpp"

namespace vel {
namespace {

TEST(CreateApp, StartsWithANewSavedDocumentAndOneTab) {
  AppState state = create_app(nullptr, {});
  EXPECT_EQ(state.document.model.name, "Nieuwe repository");
  ASSERT_EQ(state.document.diagrams.size(), 1u);
  EXPECT_EQ(state.document.diagrams[0].name, "Standaardview");
  EXPECT_EQ(state.open_views, std::vector<Id>{state.document.diagrams[0].id});
  EXPECT_EQ(state.notation, Notation::ArchiMate);
  // The history begins at the text that counts as saved, so a new document is unchanged although
  // it has no file yet.
  EXPECT_EQ(state.history.current(), state.saved_text);
  EXPECT_TRUE(state.history.undo_entries().empty());
  EXPECT_FALSE(has_unsaved_changes(state));
  EXPECT_FALSE(state.canvas.status.has_value());
  EXPECT_TRUE(state.canvas.snap_to_grid);
  EXPECT_EQ(state.canvas.default_routing, Routing::Straight);
  EXPECT_FALSE(state.show_type_names);
}

TEST(CreateApp, TakesTheStoredSettingsAndStoresThemBack) {
  // Type names, snapping and routing are the opposite of the defaults in the test above, so a
  // setting that was not taken over shows up.
  Settings stored{.dock = new_dock_state(Pane::Canvas),
                  .show_type_names = true,
                  .snap_to_grid = false,
                  .default_routing = Routing::Orthogonal,
                  .templates = {Template{.name = "Eigen", .description = "van mij"}},
                  .export_dir = std::filesystem::path("/tmp/exports")};
  FakeKeyValueStore storage;
  store_settings(storage, stored);
  AppState state = create_app(&storage, {});
  EXPECT_EQ(state.dock, stored.dock);
  EXPECT_TRUE(state.show_type_names);
  EXPECT_FALSE(state.canvas.snap_to_grid);
  EXPECT_EQ(state.canvas.default_routing, Routing::Orthogonal);
  EXPECT_EQ(state.templates, stored.templates);
  EXPECT_EQ(state.export_dir, stored.export_dir);

  FakeKeyValueStore again;
  save_app_settings(state, again);
  // Compares the raw stored texts. The second store started empty, so saving must produce the same
  // keys and the same text, not just equal settings.
  EXPECT_EQ(again.texts, storage.texts);
}

TEST(CreateApp, SettingsThatDoNotReadLeaveTheDefaults) {
  FakeKeyValueStore storage;
  // The text is well formed, but has a number where true or false belongs.
  storage.set(std::string(settings_key), "(show_type_names: 12)");
  ::testing::internal::CaptureStderr();
  AppState state = create_app(&storage, {});
  const std::string log = ::testing::internal::GetCapturedStderr();
  // Finding the text at position 0 makes this a check on how the log begins.
  EXPECT_EQ(log.rfind("velmorand: opgeslagen instellingen niet gelezen: ", 0), 0u) << log;
  // The expected reason comes from the reader itself, so its wording can change without touching
  // this test.
  EXPECT_NE(log.find(deserialize_settings("(show_type_names: 12)").error()), std::string::npos) << log;
  EXPECT_EQ(state.dock, default_dock_layout());
  EXPECT_FALSE(state.show_type_names);
  EXPECT_TRUE(state.canvas.snap_to_grid);
  EXPECT_EQ(state.canvas.status, std::string(unreadable_settings_notice));
  // The copy is already there after the start, before anything is stored over the original.
  EXPECT_EQ(storage.texts[std::string(unreadable_settings_key)], "(show_type_names: 12)");

  // A document that did not open is told first; one that opened leaves the notice.
  ::testing::internal::CaptureStderr();
  // The status holds one message, so the failed document wins over the settings notice. The
  // unreadable text still stands under the settings key, which is why each of these starts meets
  // it again.
  EXPECT_EQ(create_app(&storage, {"/bestaat/niet/Plan.quindar"}).canvas.status,
            "openen mislukt: bestand of map bestaat niet");
  test::TempDir temp;
  const auto path = temp.path() / "Plan.quindar";
  ASSERT_TRUE(write_document_file(new_document(), path.string()).ok());
  EXPECT_EQ(create_app(&storage, {path.string()}).canvas.status, std::string(unreadable_settings_notice));
  ::testing::internal::GetCapturedStderr();
}

// A storage file that is no JSON at all holds no settings, but may have held them: the start says so as for
// settings that do not read, and the file is kept aside at the first store.
TEST(CreateApp, AStorageFileThatDoesNotReadIsToldAtStart) {
  test::TempDir temp;
  const auto file = temp.path() / "opslag.json";
  // The second text is 100,000 opening brackets: nesting that deep can exhaust the stack of a
  // recursive parser, and it has to end as an unreadable file like the first.
  for (const std::string& text : {std::string("dit is geen json {"), std::string(100'000, '[')}) {
    std::ofstream(file, std::ios::trunc) << text;
    FileKeyValueStore storage(file);
    ::testing::internal::CaptureStderr();
    AppState state = create_app(&storage, {});
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Only the first 20 characters are printed on failure, to keep the long text out of the
    // output.
    EXPECT_EQ(state.canvas.status, std::string(unreadable_settings_notice)) << text.substr(0, 20);
    EXPECT_NE(log.find(unreadable_storage_reason), std::string::npos) << log;
    EXPECT_EQ(state.dock, default_dock_layout());
    EXPECT_TRUE(state.templates.empty());

    save_app_settings(state, storage);
    // save_app_settings fills the store and save() writes the file, so both are needed before a
    // second store can read the result.
    ASSERT_TRUE(storage.save().ok());
    // remove gives true only if the file was there, so this proves that the old file was kept
    // aside and also clears it for the next round.
    ASSERT_TRUE(std::filesystem::remove(temp.path() / "opslag.json.onleesbaar"));
    FileKeyValueStore again(file);
    EXPECT_FALSE(create_app(&again, {}).canvas.status.has_value());
  }

  // The fake storage tells it the same way.
  FakeKeyValueStore fake;
  fake.unreadable_texts = true;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(create_app(&fake, {}).canvas.status, std::string(unreadable_settings_notice));
  ::testing::internal::GetCapturedStderr();
}

// A storage file that reads, but holds under the settings key a value that is no text, is told as one that
// does not read; the value is kept aside as text under the second key, and the next start reads the settings
// stored since.
TEST(CreateApp, ASettingsValueThatIsNoTextIsToldAtStart) {
  test::TempDir temp;
  const auto file = temp.path() / "opslag.json";
  // A number, an object, a list and null. The list wraps a text that would be valid settings: it
  // must not be dug out, so show_type_names stays false below. null counts as a value that is
  // present, not as a missing key.
  for (const std::string value : {"5", "{\"dock\": \"(x)\"}", "[\"(show_type_names: true)\"]", "null"}) {
    // The key is spelled out here because the file is written by hand; it has to match
    // settings_key, or the store would simply find no settings.
    std::ofstream(file, std::ios::trunc) << "{\"instellingen-v2\": " + value + "}";
    FileKeyValueStore storage(file);
    ::testing::internal::CaptureStderr();
    AppState state = create_app(&storage, {});
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(state.canvas.status, std::string(unreadable_settings_notice)) << value;
    EXPECT_NE(log.find(settings_not_text_reason), std::string::npos) << log;
    EXPECT_EQ(state.dock, default_dock_layout());
    EXPECT_FALSE(state.show_type_names);

    // Moves one setting off its default, so the next start can show that it read the stored
    // settings and did not fall back again.
    state.show_type_names = true;
    save_app_settings(state, storage);
    ASSERT_TRUE(storage.save().ok());
    FileKeyValueStore again(file);
    // The value comes back exactly as it was spelled in the file, including the space after the
    // colon in the object.
    EXPECT_EQ(again.get(std::string(unreadable_settings_key)), value);
    const AppState next = create_app(&again, {});
    EXPECT_FALSE(next.canvas.status.has_value()) << value;
    EXPECT_TRUE(next.show_type_names);
  }
}

TEST(CreateApp, OpensADocumentNamedOnTheCommandLine) {
  test::TempDir temp;
  Document doc = new_document();
  doc.model.name = "Plan";
  auto path = temp.path() / "Plan.quindar";
  ASSERT_TRUE(write_document_file(doc, path.string()).ok());
  // Only the first argument is opened; the extra one is passed over without a message.
  AppState state = create_app(nullptr, {path.string(), "overbodig"});
  EXPECT_EQ(state.document.model.name, "Plan");
  EXPECT_EQ(state.path, path);
  EXPECT_FALSE(has_unsaved_changes(state));
}

TEST(CreateApp, AMissingCommandLineDocumentLeavesTheNewOneWithTheReason) {
  AppState state = create_app(nullptr, {"/bestaat/niet/Plan.quindar"});
  EXPECT_EQ(state.document.model.name, "Nieuwe repository");
  EXPECT_FALSE(state.path.has_value());
  ASSERT_TRUE(state.canvas.status.has_value());
  EXPECT_TRUE(state.canvas.status->starts_with("openen mislukt: ")) << *state.canvas.status;
  // The prefix alone is not enough: some reason must follow it, whose wording is left open here.
  EXPECT_GT(state.canvas.status->size(), std::string("openen mislukt: ").size());
}

TEST(CreateApp, IgnoresOtherExtensionsWithoutAMessage) {
  // None of these paths exist, so trying to open one would leave a failure in the status; its
  // absence shows that the argument was ignored. The extension is compared with regard to case, so
  // ".QUINDAR" does not count.
  for (const char* argument :
       {"/bestaat/niet/Plan.QUINDAR", "/bestaat/niet/Plan", "/bestaat/niet/Plan.json"}) {
    AppState state = create_app(nullptr, {argument});
    EXPECT_FALSE(state.canvas.status.has_value()) << argument;
    EXPECT_FALSE(state.path.has_value());
  }
}

}  // namespace
}  // namespace vel
