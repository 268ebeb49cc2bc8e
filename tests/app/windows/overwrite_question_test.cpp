/*
 * Saving in place must ask first when another document has taken the open file's place on disk.
 * The tests open a real file from the temp folder, replace or remove it outside the app, then
 * save. A save that has to ask returns false without writing; the write follows in a later frame,
 * once the dialog's button is clicked.
 */
#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "document/document_file.hpp"
#include "document/document_reader.hpp"

namespace vel {
namespace {

class OverwriteQuestion : public test::AppFixture {
 protected:
  std::filesystem::path path = temp.path() / "Plan.quindar";

  void SetUp() override {
    Document own = new_document();
    own.model.name = "Plan";
    ASSERT_TRUE(write_document_file(own, path.string()));
    // The file must already be written, as the app opens it by path here and later saves go back
    // to it.
    state = create_app(nullptr, {path.string()});
  }
  // Another program moves a document of its own over the open file.
  void replace_on_disk() {
    Document other = new_document();
    other.model.name = "Een ander document";
    const auto elsewhere = temp.path() / "ander.quindar";
    ASSERT_TRUE(write_document_file(other, elsewhere.string()));
    std::filesystem::rename(elsewhere, path);
  }
  std::string model_name_on_disk() const {
    auto read = read_document_file(path.string());
    // A failed read yields its error text, so the comparison fails and shows the reason.
    return read ? read->model.name : read.error();
  }
  void answer(std::size_t button) {
    frames(2);  // a dialog sized to its content is laid out on its second frame
    // The index follows the order of these labels: 1 clicks "Annuleren".
    run(test::click(gui.button_in_last_row("bestand-gewijzigd", {"Opslaan", "Annuleren"}, button)));
  }
};

TEST_F(OverwriteQuestion, AFileReplacedOnDiskIsOverwrittenOnlyAfterOpslaan) {
  replace_on_disk();
  edit("Gewijzigd");
  EXPECT_FALSE(save_document_in_place(state, platform.dialogs));
  EXPECT_TRUE(popup_open("bestand-gewijzigd"));
  answer(1);  // Annuleren
  EXPECT_FALSE(state.overwrite_question);
  EXPECT_FALSE(popup_open("bestand-gewijzigd"));
  EXPECT_EQ(model_name_on_disk(), "Een ander document");
  EXPECT_EQ(state.document.model.name, "Gewijzigd");
  EXPECT_TRUE(has_unsaved_changes(state));

  // Cancelling did not accept the other document, so the next save asks again.
  EXPECT_FALSE(save_document_in_place(state, platform.dialogs));
  answer(0);  // Opslaan
  EXPECT_FALSE(state.overwrite_question);
  EXPECT_EQ(model_name_on_disk(), "Gewijzigd");
  EXPECT_FALSE(has_unsaved_changes(state));
  // Overwriting keeps the path, so no file dialog was needed.
  EXPECT_TRUE(platform.dialogs.calls.empty());

  // What the program wrote itself is no change on disk.
  edit("Weer gewijzigd");
  EXPECT_TRUE(save_document_in_place(state, platform.dialogs));
  EXPECT_EQ(model_name_on_disk(), "Weer gewijzigd");
}

TEST_F(OverwriteQuestion, AnUnchangedOrRemovedFileIsSavedWithoutAsking) {
  edit("Gewijzigd");
  EXPECT_TRUE(save_document_in_place(state, platform.dialogs));
  EXPECT_EQ(model_name_on_disk(), "Gewijzigd");
  // With nothing left at the path there is nothing to overwrite, and saving creates the file
  // again.
  std::filesystem::remove(path);
  edit("Opnieuw");
  EXPECT_TRUE(save_document_in_place(state, platform.dialogs));
  EXPECT_EQ(model_name_on_disk(), "Opnieuw");
  EXPECT_FALSE(state.overwrite_question);
}

}  // namespace
}  // namespace vel
