#include "model/operations/repair.hpp"

#include <span>
#include <unordered_map>

#include "model/id_index.hpp"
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

// Folders are found as the first folder of the list with the id; ids never change here, so one map serves.
std::unordered_map<Id, std::size_t, IdHash> first_folder_positions(const std::vector<Folder>& folders) {
  std::unordered_map<Id, std::size_t, IdHash> positions;
  for (std::size_t i = 0; i < folders.size(); ++i) positions.emplace(folders[i].id, i);
  return positions;
}

// Clears parents that name no folder or that lead back to their own folder. Parents are cleared in the list
// as it is walked, so a cycle is cut once, at its first folder, and later folders see the cut.
void cut_folder_parents(std::vector<Folder>& folders) {
  const auto positions = first_folder_positions(folders);
  const std::size_t max_lookups = folders.size() + 1;
  for (auto& folder : folders) {
    if (!folder.parent) continue;
    if (!positions.contains(*folder.parent) || *folder.parent == folder.id) {
      folder.parent.reset();
      continue;
    }
    Id current = *folder.parent;
    for (std::size_t lookups = 0; lookups < max_lookups; ++lookups) {
      if (current == folder.id) {
        folder.parent.reset();
        break;
      }
      auto found = positions.find(current);
      if (found == positions.end() || !folders[found->second].parent) break;
      current = *folders[found->second].parent;
    }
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
