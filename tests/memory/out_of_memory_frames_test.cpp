#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "../../bench/model_shaped_document.hpp"
#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "app/frame.hpp"
#include "app/fresh_lists.hpp"
#include "canvas/viewport.hpp"
#include "document/document_file.hpp"
#include "document/document_reader.hpp"
#include "document/snapshot.hpp"
#include "memory/failing_allocations.hpp"
#include "model/text/id_text.hpp"
#include "model/text/unicode.hpp"
#include "support/drawn_text.hpp"
#include "support/fake_platform.hpp"
#include "support/headless_gui.hpp"
#include "support/item_locator.hpp"
#include "support/temp_dir.hpp"

namespace vel::test {
namespace {

// Lists of the 4,000 elements and the snapshot of the document are each far above this; what a quiet frame
// allocates is below it.
constexpr std::size_t kRoom = 32 * 1024;
constexpr int kElements = 4000;

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The program with a model-shaped document of 4,000 elements opened from a file, run in whole frames of
// which some find no room for a large allocation.
class OutOfMemoryFrames : public ::testing::Test {
 protected:
  AppState state = create_app(nullptr, {});
  FakePlatform platform;
  HeadlessGui gui;
  TempDir temp;
  std::filesystem::path file;
  std::string original_name;

  void SetUp() override {
    file = temp.path() / "groot.quindar";
    ASSERT_TRUE(
        write_document_file(model_shaped_document(kElements, views_in_folders(kElements)), file.string()));
    auto read = read_document_file(file.string());
    ASSERT_TRUE(read);
    install_document(state, std::move(*read), file);
    original_name = element().name;
    // The lower-casing table is made once for the program's run, as a rule long before a shortage.
    unicode_lower("Ä");
  }

  Element& element() { return state.document.model.elements[7]; }

  void update(bool short_of_memory) {
    if (!short_of_memory) return update_frame(state, platform.services());
    const std::uint64_t refused = refused_allocations();
    {
      const AllocationLimit limit(kRoom);
      update_frame(state, platform.services());
    }
    refused_in_frames += refused_allocations() - refused;
    if (state.canvas.status) reported.insert(*state.canvas.status);
  }
  void frames(int n, bool short_of_memory = false) {
    for (int i = 0; i < n; ++i) gui.frame([&] { update(short_of_memory); });
  }
  void run(const InputScript& script, bool short_of_memory = false) {
    gui.run(script, [&] { update(short_of_memory); });
  }
  // An element renamed as the Properties pane renames it, with the input that carried the change, on the
  // canvas's empty bottom right.
  void rename_element(const std::string& name, bool short_of_memory = false) {
    element().name = name;
    note_document_change(state, element_change(element().id));
    run(click(ImVec2(1150.0f, 740.0f)), short_of_memory);
  }
  // The status bar's text as drawn, without the blanks, which draw nothing.
  std::string status_bar_text() const {
    const ImGuiWindow* bar = ImGui::FindWindowByName("statusbalk");
    return bar ? drawn_text(*bar->DrawList) : std::string();
  }
  // The program goes on after the shortage: the step reported it, the status bar shows a message of it, and
  // with room again a new edit becomes an undo step, every kept list is whole, and Save writes the document.
  void expect_program_goes_on(const std::string& message) {
    EXPECT_GT(refused_in_frames, 0u);
    EXPECT_TRUE(reported.contains(message)) << ::testing::PrintToString(reported);
    frames(1);
    EXPECT_NE(status_bar_text().find("mislukt:onvoldoendegeheugen"), std::string::npos) << status_bar_text();

    rename_element("Na het tekort");
    frames(2);
    ASSERT_TRUE(state.history.can_undo());
    undo(state);
    frames(1);
    EXPECT_NE(element().name, "Na het tekort");
    redo(state);
    frames(1);
    EXPECT_EQ(element().name, "Na het tekort");
    frames(1);
    expect_kept_lists_fresh(state, nullptr);
    ASSERT_TRUE(save_document(state, file));
    auto saved = read_document_file(file.string());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->model.elements[7].name, "Na het tekort");
    EXPECT_EQ(window_title_of(state), "groot.quindar - Velmorand");
  }

