// Whole frames of a document in which every text the user names is 25,000 characters long, and whose
// decision table has 10,000 rules that all match the test values: every pane of every notation with each kind
// of selection, every window and dialog, the decision-table window under every hit policy, each at the
// default window size and at a small one. In each the pointer rests on what the frame drew (long names show
// on hover) and every scroll area is scrolled from top to bottom. The toolkit's assertions end the process,
// so a text call past its limit fails the share of the test program that runs it; after every frame no
// vertex may be left out of the triangles, as one is when a call of more than 65,535 vertices wraps its
// indices without reaching the assertion.
#include <imgui_internal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "app/long_text_document.hpp"
#include "app/panes/canvas_search.hpp"
#include "app/views.hpp"
#include "app/windows/cleanup_dialog.hpp"
#include "app/windows/decision_table_window.hpp"
#include "app/windows/impact_window.hpp"
#include "app/windows/raci_matrix_window.hpp"
#include "app/windows/template_dialogs.hpp"
#include "canvas/viewport.hpp"
#include "model/text/id_text.hpp"
#include "panels/views/views_tree.hpp"
#include "settings/builtin_templates.hpp"
#include "support/address_checker.hpp"
#include "support/draw_list_check.hpp"
#include "support/drawn_targets.hpp"
#include "support/drawn_text.hpp"

namespace vel::long_text_sweep_test {

using test::Aim;
using test::Target;

// The window sizes of the sweep: the default one and a small one, where most texts pass their room.
const ImVec2 default_size(1200.0f, 800.0f), small_size(560.0f, 360.0f);

std::string size_name(ImVec2 size) {
  return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
}

constexpr int end_key = 77;

// What the pointer rests on per window in one pass, at most: spread over what the window drew.
constexpr std::size_t hovers_per_window = 8;
// Frames the pointer rests, each of this many seconds: past every hover text's delay.
constexpr int hover_frames = 3;
constexpr float hover_frame_seconds = 0.25f;

class LongTextFrames : public test::AppFixture {
 protected:
  void start(ImVec2 size, HitPolicy policy = HitPolicy::Collect) {
    ImGui::GetIO().DisplaySize = size;
    // As the program's SDL backend sets it: windows then resize from their edges, too.
    ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_HasMouseCursors;
    install_document(state, test::document_of_long_texts(policy), std::nullopt);
    // Every view open as a tab, every folder open in the Views pane.
    for (std::size_t v = 0; v < state.document.diagrams.size(); ++v) open_view(state, v);
    for (const Folder& folder : state.document.folders)
      open_folders_upward(state.views_tree, state.document, folder.id);
    checked_frames(2);
  }

  // Frames, each checked for a call that wrapped its indices.
  void checked_frames(int n) {
    for (int i = 0; i < n; ++i) {
      frames(1);
      const int unused = test::unused_vertices_of_frame();
      EXPECT_EQ(unused, 0) << "a drawing call passed the toolkit's limit: " << stage_;
      if (unused != 0) return;
    }
  }
  void checked_run(const test::InputScript& script) {
    for (const test::InputStep& step : script) {
      gui.apply(step);
      checked_frames(1);
    }
  }

  // Points of what the last frame drew that a pointer can rest on, by the name of their window (its
  // parents' names first): the middles of buttons, fields and rows, and the start of each row of text.
  static std::map<std::string, std::vector<ImVec2>> drawn_spots() {
    std::map<std::string, std::string> full_names;
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
      if (window->Active) full_names[test::short_window_name(window->Name)] = window->Name;
    std::map<std::string, std::vector<ImVec2>> spots;
    for (const Target& target : test::drawn_targets())
      if (target.aim != Aim::Label) spots[full_names[target.window]].push_back(target.box.GetCenter());
    const ImRect display(ImVec2(0, 0), ImGui::GetIO().DisplaySize);
    const ImGuiWindow* modal = ImGui::GetTopMostPopupModal();
    const float half_line = ImGui::GetFontSize() / 2;
    for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
      if (!window->Active || window->Hidden || (modal && window->RootWindow != modal)) continue;
      ImRect clip = window->ClipRect;
      clip.ClipWithFull(display);
      std::vector<ImVec2>& of_window = spots[window->Name];
      float row = -1e9f;
      for (const test::DrawnGlyph& glyph : test::drawn_glyphs(*window->DrawList)) {
        const ImVec2 at(glyph.at.x + 2, glyph.at.y + half_line);
        if (glyph.at.y == row || !clip.Contains(at)) continue;
        row = glyph.at.y;
        of_window.push_back(at);
      }
    }
    return spots;
  }

