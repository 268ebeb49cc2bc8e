#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "canvas/canvas_state.hpp"
#include "model/document_revision.hpp"
#include "model/records.hpp"
#include "panels/gathered_lists.hpp"
#include "panels/relationship_ends.hpp"
#include "ui/painter/painter_colour.hpp"

namespace vel {

// The rows of the selected element, gathered again only when the element or the document changed, from the
// relationships at the element: a scan of every relationship for each would cost a large repository its
// frame rate.
class RelationRowsCache {
 public:
  const std::vector<RelationRow>& rows(const Document& document, const Id& element, RelationshipEnds& ends,
                                       const DocumentRevision& revision);

 private:
  void rename_rows(const Model& model, std::span<const Id> changed);
  void retype_rows(const Model& model, std::span<const Id> changed);

  std::optional<std::uint64_t> revision_;
  Id element_;
  const Relationship* relationships_ = nullptr;
  std::size_t relationship_count_ = 0;
  std::vector<RelationRow> rows_;
};

// The Relations pane: with one element selected, its header and one row per relationship that has it at an
// end, in model order; a click on a row selects that relationship. Otherwise a hint.
void show_relations_tab(const Document& document, CanvasState& canvas, RelationRowsCache& cache,
                        RelationshipEnds& ends, const DocumentRevision& revision);

// One row: a sample of the relationship's line (its target end right for an outgoing, left for an incoming
// relationship), the other end's symbol and "{kind} naar {name}" or "{kind} van {name}"; answers a click.
bool show_relation_row(const RelationRow& row, Colour line, Colour background);

}  // namespace vel
