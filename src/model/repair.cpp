#include "model/repair.hpp"

#include <unordered_map>

#include "model/view_links.hpp"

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

// What the views may refer to, gathered once per pass: a lookup of an id that no record has would search the
// whole list, and a damaged file may hold many such ids.
struct ModelLinks {
  IdSet elements;
  std::unordered_map<Id, const Relationship*, IdHash> relationships;  // the first with each id
};

ModelLinks collect_model_links(const Model& model) {
  ModelLinks links;
  links.elements.reserve(model.elements.size());
  for (const auto& e : model.elements) links.elements.insert(e.id);
  links.relationships.reserve(model.relationships.size());
  for (const auto& r : model.relationships) links.relationships.emplace(r.id, &r);
  return links;
}

IdSet shown_elements(const Diagram& view) {
  IdSet shown;
  for (const auto& n : view.nodes) shown.insert(n.element);
  return shown;
}

void prune_nodes(Diagram& view, const ModelLinks& links) {
  std::erase_if(view.nodes, [&](const Node& n) { return !links.elements.contains(n.element); });
  const IdSet shown = shown_elements(view);
  for (auto& node : view.nodes)
    if (node.parent && !shown.contains(*node.parent)) unnest_node(node);
  drop_relationships_if(view, [&](const Id& r) { return !links.relationships.contains(r); });
}

// A connection dangles when its relationship is gone or the view does not show both of its ends.
void prune_connections(Diagram& view, const ModelLinks& links) {
  const IdSet shown = shown_elements(view);
  IdSet dangling;
  for (const auto& c : view.connections) {
    auto found = links.relationships.find(c.relationship);
    if (found == links.relationships.end() || !shown.contains(found->second->source) ||
        !shown.contains(found->second->target))
      dangling.insert(c.relationship);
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

  const ModelLinks links = collect_model_links(doc.model);
  for (auto& view : doc.diagrams) {
    prune_nodes(view, links);
    prune_connections(view, links);
  }
}

void prune_view_nodes(Diagram& view, const Model& model) {
  prune_nodes(view, collect_model_links(model));
}

void prune_view_connections(Diagram& view, const Model& model) {
  prune_connections(view, collect_model_links(model));
}

}  // namespace vel