  // The pointer rests on a few spots of what the last frame drew in each window whose name, or a parent's,
  // holds the part (every window without one), long enough for every hover text.
  void hover_drawn(std::string_view part = {}, std::size_t per_window = hovers_per_window) {
    ImGuiIO& io = ImGui::GetIO();
    for (const auto& [window, spots] : drawn_spots()) {
      if (!part.empty() && window.find(part) == std::string::npos) continue;
      const std::size_t count = std::min(per_window, spots.size());
      for (std::size_t k = 0; k < count && !HasFailure(); ++k) {
        stage_ = "hover in " + window;
        io.DeltaTime = hover_frame_seconds;
        checked_run({test::input::MouseMove{spots[k * spots.size() / count]}});
        checked_frames(hover_frames - 1);
        io.DeltaTime = 1.0f / 60.0f;
      }
    }
    checked_run({test::input::MouseMove{ImVec2(-1.0f, -1.0f)}});
  }

  // Every window that scrolls, scrolled in steps from its top to its bottom and from its left to its right
  // edge, and back; with `thorough` twice, for the areas that show only once their window scrolled, and
  // hovered at the bottom.
  void scroll_through(bool thorough = true) {
    for (int round = 0; round < (thorough ? 2 : 1) && !HasFailure(); ++round) {
      std::vector<ImGuiWindow*> scrolling;
      for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
        if (window->Active && !window->Hidden && (window->ScrollMax.x > 0.0f || window->ScrollMax.y > 0.0f))
          scrolling.push_back(window);
      for (const float share : {0.25f, 0.5f, 0.75f, 1.0f, 0.0f}) {
        for (ImGuiWindow* window : scrolling) {
          ImGui::SetScrollX(window, window->ScrollMax.x * share);
          ImGui::SetScrollY(window, window->ScrollMax.y * share);
        }
        stage_ = "scrolled to " + std::to_string(share);
        checked_frames(1);
        if (share == 1.0f && round == 0 && thorough) hover_drawn();
      }
    }
  }

  // What the frame shows, hovered and scrolled.
  void sweep() {
    checked_frames(2);
    hover_drawn();
    scroll_through();
  }

  std::string stage_;
};

// The scenes of the sweep besides the decision-table window: the panes of each notation, then each window.
enum class Scene {
  ArchiMate,
  Bpmn,
  Erd,
  Organigram,
  Dmn,
  Raci,
  Validation,
  Impact,
  Cleanup,
  RaciMatrix,
  Templates,
  SaveTemplate,
  ImportMessages,
  ImportReport,
  UnsavedChanges,
  Menus,
};
constexpr const char* scene_names[] = {
    "ArchiMate",      "Bpmn",    "Erd",        "Organigram", "Dmn",          "Raci",           "Validation",
    "Impact",         "Cleanup", "RaciMatrix", "Templates",  "SaveTemplate", "ImportMessages", "ImportReport",
    "UnsavedChanges", "Menus"};
constexpr Notation scene_notations[] = {Notation::ArchiMate,  Notation::Bpmn, Notation::Erd,
                                        Notation::Organigram, Notation::Dmn,  Notation::Raci};

using SceneCase = std::tuple<Scene, ImVec2>;

std::string scene_case_name(const ::testing::TestParamInfo<SceneCase>& info) {
  return std::string(scene_names[static_cast<int>(std::get<0>(info.param))]) + "At" +
         size_name(std::get<1>(info.param));
}

