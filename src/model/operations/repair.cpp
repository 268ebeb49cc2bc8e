#include "model/operations/repair.hpp"

#include <algorithm>
#include <span>
#include <utility>

#include "model/id_index.hpp"
#include "model/operations/folders.hpp"
#include "model/operations/view_links.hpp"

namespace vel {

namespace {

void give_views_unique_ids(std::vector<Diagram>& views) {
  IdSet met;
  for (auto& view : views) {
    if (view.id.is_nil() || met.contains(view.id)) view.id = new_id();
    met.insert(view.id);
  }
}

constexpr std::uint32_t no_folder = 0xFFFFFFFFu;

// Cuts every cycle of `up` (the position of each first folder's parent) at its folder that comes first in
// the list, in one pass: each folder is walked once, and a walk that meets its own path has found a cycle.
void cut_cycles(std::vector<Folder>& folders, std::vector<std::uint32_t>& up) {
  constexpr std::uint32_t unseen = no_folder, done = no_folder - 1;
  std::vector<std::uint32_t> on_path(folders.size(), unseen);  // step on the walk under way, or done
  std::vector<std::uint32_t> path;
  for (std::uint32_t start = 0; start < folders.size(); ++start) {
    path.clear();
    std::uint32_t at = start;
    while (at != no_folder && on_path[at] == unseen) {
      on_path[at] = static_cast<std::uint32_t>(path.size());
      path.push_back(at);
      at = up[at];
    }
    if (at != no_folder && on_path[at] != done) {
      const std::uint32_t first = *std::min_element(path.begin() + on_path[at], path.end());
      folders[first].parent.reset();
      up[first] = no_folder;
    }
    for (std::uint32_t walked : path) on_path[walked] = done;
  }
}

// Entry and exit steps of a depth-first walk of the tree that `up` forms, for ancestor tests.
struct TreeSpans {
  std::vector<std::uint32_t> enter, leave;
  bool is_below(std::uint32_t folder, std::uint32_t ancestor) const {
    return enter[ancestor] < enter[folder] && leave[folder] <= leave[ancestor];
  }
};

TreeSpans tree_spans(const std::vector<std::uint32_t>& up) {
  const std::size_t n = up.size();
  std::vector<std::uint32_t> child_start(n + 1, 0), children(n);
  for (std::uint32_t parent : up)
    if (parent != no_folder) ++child_start[parent + 1];
  for (std::size_t i = 0; i < n; ++i) child_start[i + 1] += child_start[i];
  std::vector<std::uint32_t> filled(child_start.begin(), child_start.end() - 1);
  for (std::uint32_t i = 0; i < n; ++i)
    if (up[i] != no_folder) children[filled[up[i]]++] = i;

  TreeSpans spans{std::vector<std::uint32_t>(n), std::vector<std::uint32_t>(n)};
  std::uint32_t step = 0;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> stack;  // folder, next child
  for (std::uint32_t root = 0; root < n; ++root) {
    if (up[root] != no_folder) continue;
    spans.enter[root] = step++;
    stack.push_back({root, child_start[root]});
    while (!stack.empty()) {
      auto& [folder, next] = stack.back();
      if (next == child_start[folder + 1]) {
        spans.leave[folder] = step++;
        stack.pop_back();
        continue;
      }
      const std::uint32_t child = children[next++];
      spans.enter[child] = step++;
      stack.push_back({child, child_start[child]});
    }
  }
  return spans;
}

// Clears parents that name no folder or that lead back to their own folder: each folder in list order, when
// the walk up from its parent meets its own id, loses its parent, and later folders see the cut. So a cycle
// is cut once, at its first folder; a folder that repeats an earlier folder's id loses its parent when that
// parent lies below the earlier folder. Linear in the folders: cycles are found in one pass, and a repeated
// id is checked against the spans of the tree left after the cuts.
void cut_folder_parents(std::vector<Folder>& folders) {
  const IdPositionMap first = first_folder_positions(folders);
  std::vector<std::uint32_t> up(folders.size(), no_folder);
  bool repeated_with_parent = false;
  for (std::uint32_t i = 0; i < folders.size(); ++i) {
    Folder& folder = folders[i];
    if (!folder.parent) continue;
    const std::uint32_t* parent = first.find(*folder.parent);
    if (!parent || *folder.parent == folder.id) {
      folder.parent.reset();
      continue;
    }
    if (*first.find(folder.id) == i)
      up[i] = *parent;
    else
      repeated_with_parent = true;
  }
  cut_cycles(folders, up);
  if (!repeated_with_parent) return;
  const TreeSpans spans = tree_spans(up);
  for (std::uint32_t i = 0; i < folders.size(); ++i) {
    Folder& folder = folders[i];
    const std::uint32_t own = *first.find(folder.id);
    if (own != i && folder.parent && spans.is_below(*first.find(*folder.parent), own)) folder.parent.reset();
  }
}

// What the views may refer to, gathered once per pass into flat tables. The tables hold only the ids that the
// views name, found in one pass over each list: a lookup of an id that no record has must not search the
// whole list (a damaged file may hold many such ids), and a repository usually holds far more records than
// its views show.
struct ModelLinks {
  static constexpr std::uint32_t missing = 0xFFFFFFFEu;  // named by a view, held by no record