  std::uint64_t refused_in_frames = 0;
  std::set<std::string> reported;  // the status texts after frames short of memory
};

TEST_F(OutOfMemoryFrames, TheRepositoryBuiltAfterOpeningWithoutRoomIsBuiltWholeLater) {
  frames(3, true);
  expect_program_goes_on("Repository bijwerken mislukt: onvoldoende geheugen");
}

// The file read, its first snapshot finds no room: the document is installed with its path all the same, so
// that a save goes to its own file, and counts as unsaved until the history and a save have it.
TEST_F(OutOfMemoryFrames, ADocumentOpenedWithoutRoomForItsSnapshotKeepsItsPath) {
  const std::filesystem::path other = temp.path() / "ander.quindar";
  ASSERT_TRUE(
      write_document_file(model_shaped_document(kElements, views_in_folders(kElements)), other.string()));
  auto read = read_document_file(other.string());
  ASSERT_TRUE(read);
  {
    const AllocationLimit limit(kRoom);
    install_document(state, std::move(*read), other);
  }
  EXPECT_EQ(state.path, other);
  EXPECT_EQ(*state.canvas.status, "Stap voor ongedaan maken vastleggen mislukt: onvoldoende geheugen");
  EXPECT_TRUE(has_unsaved_changes(state));
  EXPECT_EQ(window_title_of(state), "ander.quindar (gewijzigd) - Velmorand");
  frames(2);
  EXPECT_EQ(state.history.current(), serialize_document_snapshot(state.document));
  EXPECT_EQ(window_title_of(state), "ander.quindar (gewijzigd) - Velmorand");
  ASSERT_TRUE(save_document(state, *state.path));
  EXPECT_FALSE(has_unsaved_changes(state));
  EXPECT_EQ(read_document_file(other.string())->model.elements.size(), state.document.model.elements.size());
}

TEST_F(OutOfMemoryFrames, AnEditWhoseSnapshotFindsNoRoomStaysAndIsRecordedLater) {
  frames(2);
  const std::uint64_t history_before = state.history.revision();
  rename_element("Zonder ruimte", true);
  frames(3, true);
  // The edit is in the document, not yet in the history; the snapshot is tried again after the next input.
  EXPECT_EQ(element().name, "Zonder ruimte");
  EXPECT_EQ(state.history.revision(), history_before);
  EXPECT_FALSE(state.history.can_undo());
  EXPECT_TRUE(reported.contains("Stap voor ongedaan maken vastleggen mislukt: onvoldoende geheugen"));
  EXPECT_EQ(platform.window.titles.back(), "groot.quindar (gewijzigd) - Velmorand");
  frames(1);
  EXPECT_NE(status_bar_text().find("mislukt:onvoldoendegeheugen"), std::string::npos);

  run(click(ImVec2(1150.0f, 740.0f)));
  frames(1);
  ASSERT_TRUE(state.history.can_undo());
  EXPECT_EQ(window_title_of(state), "groot.quindar (gewijzigd) - Velmorand");
  undo(state);
  EXPECT_EQ(element().name, original_name);
  redo(state);
  EXPECT_EQ(element().name, "Zonder ruimte");
  ASSERT_TRUE(save_document(state, file));
  EXPECT_EQ(read_document_file(file.string())->model.elements[7].name, "Zonder ruimte");
}

TEST_F(OutOfMemoryFrames, UndoRightAfterAFailedSnapshotUndoesTheEditAlone) {
  frames(2);
  rename_element("Eerste", false);
  frames(2);
  rename_element("Tweede", true);
  frames(3, true);
  // Without room the step is refused, the edit kept.
  {
    const AllocationLimit limit(kRoom);
    undo(state);
  }
  EXPECT_EQ(element().name, "Tweede");
  EXPECT_EQ(*state.canvas.status, "Stap voor ongedaan maken vastleggen mislukt: onvoldoende geheugen");
  // With room the edit becomes a step of its own first, and the undo takes back that step only.
  undo(state);
  EXPECT_EQ(element().name, "Eerste");
  redo(state);
  EXPECT_EQ(element().name, "Tweede");
}

TEST_F(OutOfMemoryFrames, ASearchWithoutRoomIsClosedAndTheCanvasGoesOn) {
  frames(2);
  run(chord('f', true));
  ASSERT_TRUE(state.search);
  run(typing("k"), true);
  EXPECT_FALSE(state.search);
  EXPECT_FALSE(state.canvas.search_hits);
  expect_program_goes_on("Zoeken mislukt: onvoldoende geheugen");
  // A search with room finds every hit.
  run(chord('f', true));
  run(typing("klantportaal"));
  ASSERT_TRUE(state.search);
  EXPECT_GT(state.element_lists.search_results().count(), 1000u);
}

TEST_F(OutOfMemoryFrames, TheValidationWindowWithoutRoomIsClosed) {
  frames(2);
  state.validation_open = true;
  frames(1, true);
  EXPECT_FALSE(state.validation_open);
  EXPECT_FALSE(state.validation);
  expect_program_goes_on("Modelvalidatie mislukt: onvoldoende geheugen");
  state.validation_open = true;
  frames(2);
  ASSERT_TRUE(state.validation);
  EXPECT_FALSE(state.validation->issues.empty());
}

TEST_F(OutOfMemoryFrames, ASaveWithoutRoomFailsAndLeavesTheFileAsItWas) {
  frames(2);
  rename_element("Onopgeslagen");
  frames(2);
  const std::string before = file_bytes(file);
  bool saved = true;
  {
    const AllocationLimit limit(kRoom);
    saved = save_document(state, file);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(*state.canvas.status, "opslaan mislukt: onvoldoende geheugen");
  EXPECT_EQ(file_bytes(file), before);
  EXPECT_TRUE(has_unsaved_changes(state));
  EXPECT_EQ(window_title_of(state), "groot.quindar (gewijzigd) - Velmorand");
  ASSERT_TRUE(save_document(state, file));
  EXPECT_EQ(read_document_file(file.string())->model.elements[7].name, "Onopgeslagen");
  EXPECT_FALSE(has_unsaved_changes(state));
}

TEST_F(OutOfMemoryFrames, AWindowCloseWithoutRoomToCompareAsksFirst) {
  frames(2);
  // A change in the frame of the close: only a fresh serialisation could tell, and it finds no room.
  element().name = "Nog niet vastgelegd";
  note_document_change(state, element_change(element().id));
  platform.window.close_request = true;
  frames(1, true);
  platform.window.close_request = false;
  EXPECT_EQ(platform.window.cancels, 1);
  EXPECT_EQ(state.pending_action, FileAction::Quit);
  frames(2);
  EXPECT_EQ(element().name, "Nog niet vastgelegd");
}

// A documentation of 40,000 characters being edited takes a letter while memory is short, and more with room.
class OutOfMemoryTyping : public ::testing::Test {
 protected:
  AppState state = create_app(nullptr, {});
  FakePlatform platform;
  HeadlessGui gui;
  Id kassa;
  std::string documentation = std::string(40000, 'a');
  std::size_t room = kRoom;

  void SetUp() override {
    unicode_lower("Ä");
    kassa = add_element_from_str(state.document.model, ElementType::Process, "Kassa");
    find_element_mut(state.document.model, kassa)->documentation = documentation;
    state.document.diagrams[0].nodes.push_back(Node{kassa, {{40, 40}, {160, 100}}});
    note_document_change(state, whole_document_change());
    frames(3);
  }
  void run(const InputScript& script, bool short_of_memory = false) {
    gui.run(script, [&] {
      if (!short_of_memory) return update_frame(state, platform.services());
      const AllocationLimit limit(room);
      update_frame(state, platform.services());
    });
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) run({input::Idle{}});
  }
  ImVec2 on_canvas(Point model) const {
    const Point p = to_screen(canvas_transform(state.canvas), model);
    return ImVec2(p.x, p.y);
  }
  const std::string& text() { return find_element(state.document.model, kassa)->documentation; }
};

// With room for a copy of the text but not for a text one letter longer, the letter fails inside the
// toolkit's field; with less, before the field is drawn.
class OutOfMemoryTypingRooms : public OutOfMemoryTyping, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(OutOfMemoryTypingRooms, ALongFieldGoesOnAfterALetterFoundNoRoom) {
  room = GetParam();
  run(click(on_canvas(Point{100, 70})));
  frames(1);
  const std::optional<ImVec2> field =
      locate_item_in("/eigenschappen_", {"element" + id_text(kassa), "##documentatie"},
                     [&](ImVec2 p) { run({input::MouseMove{p}}); });
  ASSERT_TRUE(field);
  run(click(*field));
  const std::uint64_t refused = refused_allocations();
  run(typing("x"), true);
  run(typing("x"), true);
  EXPECT_GT(refused_allocations(), refused);
  // A field whose pane was cut short lets go of the keyboard; a click takes it up again (not so soon that
  // it makes a double click, which would select the whole text: a word without blanks).
  frames(60);
  run(click(*field));
  run(typing("y"));
  run(click(on_canvas(Point{600, 300})));
  frames(kSnapshotFrames + 1);
  // The letters typed without room were refused whole, not kept in the field out of the document's sight to
  // come back with a later letter; the letter typed with room is in the text.
  EXPECT_EQ(text().size(), documentation.size() + 1);
  EXPECT_NE(text().find('y'), std::string::npos);
  EXPECT_EQ(text().find('x'), std::string::npos);
  ASSERT_TRUE(state.history.can_undo());
}

INSTANTIATE_TEST_SUITE_P(Rooms, OutOfMemoryTypingRooms, ::testing::Values(kRoom, 60000));

}  // namespace
}  // namespace vel::test