class LongTextSweep : public LongTextFrames, public ::testing::WithParamInterface<SceneCase> {
 protected:
  // The view's selections of each kind: nothing, each kind of node, each kind of connection, a reference to
  // a view, a note.
  std::vector<Selection> selections_of(const Diagram& view) const {
    std::vector<Selection> selections{Selection::none()};
    std::vector<std::tuple<ElementType, std::optional<BpmnKind>, std::optional<DmnKind>>> node_kinds;
    for (const Node& node : view.nodes) {
      const auto kind =
          std::tuple(find_element(state.document.model, node.element)->kind, node.bpmn, node.dmn);
      if (std::find(node_kinds.begin(), node_kinds.end(), kind) != node_kinds.end()) continue;
      node_kinds.push_back(kind);
      selections.push_back(Selection::element(node.element));
    }
    std::vector<RelationshipType> connection_kinds;
    for (const Connection& connection : view.connections) {
      const RelationshipType type = find_relationship(state.document.model, connection.relationship)->kind;
      if (std::find(connection_kinds.begin(), connection_kinds.end(), type) != connection_kinds.end())
        continue;
      connection_kinds.push_back(type);
      selections.push_back(Selection::relationship(connection.relationship));
    }
    if (!view.view_refs.empty()) selections.push_back(Selection::view_ref(0));
    if (!view.notes.empty()) selections.push_back(Selection::note(0));
    return selections;
  }

  // The notation's view with nothing selected and the search and replace bar open on a word of every name,
  // hovered and scrolled; the context menu of its first node and its name edited in place (to its end); then
  // each selection, with the Properties and Relations panes hovered and scrolled.
  void sweep_notation(Notation notation) {
    choose_notation(state, notation);
    const Diagram* view = active_diagram(state);
    ASSERT_TRUE(view != nullptr && view->notation == notation);
    open_search(state, true);
    state.search->query = "lange";
    state.search->replacement = test::long_text_from("Vervanging");
    state.search->focus_requested = false;
    stage_ = "the view";
    sweep();
    if (!view->nodes.empty()) {
      // The first node's part in sight on the canvas, where the small window may show little of it.
      const ViewTransform transform = canvas_transform(state.canvas);
      const Rect& node = view->nodes.front().rect;
      const Point low = to_screen(transform, node.min), high = to_screen(transform, node.max);
      const Rect& canvas = state.canvas.canvas_rect;
      const Rect seen{{std::max(low.x, canvas.min.x), std::max(low.y, canvas.min.y)},
                      {std::min(high.x, canvas.max.x), std::min(high.y, canvas.max.y)}};
      const Point at = seen.center();
      // A RACI view draws its matrix, not its nodes.
      if (notation != Notation::Raci && seen.min.x + 2 < seen.max.x && seen.min.y + 2 < seen.max.y) {
        stage_ = "the context menu of a node";
        checked_run(
            {test::input::MouseMove{ImVec2(at.x, at.y)}, test::input::MouseDown{1}, test::input::MouseUp{1}});
        checked_frames(2);
        EXPECT_GT(ImGui::GetCurrentContext()->OpenPopupStack.Size, 0);
        hover_drawn("##Popup", 4);
        checked_run({test::input::KeyDown{test::escape_key}, test::input::KeyUp{test::escape_key}});
      }
      stage_ = "the node renamed in place";
      state.canvas.selection = Selection::element(view->nodes.front().element);
      checked_run({test::input::MouseMove{ImVec2(at.x, at.y)}, test::input::KeyDown{test::f2_key},
                   test::input::KeyUp{test::f2_key}});
      checked_frames(2);
      EXPECT_TRUE(state.canvas.rename_editor || state.raci_rename);
      checked_run({test::input::KeyDown{end_key}, test::input::KeyUp{end_key}});
      checked_run({test::input::KeyDown{test::escape_key}, test::input::KeyUp{test::escape_key}});
      checked_frames(1);
    }
    for (const Selection& selection : selections_of(*view)) {
      if (HasFailure()) return;
      state.canvas.selection = selection;
      checked_frames(2);
      hover_drawn("eigenschappen", 4);
      hover_drawn("relaties", 2);
      scroll_through(false);
    }
  }

