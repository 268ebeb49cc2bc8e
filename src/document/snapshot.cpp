/*
 * Writes a whole document as one JSON object: format and version, the model with its elements and
 * relationships, then the diagrams and the folders. Views and their parts are written by the
 * helpers here, while the other records come from the shared member writers, with the braces added
 * around them. One writer is passed down through all the calls and fills a single string, so the
 * order of the calls is the order of the text.
 */
#include "document/snapshot.hpp"

#include "document/json/enum_json.hpp"
#include "document/json/json_writer.hpp"
#include "document/record_writer.hpp"

namespace vel {

namespace {

void write_point(JsonWriter& out, Point p) {
  out.begin_object();
  out.key("x");
  out.coordinate(p.x);
  out.key("y");
  out.coordinate(p.y);
  out.end_object();
}

void write_rect(JsonWriter& out, const Rect& rect) {
  out.begin_object();
  out.key("min");
  write_point(out, rect.min);
  out.key("max");
  write_point(out, rect.max);
  out.end_object();
}

// Parent and nesting are written as null when absent, but bpmn and dmn are left out altogether.
// take_node requires just element and rect, so both ways read back.
void write_node(JsonWriter& out, const Node& node) {
  out.begin_object();
  out.key("element");
  out.id(node.element);
  out.key("rect");
  write_rect(out, node.rect);
  out.key("parent");
  write_optional_id(out, node.parent);
  out.key("nesting");
  write_optional_id(out, node.nesting);
  if (node.bpmn) {
    out.key("bpmn");
    write_enum_name(*node.bpmn, out);
  }
  if (node.dmn) {
    out.key("dmn");
    write_enum_name(*node.dmn, out);
  }
  out.end_object();
}

// The list of bendpoints is written even when empty, because take_connection requires the member.
void write_connection(JsonWriter& out, const Connection& connection) {
  out.begin_object();
  out.key("relationship");
  out.id(connection.relationship);
  out.key("routing");
  write_enum_name(connection.routing, out);
  out.key("bendpoints");
  out.begin_array();
  for (Point p : connection.bendpoints) write_point(out, p);
  out.end_array();
  out.end_object();
}

// Notes are left out when there are none, while nodes, connections and view references are written
// as arrays even when empty. The reader demands the first two of these, so they must not be
// dropped.
void write_view(JsonWriter& out, const Diagram& view) {
  out.begin_object();
  out.key("id");
  out.id(view.id);
  out.key("name");
  out.string(view.name);
  out.key("nodes");
  out.begin_array();
  for (const auto& node : view.nodes) write_node(out, node);
  out.end_array();
  out.key("connections");
  out.begin_array();
  for (const auto& connection : view.connections) write_connection(out, connection);
  out.end_array();
  out.key("view_refs");
  out.begin_array();
  for (const auto& ref : view.view_refs) {
    out.begin_object();
    out.key("view");
    out.id(ref.view);
    out.key("rect");
    write_rect(out, ref.rect);
    out.end_object();
  }
  out.end_array();
  out.key("folder");
  write_optional_id(out, view.folder);
  out.key("notation");
  write_enum_name(view.notation, out);
  if (!view.notes.empty()) {
    out.key("notes");
    out.begin_array();
    for (const auto& note : view.notes) {
      out.begin_object();
      out.key("rect");
      write_rect(out, note.rect);
      out.key("text");
      out.string(note.text);
      out.end_object();
    }
    out.end_array();
  }
  out.end_object();
}

}  // namespace

std::string serialize_document_snapshot(const Document& doc, std::string buffer) {
  // Moving the buffer in takes over its memory, which is how its room is used again; its old
  // content is discarded by the next call.
  std::string text = std::move(buffer);
  // Must come before the first write, since it empties the text.
  make_room_for(doc, text);
  JsonWriter out(text);
  out.begin_object();
  write_format_members(out);
  out.key("model");
  out.begin_object();
  out.key("name");
  out.string(doc.model.name);
  out.key("elements");
  out.begin_array();
  // Elements stand inside three open containers: the file, the model and this list.
  // model_list_depth in the reader counts the same nesting, so a change of layout must be made
  // there too.
  for (const auto& element : doc.model.elements) {
    out.begin_object();
    write_element_members(out, element);
    out.end_object();
  }
  out.end_array();
  out.key("relationships");
  out.begin_array();
  for (const auto& relationship : doc.model.relationships) {
    out.begin_object();
    write_relationship_members(out, relationship);
    out.end_object();
  }
  out.end_array();
  out.end_object();
  out.key("diagrams");
  out.begin_array();
  for (const auto& view : doc.diagrams) write_view(out, view);
  out.end_array();
  out.key("folders");
  out.begin_array();
  for (const auto& folder : doc.folders) {
    out.begin_object();
    write_folder_members(out, folder);
    out.end_object();
  }
  out.end_array();
  out.end_object();
  return text;
}

}  // namespace vel
