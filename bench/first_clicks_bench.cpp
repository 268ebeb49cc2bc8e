// The first clicks after a document was opened, on a document of range(0) elements with its views in
// folders, with no warm-up click: another document of the same shape and size installed as the Open command
// installs it and its frames settled, untimed, then
// - BM_FirstTenClicksAfterOpen: ten clicks, each on another node of the open view, each timed on its own over
//   the frames of the click (press, release and the quiet frames after them); the pointer is brought to each
//   node untimed. Its time is the slowest of the ten; `click_1_ms` … `click_10_ms` give each click's mean and
//   `worst_vs_1k` the largest ratio of a click to the same click at 1,000 elements timed earlier in the same
//   run (goal: at most 2 at 100,000 and 1,000,000 elements).
// - BM_OwnerFieldFirstUse: a node clicked untimed, then two clicks into the owner field of the element it
//   selects, each timed the same way and left with Escape; `first_ms` and `second_ms` give their means and
//   `first_vs_second` the ratio of the first use to the second (goal: at most 2).
// The two documents take turns; one round runs before the timing. BM_LookupsBuiltWithOpen times what the open
// builds for them.
#include <benchmark/benchmark.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "canvas/viewport.hpp"
#include "model/text/id_text.hpp"
#include "panels/properties/model_owners.hpp"
#include "panels/relationship_ends.hpp"
#include "panels/views_by_element.hpp"
#include "views_in_folders_app.hpp"