  // Each menu of the menu bar opened, its entries and submenus hovered. The menus lie side by side from the
  // bar's left offset, each as wide as its label and twice the item spacing.
  void sweep_menus() {
    const ImGuiStyle& style = ImGui::GetStyle();
    float x = std::max({style.WindowPadding.x, style.ItemSpacing.x, style.DisplaySafeAreaPadding.x});
    for (const char* menu : {"Bestand", "Bewerken", "Repository", "Weergave", "Venster"}) {
      stage_ = menu;
      const float width = ImGui::CalcTextSize(menu).x;
      checked_run(
          test::click(ImVec2(x + style.ItemSpacing.x * 0.5f + width * 0.5f, ImGui::GetFrameHeight() * 0.5f)));
      x += width + 2 * style.ItemSpacing.x;
      checked_frames(2);
      EXPECT_TRUE(dialog_shown("##Menu_00")) << menu;
      hover_drawn("##Menu", hovers_per_window * 2);
      checked_run({test::input::KeyDown{test::escape_key}, test::input::KeyUp{test::escape_key}});
      checked_frames(1);
    }
  }

  // Opens the scene's window; answers the id of a dialog that must show.
  std::string open_window(Scene scene) {
    choose_notation(state, Notation::ArchiMate);
    checked_frames(1);
    const Id element = active_diagram(state)->nodes.front().element;
    switch (scene) {
      case Scene::Validation:
        state.validation_open = true;
        return "Modelvalidatie";
      case Scene::Impact:
        open_impact_analysis(state, element);
        state.impact_filter->depth = 5;
        return "impactanalyse";
      case Scene::Cleanup:
        start_cleanup(state);
        return "opruimen";
      case Scene::RaciMatrix:
        open_raci_matrix_window(state);
        return "RACI-matrix";
      case Scene::Templates: {
        Template own{test::long_text_from("Sjabloon"), test::long_text_from("Beschrijving"), {}, {}};
        own.elements.push_back(
            {ElementType::BusinessActor, test::long_text_from("Actor"), {{0, 0}, {120, 60}}});
        state.templates.push_back(own);
        open_templates_window(state);
        state.templates_window->name = test::long_text_from("Nieuwe view");
        // The user's own template, after the built-in ones, chosen.
        state.templates_window->selected = builtin_templates().size();
        return "sjablonen";
      }
      case Scene::SaveTemplate:
        start_save_view_as_template(state);
        state.save_template_window->name = test::long_text_from("Sjabloon");
        state.save_template_window->description = test::long_text_from("Beschrijving");
        return "sjabloon-bewaren";
      case Scene::ImportMessages:
        for (int i = 0; i < 40; ++i)
          state.import_messages.push_back("Regel " + std::to_string(i) + ": de relatie \"" +
                                          test::long_text_from("Relatie") + "\" is overgeslagen.");
        return "importmeldingen";
      case Scene::ImportReport: {
        // An exchange file of long names, most of them of types that the import leaves out with a message.
        std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<model "
            "xmlns=\"http://www.opengroup.org/xsd/archimate/3.0/\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" identifier=\"m\">\n<name>" +
            test::long_text_from("Ingelezen") + "</name>\n<elements>\n";
        for (int i = 0; i < 30; ++i)
          xml += "<element identifier=\"e" + std::to_string(i) + "\" xsi:type=\"" +
                 (i % 10 == 0 ? std::string("BusinessActor") : "Onbekend" + std::to_string(i)) + "\"><name>" +
                 test::long_text_from(std::to_string(i) + " Element") + "</name></element>\n";
        xml += "</elements>\n</model>\n";
        const std::filesystem::path file = temp.path() / "lang.xml";
        std::ofstream(file) << xml;
        platform.dialogs.answers.push_back(file);
        run_file_action(state, platform.dialogs, FileAction::ImportExchange);
        EXPECT_EQ(state.import_messages.size(), 27u);
        return "importmeldingen";
      }
      case Scene::UnsavedChanges:
        edit(test::long_text_from("Gewijzigd"));
        state.pending_action = FileAction::New;
        return "niet-opgeslagen";
      default:
        ADD_FAILURE() << "not a window";
        return "";
    }
  }
};

TEST_P(LongTextSweep, EveryFrameDrawsWithinTheToolkitsLimits) {
  const auto [scene, size] = GetParam();
  start(size);
  if (scene <= Scene::Raci) {
    sweep_notation(scene_notations[static_cast<int>(scene)]);
    return;
  }
  if (scene == Scene::Menus) {
    sweep_menus();
    return;
  }
  const std::string id = open_window(scene);
  checked_frames(2);  // a dialog sized to its content is laid out on its second frame
  ASSERT_TRUE(dialog_shown(id.c_str())) << id;
  // The windows that list what they found list long names.
  if (scene == Scene::Validation) {
    EXPECT_FALSE(state.validation->issues.empty());
  }
  if (scene == Scene::Impact) {
    std::size_t rows = 0;
    for (const ImpactSection& section : state.impact_results.sections()) rows += section.rows.size();
    EXPECT_GT(rows, 1u);
  }
  if (scene == Scene::Cleanup) {
    EXPECT_FALSE(state.cleanup->empty());
  }
  stage_ = id;
  sweep();
  EXPECT_TRUE(dialog_shown(id.c_str())) << id;
}

