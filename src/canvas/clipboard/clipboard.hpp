#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/records.hpp"

namespace vel {

// A copied part of one view: nodes with everything nested in them, their elements, the relationships and
// connections among them, notes and view references. The copies keep their ids and refer to nothing else of
// the document they came from, so a record pastes into any view, also of another document.
struct Clipboard {
  std::vector<Element> elements;  // of the copied nodes, in node order
  std::vector<Node> nodes;        // containers before their contents; nesting kept only inside the copy
  std::vector<Relationship> relationships;  // of the copied connections, then the nestings
  std::vector<Connection> connections;      // the view's connections with both ends copied
  std::vector<Note> notes;
  std::vector<ViewRef> view_refs;
  std::string text;  // the form on the system clipboard: element names, then note texts, one per line
  std::unordered_map<Id, std::uint32_t, IdHash> paste_counts;  // pastes of this record per target view
};

// What one paste added to the view.
struct PasteResult {
  std::vector<Id> nodes;               // elements of the added nodes, in paste order
  std::vector<std::size_t> notes;      // indices of the added notes
  std::vector<std::size_t> view_refs;  // indices of the added view references
  std::uint32_t skipped = 0;           // copied nodes whose element has no shape in the target notation
  std::uint32_t refused = 0;  // copied relationships the allowed-relationship table refuses between the ends
};

// Copies the nodes of the elements with everything nested under them, the notes and the view references at
// the indices (indices past the lists are ignored). None when nothing could be copied; changes nothing.
std::optional<Clipboard> copy_selection(const Document& document, const Diagram& view,
                                        std::span<const Id> nodes, std::span<const std::size_t> notes,
                                        std::span<const std::size_t> view_refs);

// The offset of the next paste of the record into the view, counted: 40 units further on each time, and
// nothing for the first paste into a view that does not show the copied shapes where they were.
Point paste_offset(Clipboard& clipboard, const Document& document, const Diagram& view);

// Adds the record to the view, moved by the offset. A paste reuses a copied element that the view does not
// show yet; a duplicate, or a paste of an element the view shows or the model lost, makes a new element
// "{} (kopie)". A node whose element has no shape in the view's notation is skipped, and a relationship the
// allowed-relationship table refuses between the pasted ends is left out; both are counted.
PasteResult paste_clipboard(Document& document, Diagram& view, const Clipboard& clipboard, bool duplicate,
                            Routing default_routing, Point offset);

}  // namespace vel
