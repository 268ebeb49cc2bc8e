// The automatic layouts of the views a change touched, run before a snapshot: after a change that names no
// views, every BPMN and ERD view of a document of range(0) views, half of them BPMN (a pool of two lanes
// holding four tasks), half ERD (a database of four tables). Set against the snapshot that follows it.
// The choice of the views a change of range(0) listed elements touches, in a model-shaped document with an
// ERD view of as many tables that shows none of them: set against one pass that looks each node of the
// views with a layout up among the listed elements.
#include <benchmark/benchmark.h>

#include "app/commands/document_commands.hpp"
#include "app/create_app.hpp"
#include "app/view_layouts.hpp"
#include "document/snapshot.hpp"
#include "model_shaped_document.hpp"

namespace vel {
namespace {

Id add_node(Model& model, Diagram& view, ElementType type, Rect rect, std::optional<Id> parent,
            std::optional<BpmnKind> kind = std::nullopt) {
  const Id id = add_element(model, type, "e");
  append_node(view, Node{.element = id, .rect = rect, .parent = parent, .bpmn = kind});
  return id;
}

Document views_with_layouts(int views) {
  Document doc = new_document();
  for (int i = 0; i < views; ++i) {
    Diagram view = new_diagram("v" + std::to_string(i));
    if (i % 2 == 0) {
      view.notation = Notation::Bpmn;
      const Id pool =
          add_node(doc.model, view, ElementType::BusinessActor, {{0, 0}, {640, 220}}, {}, BpmnKind::Pool);
      for (int l = 0; l < 2; ++l) {
        const float top = 110.0f * static_cast<float>(l);
        const Id lane =
            add_node(doc.model, view, ElementType::Role, {{30, top}, {640, top + 110}}, pool, BpmnKind::Lane);
        for (int t = 0; t < 2; ++t) {
          const float left = 100.0f + 200.0f * static_cast<float>(t);
          add_node(doc.model, view, ElementType::Process, {{left, top + 20}, {left + 120, top + 90}}, lane,
                   BpmnKind::Task);
        }
      }
    } else {
      view.notation = Notation::Erd;
      const Id database = add_node(doc.model, view, ElementType::DataObject, {{0, 0}, {900, 300}}, {});
      for (int t = 0; t < 4; ++t) {
        const float left = 20.0f + 220.0f * static_cast<float>(t);
        const Id table =
            add_node(doc.model, view, ElementType::Artifact, {{left, 40}, {left + 200, 120}}, database);
        for (int c = 0; c < 3; ++c)
          find_element_mut(doc.model, table)->columns.push_back(Column{.name = "c" + std::to_string(c)});
      }
    }
    doc.diagrams.push_back(std::move(view));
  }
  return doc;
}

struct LaidOutApp {
  AppState state = create_app(nullptr, {});
  explicit LaidOutApp(int views) { install_document(state, views_with_layouts(views), std::nullopt); }
};

void BM_LayOutEveryViewAfterAnUnlistedChange(benchmark::State& bench) {
  LaidOutApp app(static_cast<int>(bench.range(0)));
  for (auto _ : bench) {
    bench.PauseTiming();
    note_document_change(app.state, layout_change());
    bench.ResumeTiming();
    lay_out_touched_views(app.state);
  }
}
BENCHMARK(BM_LayOutEveryViewAfterAnUnlistedChange)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_SnapshotOfTheViewsWithLayouts(benchmark::State& bench) {
  LaidOutApp app(static_cast<int>(bench.range(0)));
  for (auto _ : bench) benchmark::DoNotOptimize(serialize_document_snapshot(app.state.document));
}
BENCHMARK(BM_SnapshotOfTheViewsWithLayouts)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

// A model-shaped document of twice range(0) elements, with an ERD view showing the first half as tables; the
// second half are the listed elements, none of them shown by that view.
struct ListedElementsApp {
  AppState state = create_app(nullptr, {});
  std::vector<Id> listed;

  explicit ListedElementsApp(int count) {
    Document doc = model_shaped_document(2 * count, views_in_folders(2 * count));
    Diagram tables = new_diagram("Tabellen");
    tables.notation = Notation::Erd;
    for (int i = 0; i < count; ++i) {
      const Id table = add_element(doc.model, ElementType::Artifact, "tabel " + std::to_string(i));
      const float left = 220.0f * static_cast<float>(i % 40), top = 120.0f * static_cast<float>(i / 40);
      append_node(tables, Node{.element = table, .rect = {{left, top}, {left + 200, top + 60}}});
    }
    doc.diagrams.push_back(std::move(tables));
    for (int i = 0; i < count; ++i) listed.push_back(doc.model.elements[static_cast<std::size_t>(i)].id);
    install_document(state, std::move(doc), std::nullopt);
  }
};

void BM_ChooseViewsForListedElements(benchmark::State& bench) {
  ListedElementsApp app(static_cast<int>(bench.range(0)));
  for (auto _ : bench) {
    bench.PauseTiming();
    note_document_change(app.state, records_change(app.listed, {}));
    bench.ResumeTiming();
    lay_out_touched_views(app.state);
  }
}
BENCHMARK(BM_ChooseViewsForListedElements)->Arg(2'000)->Arg(4'000)->Unit(benchmark::kMicrosecond);

void BM_ChooseViewsForListedElementsBare(benchmark::State& bench) {
  ListedElementsApp app(static_cast<int>(bench.range(0)));
  for (auto _ : bench) {
    const IdSet listed(app.listed.begin(), app.listed.end());
    std::size_t shown = 0;
    for (const Diagram& view : app.state.document.diagrams)
      if (view.notation == Notation::Bpmn || view.notation == Notation::Erd)
        for (const Node& node : view.nodes) shown += listed.contains(node.element);
    benchmark::DoNotOptimize(shown);
  }
}
BENCHMARK(BM_ChooseViewsForListedElementsBare)->Arg(2'000)->Arg(4'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vel
