#pragma once

#include "model/records.hpp"

namespace vel {

// Makes the document consistent after anything that may leave dangling links (reading, importing, undo,
// deleting, merging): views get usable unique ids, links to missing folders, views, elements and
// relationships are removed or cleared, and cycles of folder parents are cut. Never refuses, never reports.
void repair_document(Document& doc);

// The two per-view steps of repair_document.
void prune_view_nodes(Diagram& view, const Model& model);
void prune_view_connections(Diagram& view, const Model& model);

}  // namespace vel
