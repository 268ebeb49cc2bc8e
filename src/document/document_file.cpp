/*
 * Turns a Document into JSON lines: a header object first, then one compact object per line, built
 * as a single string in memory. Records pass through write_tagged, which adds the type tag and
 * lets overload resolution pick the write_body for the rest. Folders, elements and relationships
 * are written straight from the document, while the model name, views and view contents are first
 * copied into the line structs, rounding positions on the way. Ordering works on pointers into the
 * document, so saving leaves it unchanged.
 */
#include "document/document_file.hpp"

#include <algorithm>
#include <functional>

#include "document/json/enum_json.hpp"
#include "document/json/json_writer.hpp"
#include "document/record_writer.hpp"
#include "platform/safe_write.hpp"

namespace vel {

namespace {

// Adds its members flat to the object the caller has open, not as a nested object.
void write_placement(JsonWriter& out, const LinePlacement& p) {
  out.key("x");
  out.integer(p.x);
  out.key("y");
  out.integer(p.y);
  out.key("width");
  out.integer(p.width);
  out.key("height");
  out.integer(p.height);
}

// Each write_body overload only adds members; write_tagged opens and closes the object. Another
// Line alternative needs an overload here and a tag at the same position in line_tags.
void write_body(JsonWriter& out, const ModelLine& line) {
  out.key("name");
  out.string(line.name);
}

void write_body(JsonWriter& out, const Folder& folder) {
  write_folder_members(out, folder);
}

void write_body(JsonWriter& out, const ViewLine& line) {
  out.key("id");
  out.id(line.id);
  out.key("name");
  out.string(line.name);
  write_id_member_if_present(out, "folder", line.folder);
  out.key("notation");
  write_enum_name(line.notation, out);
}

void write_body(JsonWriter& out, const Element& element) {
  write_element_members(out, element);
}

void write_body(JsonWriter& out, const Relationship& relationship) {
  write_relationship_members(out, relationship);
}

void write_body(JsonWriter& out, const NodeLine& line) {
  out.key("view");
  out.id(line.view);
  out.key("element");
  out.id(line.element);
  write_placement(out, line.placement);
  write_id_member_if_present(out, "parent", line.parent);
  write_id_member_if_present(out, "nesting", line.nesting);
  if (line.bpmn) {
    out.key("bpmn");
    write_enum_name(*line.bpmn, out);
  }
  if (line.dmn) {
    out.key("dmn");
    write_enum_name(*line.dmn, out);
  }
}

void write_body(JsonWriter& out, const ConnectionLine& line) {
  out.key("view");
  out.id(line.view);
  out.key("relationship");
  out.id(line.relationship);
  out.key("routing");
  write_enum_name(line.routing, out);
  // Without bend points the key is left out. Otherwise each point is a pair, so (20, 40) and (60,
  // 40) become [[20,40],[60,40]].
  if (!line.bendpoints.empty()) {
    out.key("bendpoints");
    out.begin_array();
    for (const auto& point : line.bendpoints) {
      out.begin_array();
      out.integer(point[0]);
      out.integer(point[1]);
      out.end_array();
    }
    out.end_array();
  }
}

void write_body(JsonWriter& out, const ViewRefLine& line) {
  out.key("view");
  out.id(line.view);
  out.key("target");
  out.id(line.target);
  write_placement(out, line.placement);
}

void write_body(JsonWriter& out, const NoteLine& line) {
  out.key("view");
  out.id(line.view);
  write_placement(out, line.placement);
  out.key("text");
  out.string(line.text);
}

// The position of a record type among the Line alternatives, which is also the position of its tag.
template <class T, class V>
struct alternative_index;
template <class T, class... Ts>
struct alternative_index<T, std::variant<Ts...>> {
  // The fold adds one for each alternative before T and stops at the match. For ViewLine,
  // ModelLine and Folder count, giving 2 and so the tag "view". A type outside the variant would
  // give the number of alternatives, one past the last tag.
  static constexpr std::size_t value = [] {
    std::size_t i = 0;
    (void)((std::is_same_v<T, Ts> ? false : (++i, true)) && ...);
    return i;
  }();
};

template <class Record>
void write_tagged(std::string& text, const Record& record) {
  JsonWriter out(text);
  out.begin_object();
  // The tag has to stay the first member: the reader estimates how many records to make room for
  // from line starts such as {"type":"element",.
  out.key("type");
  out.string(line_tags[alternative_index<Record, Line>::value]);
  write_body(out, record);
  out.end_object();
  out.end_line();
}

template <class T>
struct KeyedRecord {
  Id key;
  const T* record;
};

// Pointers to the records, stably sorted by a key; the document is not reordered. The keys are sorted beside
// the pointers, so that sorting reads no record.
template <class T, class KeyOf>
std::vector<const T*> sorted_by(const std::vector<T>& list, KeyOf key_of) {
  std::vector<KeyedRecord<T>> keyed;
  keyed.reserve(list.size());
  // Iterating by reference makes these addresses of the list's own records, so the result is valid
  // only while the list is neither resized nor destroyed.
  for (const auto& record : list) keyed.push_back({key_of(record), &record});
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const KeyedRecord<T>& a, const KeyedRecord<T>& b) { return a.key < b.key; });
  std::vector<const T*> sorted;
  sorted.reserve(keyed.size());
  for (const KeyedRecord<T>& k : keyed) sorted.push_back(k.record);
  return sorted;
}