namespace vel {
namespace {

constexpr std::size_t clicks_after_open = 10;
constexpr int reference_elements = 1'000;

// The means at 1,000 elements of each benchmark and measure, kept for the larger sizes that run after them.
std::map<std::string, double>& reference_means() {
  static std::map<std::string, double> means;
  return means;
}

double elapsed_ms(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Installs the other document as the Open command does, keeping the one shown as the next other, and runs
// the frames after it.
void open_other(ViewsInFoldersApp& app, Document& other) {
  Document shown = std::move(app.state.document);
  install_document(app.state, std::move(other), std::nullopt);
  other = std::move(shown);
  app.frames(kSnapshotFrames);
}

// The positions of nodes of the open view that hold no other node and whose middle the canvas shows, at most
// `count`, each of another element, in view order.
std::vector<std::size_t> clickable_nodes(const AppState& state, std::size_t count) {
  const Diagram& view = state.document.diagrams[state.active_view];
  const ViewTransform transform = canvas_transform(state.canvas);
  const Rect& canvas = state.canvas.canvas_rect;
  IdSet holding, taken;
  for (const Node& node : view.nodes)
    if (node.parent) holding.insert(*node.parent);
  std::vector<std::size_t> nodes;
  for (std::size_t i = 0; i < view.nodes.size() && nodes.size() < count; ++i) {
    const Node& node = view.nodes[i];
    const Point at = to_screen(transform, node.rect.center());
    const bool shown = at.x > canvas.min.x + 4 && at.x < canvas.max.x - 4 && at.y > canvas.min.y + 4 &&
                       at.y < canvas.max.y - 4;
    if (shown && !holding.contains(node.element) && taken.insert(node.element).second) nodes.push_back(i);
  }
  return nodes;
}

ImVec2 node_place(const AppState& state, std::size_t node) {
  const Diagram& view = state.document.diagrams[state.active_view];
  const Point at = to_screen(canvas_transform(state.canvas), view.nodes[node].rect.center());
  return ImVec2(at.x, at.y);
}

// Sets the benchmark's counters for each measure's mean, and the ratio to the same measure at 1,000
// elements where one was kept.
void report_against_1k(benchmark::State& bench, const std::string& name,
                       const std::vector<std::pair<std::string, double>>& means, const char* worst_counter) {
  double worst = 0;
  for (const auto& [measure, mean] : means) {
    bench.counters[measure] = mean;
    const std::string key = name + "/" + measure;
    if (bench.range(0) == reference_elements) {
      reference_means()[key] = mean;
    } else if (const auto reference = reference_means().find(key); reference != reference_means().end()) {
      worst = std::max(worst, mean / reference->second);
    }
  }
  if (worst > 0) bench.counters[worst_counter] = worst;
}

// Ten nodes whose click selects their element, tried in the first round, untimed; the nodes of the open
// view that hold no other node, whose middle the canvas shows, in view order.
void BM_FirstTenClicksAfterOpen(benchmark::State& bench) {
  ViewsInFoldersApp app(bench);
  std::vector<std::size_t> nodes = clickable_nodes(app.state, 4 * clicks_after_open);
  const int elements = static_cast<int>(bench.range(0));
  Document other = model_shaped_document(elements, views_in_folders(elements));
  std::array<double, clicks_after_open> totals{};
  const auto click_node = [&](std::size_t node, double& ms) {
    const Id element = app.state.document.diagrams[app.state.active_view].nodes[node].element;
    app.point_at(node_place(app.state, node));
    const auto start = std::chrono::steady_clock::now();
    app.click();
    ms = elapsed_ms(start);
    return app.state.canvas.selection.is_element(element);
  };
  open_other(app, other);
  std::vector<std::size_t> selecting;
  for (const std::size_t node : nodes) {
    double ms = 0;
    if (selecting.size() < clicks_after_open && click_node(node, ms)) selecting.push_back(node);
  }
  if (selecting.size() < clicks_after_open) {
    bench.SkipWithError("the canvas shows fewer than ten nodes whose click selects them");
    return;
  }
  nodes = std::move(selecting);
  for (auto _ : bench) {
    open_other(app, other);
    double slowest = 0;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      double ms = 0;
      if (!click_node(nodes[k], ms)) {
        bench.SkipWithError("a click did not select its node");
        return;
      }
      slowest = std::max(slowest, ms);
      totals[k] += ms;
    }
    bench.SetIterationTime(slowest / 1000.0);
  }
  std::vector<std::pair<std::string, double>> means;
  for (std::size_t k = 0; k < totals.size(); ++k)
    means.emplace_back("click_" + std::to_string(k + 1) + "_ms",
                       totals[k] / static_cast<double>(bench.iterations()));
  report_against_1k(bench, "BM_FirstTenClicksAfterOpen", means, "worst_vs_1k");
}

// The id of the owner field of the element in the Properties pane.
ImGuiID owner_field_id(const ImGuiWindow* pane, const Id& element) {
  ImGuiID id = pane->ID;
  for (const std::string& label : {"element" + id_text(element), "impact" + id_text(element),
                                   std::string("##impact"), std::string("##eigenaar")})
    id = ImHashStr(label.c_str(), 0, id);
  return id;
}

// The scroll area of the Properties pane, or null.
ImGuiWindow* properties_pane() {
  for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
    if (std::string_view(window->Name).find("/eigenschappen_") != std::string_view::npos) return window;
  return nullptr;
}

// A point on the owner field of the element that the Properties pane shows, found by moving the pointer over
// the pane until the toolkit reports the field under it.
std::optional<ImVec2> locate_owner_field(ViewsInFoldersApp& app, const Id& element) {
  ImGuiWindow* pane = properties_pane();
  if (!pane) return std::nullopt;
  const ImGuiID id = owner_field_id(pane, element);
  const ImRect area = pane->InnerClipRect;
  for (float y = area.Min.y + 3; y < area.Max.y; y += 6)
    for (float x = area.Min.x + 8; x < area.Max.x; x += 16) {
      ImGui::GetIO().MousePos = ImVec2(x, y);
      app.frames(1);
      if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2(x, y);
    }
  return std::nullopt;
}

void BM_OwnerFieldFirstUse(benchmark::State& bench) {
  ViewsInFoldersApp app(bench);
  const std::vector<std::size_t> nodes = clickable_nodes(app.state, 1);
  if (nodes.empty()) {
    bench.SkipWithError("the canvas shows no node to click");
    return;
  }
  const int elements = static_cast<int>(bench.range(0));
  Document other = model_shaped_document(elements, views_in_folders(elements));
  std::optional<ImVec2> field;
  double first_total = 0, second_total = 0;
  // The click into the field, timed, with the field holding the keyboard after it; Escape lets it go untimed.
  const auto use_field = [&](ImGuiID id, double& ms) -> bool {
    app.point_at(*field);
    const auto start = std::chrono::steady_clock::now();
    app.click();
    ms = elapsed_ms(start);
    const bool active = ImGui::GetCurrentContext()->ActiveId == id;
    app.key(ViewsInFoldersApp::escape_scancode);
    app.frames(kSnapshotFrames);
    return active;
  };
  const auto round = [&](bool timed) -> const char* {
    open_other(app, other);
    const Id element = app.state.document.diagrams[app.state.active_view].nodes[nodes.front()].element;
    app.point_at(node_place(app.state, nodes.front()));
    app.click();
    if (!app.state.canvas.selection.is_element(element)) return "the click did not select the node";
    if (!field && !(field = locate_owner_field(app, element)))
      return "the Properties pane shows no owner field";
    const ImGuiWindow* pane = properties_pane();
    if (!pane) return "no Properties pane";
    const ImGuiID id = owner_field_id(pane, element);
    double first = 0, second = 0;
    if (!use_field(id, first) || !use_field(id, second)) return "the click did not reach the owner field";
    if (!timed) return nullptr;
    first_total += first;
    second_total += second;
    bench.SetIterationTime(first / 1000.0);
    return nullptr;
  };
  if (const char* failed = round(false)) {
    bench.SkipWithError(failed);
    return;
  }
  for (auto _ : bench) {
    if (const char* failed = round(true)) {
      bench.SkipWithError(failed);
      return;
    }
  }
  const auto rounds = static_cast<double>(bench.iterations());
  bench.counters["first_ms"] = first_total / rounds;
  bench.counters["second_ms"] = second_total / rounds;
  bench.counters["first_vs_second"] = first_total / second_total;
}

// What an open now builds for the first clicks: the relationships by end, the owners the owner field offers
// and the views by element, for the document as installed; to be set against the bare parse of its snapshot
// text (BM_BareParseViewsInFolders), which an open takes about twice.
void BM_LookupsBuiltWithOpen(benchmark::State& bench) {
  const Document& doc = views_in_folders_document(static_cast<int>(bench.range(0)));
  DocumentRevision revision;
  revision.note(whole_document_change());
  for (auto _ : bench) {
    RelationshipEnds ends;
    OwnerOffer owners;
    ViewsByElement views;
    ends.prepare(doc.model, revision);
    owners.prepare(doc.model, revision);
    views.prepare(doc.diagrams, revision);
    benchmark::DoNotOptimize(ends.built() && owners.counted() && views.built());
  }
}
BENCHMARK(BM_LookupsBuiltWithOpen)->Apply(app_sizes);

// Each size runs a fixed number of rounds: a round opens a document, which takes seconds at a million
// elements.
bool register_first_clicks(const char* name, void (*run)(benchmark::State&)) {
  std::vector<std::pair<int, int>> sizes{{1'000, 20}, {100'000, 8}};
  if (std::getenv("VELMORAND_BENCH_MILLION")) sizes.emplace_back(1'000'000, 4);
  for (const auto& [elements, rounds] : sizes)
    benchmark::RegisterBenchmark(name, run)
        ->Arg(elements)
        ->Unit(benchmark::kMillisecond)
        ->Apply(program_heap_pair)
        ->UseManualTime()
        ->Iterations(rounds);
  return true;
}
const bool first_ten_clicks_registered =
    register_first_clicks("BM_FirstTenClicksAfterOpen", BM_FirstTenClicksAfterOpen);
const bool owner_field_first_use_registered =
    register_first_clicks("BM_OwnerFieldFirstUse", BM_OwnerFieldFirstUse);

}  // namespace
}  // namespace vel