// The address checker's build sweeps at the usual window size, and the decision table under the policies
// whose results are long messages, lists and rule lists: every frame costs it many times more, and what the
// toolkit allows is the same in both builds.
#ifdef VELMORAND_ADDRESS_CHECKER
const ImVec2 sweep_sizes[] = {default_size};
constexpr HitPolicy swept_policies[] = {HitPolicy::Unique, HitPolicy::Collect, HitPolicy::RuleOrder};
#else
const ImVec2 sweep_sizes[] = {default_size, small_size};
constexpr HitPolicy swept_policies[] = {HitPolicy::Unique,     HitPolicy::Any,     HitPolicy::Priority,
                                        HitPolicy::First,      HitPolicy::Collect, HitPolicy::RuleOrder,
                                        HitPolicy::OutputOrder};
#endif

INSTANTIATE_TEST_SUITE_P(
    , LongTextSweep,
    ::testing::Combine(::testing::Values(Scene::ArchiMate, Scene::Bpmn, Scene::Erd, Scene::Organigram,
                                         Scene::Dmn, Scene::Raci, Scene::Validation, Scene::Impact,
                                         Scene::Cleanup, Scene::RaciMatrix, Scene::Templates,
                                         Scene::SaveTemplate, Scene::ImportMessages, Scene::ImportReport,
                                         Scene::UnsavedChanges, Scene::Menus),
                       ::testing::ValuesIn(sweep_sizes)),
    scene_case_name);

// The decision-table window of the long table under each hit policy, its test run matching every rule; under
// Collect also with each way of combining the outcomes.
using PolicyCase = std::tuple<HitPolicy, ImVec2>;

std::string policy_case_name(const ::testing::TestParamInfo<PolicyCase>& info) {
  static constexpr const char* names[] = {"Unique",  "Any",       "Priority",   "First",
                                          "Collect", "RuleOrder", "OutputOrder"};
  return std::string(names[static_cast<int>(std::get<0>(info.param))]) + "At" +
         size_name(std::get<1>(info.param));
}

class LongDecisionTableSweep : public LongTextFrames, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(LongDecisionTableSweep, EveryFrameDrawsWithinTheToolkitsLimits) {
  const auto [policy, size] = GetParam();
  start(size, policy);
  choose_notation(state, Notation::Dmn);
  Element* decision = test::first_decision_element(state.document);
  ASSERT_NE(decision, nullptr);
  state.canvas.selection = Selection::element(decision->id);
  open_decision_table_window(state, decision->id);
  state.decision_table_window->test_inputs = test::long_table_test_values();
  checked_frames(3);  // measured out of sight, then shown
  const std::string id = "###beslistabel-venster" + id_text(decision->id);
  ASSERT_TRUE(dialog_shown(id.c_str()));
  const std::vector<Aggregation> aggregations =
      policy == HitPolicy::Collect
          ? std::vector<Aggregation>{Aggregation::List, Aggregation::Sum, Aggregation::Min, Aggregation::Max,
                                     Aggregation::Count}
          : std::vector<Aggregation>{Aggregation::List};
  for (const Aggregation aggregation : aggregations) {
    decision->decision_table->aggregation = aggregation;
    stage_ = "the decision table";
    checked_frames(2);
    hover_drawn("beslistabel");
    scroll_through(false);
    if (HasFailure()) return;
  }
  hover_drawn("beslistabel");
  EXPECT_TRUE(dialog_shown(id.c_str()));
}

INSTANTIATE_TEST_SUITE_P(, LongDecisionTableSweep,
                         ::testing::Combine(::testing::ValuesIn(swept_policies),
                                            ::testing::ValuesIn(sweep_sizes)),
                         policy_case_name);

}  // namespace vel::long_text_sweep_test