// Only a hint to the processor, but data() reads the string object itself, so that object should
// have arrived first.
void fetch_text(const std::string& text) {
  __builtin_prefetch(text.data());
}

void fetch_texts(const Element& element) {
  fetch_text(element.name);
  fetch_text(element.documentation);
  fetch_text(element.owner);
}

void fetch_texts(const Relationship& relationship) {
  fetch_text(relationship.name);
}

// Records in key order lie scattered in memory, their texts too: each record is fetched some records before
// it is written, and its texts when it has arrived.
template <class T, class Write>
void write_in_order(const std::vector<const T*>& records, Write write) {
  // Record 16 is fetched at i = 0, its texts at i = 8, and it is written at i = 16. The gap gives
  // the record time to arrive before its string members are read. The first 16 records get no
  // fetch of their own, the first 8 none for their texts.
  constexpr std::size_t record_ahead = 16, texts_ahead = 8;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i + record_ahead < records.size()) {
      const char* next = reinterpret_cast<const char*>(records[i + record_ahead]);
      // One fetch per 64 bytes: a record of 200 bytes takes four, at offsets 0, 64, 128 and 192.
      for (std::size_t line = 0; line < sizeof(T); line += 64) __builtin_prefetch(next + line);
    }
    if (i + texts_ahead < records.size()) fetch_texts(*records[i + texts_ahead]);
    write(*records[i]);
  }
}

}  // namespace

void write_document_line(std::string& out, const Line& line) {
  std::visit([&](const auto& record) { write_tagged(out, record); }, line);
}

std::string document_file_text(const Document& doc) {
  std::string text;
  make_room_for(doc, text);
  {
    // The header must be the first line, since the reader takes a text for JSON lines only when
    // its first line parses as a header.
    JsonWriter out(text);
    out.begin_object();
    write_format_members(out);
    out.end_object();
    out.end_line();
  }
  write_document_line(text, ModelLine{doc.model.name});

  auto by_id = [](const auto& record) -> const Id& { return record.id; };
  for (const Folder* folder : sorted_by(doc.folders, by_id)) write_tagged(text, *folder);
  // Kept for the loops below, so that view contents follow the same view order as the view lines.
  auto views = sorted_by(doc.diagrams, by_id);
  for (const Diagram* view : views)
    write_tagged(text, ViewLine{view->id, view->name, view->folder, view->notation});
  const auto write = [&](const auto& record) { write_tagged(text, record); };
  write_in_order(sorted_by(doc.model.elements, by_id), write);
  write_in_order(sorted_by(doc.model.relationships, by_id), write);

  for (const Diagram* view : views) {
    // Placement rounds the corner to the grid of 20 but the size only to whole numbers: a
    // rectangle from (47, 12) to (167.4, 72) is written as x 40, y 20, width 120, height 60.
    for (const Node* node : sorted_by(view->nodes, [](const Node& n) -> const Id& { return n.element; }))
      write_tagged(text, NodeLine{view->id, node->element, placement_of(node->rect), node->parent,
                                  node->nesting, node->bpmn, node->dmn});
  }
  for (const Diagram* view : views) {
    auto by_relationship = [](const Connection& c) -> const Id& { return c.relationship; };
    for (const Connection* connection : sorted_by(view->connections, by_relationship)) {
      ConnectionLine line{view->id, connection->relationship, connection->routing, {}};
      line.bendpoints.reserve(connection->bendpoints.size());
      // Halves round away from zero on the grid: a coordinate of 30 becomes 40, and -30 becomes
      // -40.
      for (Point p : connection->bendpoints) line.bendpoints.push_back(line_bendpoint_of(p));
      write_tagged(text, line);
    }
  }
  for (const Diagram* view : views) {
    for (const ViewRef* ref :
         sorted_by(view->view_refs, [](const ViewRef& r) -> const Id& { return r.view; }))
      write_tagged(text, ViewRefLine{view->id, ref->view, placement_of(ref->rect)});
  }
  for (const Diagram* view : views) {
    // A note line has no key of its own to sort by, and the reader appends notes in line order, so
    // stored order survives a save and reload.
    for (const Note& note : view->notes)
      write_tagged(text, NoteLine{view->id, placement_of(note.rect), note.text});
  }
  return text;
}

Status write_document_file(const Document& doc, const std::string& path) {
  // The text is complete before the write starts, so running out of memory while building it
  // leaves the path untouched.
  Status written = write_file_safely(path, document_file_text(doc));
  if (!written) return fail("opslaan mislukt: " + written.error());
  return written;
}

}  // namespace vel
