#include "app/create_app.hpp"

#include <gtest/gtest.h>

#include "app/document_commands.hpp"
#include "document/document_file.hpp"
#include "support/temp_dir.hpp"

namespace vel {
namespace {

TEST(CreateApp, StartsWithANewSavedDocumentAndOneTab) {
  AppState state = create_app({});
  EXPECT_EQ(state.document.model.name, "Nieuwe repository");
  ASSERT_EQ(state.document.diagrams.size(), 1u);
  EXPECT_EQ(state.document.diagrams[0].name, "Standaardview");
  EXPECT_EQ(state.open_views, std::vector<Id>{state.document.diagrams[0].id});
  EXPECT_EQ(state.notation, Notation::ArchiMate);
  EXPECT_EQ(state.history.current(), state.saved_text);
  EXPECT_TRUE(state.history.undo_entries().empty());
  EXPECT_FALSE(has_unsaved_changes(state));
  EXPECT_FALSE(state.canvas.status.has_value());
  EXPECT_TRUE(state.canvas.snap_to_grid);
  EXPECT_EQ(state.canvas.default_routing, Routing::Straight);
  EXPECT_FALSE(state.show_type_names);
}

TEST(CreateApp, OpensADocumentNamedOnTheCommandLine) {
  test::TempDir temp;
  Document doc = new_document();
  doc.model.name = "Plan";
  auto path = temp.path() / "Plan.quindar";
  ASSERT_TRUE(write_document_file(doc, path.string()).ok());
  AppState state = create_app({path.string(), "overbodig"});
  EXPECT_EQ(state.document.model.name, "Plan");
  EXPECT_EQ(state.path, path);
  EXPECT_FALSE(has_unsaved_changes(state));
}

TEST(CreateApp, AMissingCommandLineDocumentLeavesTheNewOneWithTheReason) {
  AppState state = create_app({"/bestaat/niet/Plan.quindar"});
  EXPECT_EQ(state.document.model.name, "Nieuwe repository");
  EXPECT_FALSE(state.path.has_value());
  ASSERT_TRUE(state.canvas.status.has_value());
  EXPECT_TRUE(state.canvas.status->starts_with("openen mislukt: ")) << *state.canvas.status;
  EXPECT_GT(state.canvas.status->size(), std::string("openen mislukt: ").size());
}

TEST(CreateApp, IgnoresOtherExtensionsWithoutAMessage) {
  for (const char* argument :
       {"/bestaat/niet/Plan.QUINDAR", "/bestaat/niet/Plan", "/bestaat/niet/Plan.json"}) {
    AppState state = create_app({argument});
    EXPECT_FALSE(state.canvas.status.has_value()) << argument;
    EXPECT_FALSE(state.path.has_value());
  }
}

}  // namespace
}  // namespace vel