  const Model& model;
  IdPositionMap elements;       // element ids that nodes name
  IdPositionMap relationships;  // relationship ids that connections and nestings name: the first position

  bool has_element(const Id& id) const {
    const std::uint32_t* at = elements.find(id);
    return at && *at != missing;
  }
  const Relationship* relationship(const Id& id) const {
    const std::uint32_t* at = relationships.find(id);
    return at && *at != missing ? &model.relationships[*at] : nullptr;
  }
};

// Gives each named id the position of the first record that has it.
template <class List>
void find_named(IdPositionMap& named, const List& list) {
  if (named.empty()) return;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::uint32_t* at = named.find(list[i].id);
    if (at && *at == ModelLinks::missing) named.set(list[i].id, static_cast<std::uint32_t>(i));
  }
}

ModelLinks collect_model_links(const Model& model, std::span<const Diagram> views) {
  ModelLinks links{model, {}, {}};
  std::size_t nodes = 0, connections = 0;
  for (const auto& view : views) {
    nodes += view.nodes.size();
    connections += view.connections.size();
  }
  links.elements.reserve(nodes);
  links.relationships.reserve(connections);
  for (const auto& view : views) {
    for (const auto& n : view.nodes) {
      links.elements.set(n.element, ModelLinks::missing);
      if (n.nesting) links.relationships.set(*n.nesting, ModelLinks::missing);
    }
    for (const auto& c : view.connections) links.relationships.set(c.relationship, ModelLinks::missing);
  }
  find_named(links.elements, model.elements);
  find_named(links.relationships, model.relationships);
  return links;
}

IdPositionMap shown_elements(const Diagram& view) {
  IdPositionMap shown;
  shown.reserve(view.nodes.size());
  for (const auto& n : view.nodes) shown.set(n.element, 0);
  return shown;
}

void prune_nodes(Diagram& view, const ModelLinks& links) {
  std::erase_if(view.nodes, [&](const Node& n) { return !links.has_element(n.element); });
  const IdPositionMap shown = shown_elements(view);
  for (auto& node : view.nodes)
    if (node.parent && !shown.find(*node.parent)) unnest_node(node);
  drop_relationships_if(view, [&](const Id& r) { return !links.relationship(r); });
}

// A connection dangles when its relationship is gone or the view does not show both of its ends.
void prune_connections(Diagram& view, const ModelLinks& links) {
  const IdPositionMap shown = shown_elements(view);
  IdSet dangling;
  for (const auto& c : view.connections) {
    const Relationship* found = links.relationship(c.relationship);
    if (!found || !shown.find(found->source) || !shown.find(found->target)) dangling.insert(c.relationship);
  }
  if (dangling.empty()) return;
  drop_relationships_if(view, [&](const Id& r) { return dangling.contains(r); });
}

}  // namespace

void repair_document(Document& doc) {
  give_views_unique_ids(doc.diagrams);

  IdSet folder_ids;
  for (const auto& f : doc.folders) folder_ids.insert(f.id);
  for (auto& view : doc.diagrams)
    if (view.folder && !folder_ids.contains(*view.folder)) view.folder.reset();

  cut_folder_parents(doc.folders);

  IdSet view_ids;
  for (const auto& view : doc.diagrams) view_ids.insert(view.id);
  for (auto& view : doc.diagrams)
    std::erase_if(view.view_refs, [&](const ViewRef& ref) { return !view_ids.contains(ref.view); });

  const ModelLinks links = collect_model_links(doc.model, doc.diagrams);
  for (auto& view : doc.diagrams) {
    prune_nodes(view, links);
    prune_connections(view, links);
  }
}

void prune_view_nodes(Diagram& view, const Model& model) {
  prune_nodes(view, collect_model_links(model, std::span(&view, 1)));
}

void prune_view_connections(Diagram& view, const Model& model) {
  prune_connections(view, collect_model_links(model, std::span(&view, 1)));
}

}  // namespace vel
