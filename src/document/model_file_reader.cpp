/*
 * Reads a whole document from one JSON object into a ModelFile. parse_model_file parses the text
 * into a tree, picks format and version out of the top-level members itself, and then has
 * document_members_form read the model, diagrams and folders from those same members. The forms
 * nest from there: a diagram holds lists of nodes, connections, view references and notes, and
 * these hold rectangles made of points. Nested readers return refusals without a position, and
 * parse_model_file adds one to each.
 */
#include "document/model_file_reader.hpp"

#include "document/json/enum_json.hpp"
#include "document/json/json_parse.hpp"
#include "document/record_form.hpp"
#include "document/record_readers.hpp"

namespace vel {

namespace {

using enum WhenAbsent;

constexpr RecordForm<Point, 2> point_form{
    "struct Point",
    true,
    {{
        {"x", Required, [](const JsonValue& v, Point& p) { return assign(p.x, read_f32(v)); }},
        {"y", Required, [](const JsonValue& v, Point& p) { return assign(p.y, read_f32(v)); }},
    }}};

// Gives the form the shape of a function of one value, so that it can be passed to
// read_record_list for the bend points as well as serve the corners of a rectangle.
Result<Point> read_point(const JsonValue& v) {
  return read_record(v, point_form);
}

// The rectangle is stored as two corner points, unlike the x, y, width and height of a line
// record. Both levels take arrays, so [[0,0],[120,55]] gives min 0,0 and max 120,55.
constexpr RecordForm<Rect, 2> rect_form{
    "struct Rect",
    true,
    {{
        {"min", Required, [](const JsonValue& v, Rect& r) { return assign(r.min, read_point(v)); }},
        {"max", Required, [](const JsonValue& v, Rect& r) { return assign(r.max, read_point(v)); }},
    }}};

Result<Rect> read_rect(const JsonValue& v) {
  return read_record(v, rect_form);
}

// An object may omit the last four fields, but an array may omit only bpmn and dmn. It therefore
// needs at least four items, and one with three is refused at nesting with length 3.
constexpr RecordForm<Node, 6> node_form{
    "struct Node",
    true,
    {{
        {"element", Required,
         [](const JsonValue& v, Node& n) { return assign(n.element, read_id(v, model_kind_word)); }},
        {"rect", Required, [](const JsonValue& v, Node& n) { return assign(n.rect, read_rect(v)); }},
        {"parent", NoneInObjectOnly,
         [](const JsonValue& v, Node& n) { return assign(n.parent, read_optional_id(v, model_kind_word)); }},
        {"nesting", NoneInObjectOnly,
         [](const JsonValue& v, Node& n) { return assign(n.nesting, read_optional_id(v, model_kind_word)); }},
        {"bpmn", Default,
         [](const JsonValue& v, Node& n) { return assign(n.bpmn, read_optional_enum<BpmnKind>(v)); }},
        {"dmn", Default,
         [](const JsonValue& v, Node& n) { return assign(n.dmn, read_optional_enum<DmnKind>(v)); }},
    }}};

// bendpoints is Required here, while connection_line_form lets it be absent.
constexpr RecordForm<Connection, 3> connection_form{
    "struct Connection",
    true,
    {{
        {"relationship", Required,
         [](const JsonValue& v, Connection& c) {
           return assign(c.relationship, read_id(v, model_kind_word));
         }},
        {"routing", Required,
         [](const JsonValue& v, Connection& c) { return assign(c.routing, read_enum_value<Routing>(v)); }},
        {"bendpoints", Required,
         [](const JsonValue& v, Connection& c) {
           return assign(c.bendpoints, read_record_list<Point>(v, read_point));
         }},
    }}};

constexpr RecordForm<ViewRef, 2> view_ref_form{
    "struct ViewRef",
    true,
    {{
        {"view", Required,
         [](const JsonValue& v, ViewRef& r) { return assign(r.view, read_id(v, view_kind_word)); }},
        {"rect", Required, [](const JsonValue& v, ViewRef& r) { return assign(r.rect, read_rect(v)); }},
    }}};

constexpr RecordForm<Note, 2> note_form{
    "struct Note",
    true,
    {{
        {"rect", Required, [](const JsonValue& v, Note& n) { return assign(n.rect, read_rect(v)); }},
        {"text", Required, [](const JsonValue& v, Note& n) { return assign(n.text, read_text(v)); }},
    }}};

// Items start from a plain T{}, so this suits only records whose absent fields need no other
// starting value.
template <class T, std::size_t N>
Result<std::vector<T>> read_list(const JsonValue& v, const RecordForm<T, N>& form) {
  return read_record_list<T>(v, [&](const JsonValue& item) { return read_record(item, form); });
}

// Absent Default fields keep the values of the starting record that read_diagram passes in. id and
// name are Default but stand before the required nodes and connections, so an array needs at least
// four items: an empty one passes over id and name and is refused at nodes with length 2.
constexpr RecordForm<Diagram, 8> diagram_form{
    "struct Diagram",
    true,
    {{
        {"id", Default,
         [](const JsonValue& v, Diagram& d) { return assign(d.id, read_id(v, view_kind_word)); }},
        {"name", Default, [](const JsonValue& v, Diagram& d) { return assign(d.name, read_text(v)); }},
        {"nodes", Required,
         [](const JsonValue& v, Diagram& d) { return assign(d.nodes, read_list(v, node_form)); }},
        {"connections", Required,
         [](const JsonValue& v, Diagram& d) { return assign(d.connections, read_list(v, connection_form)); }},
        {"view_refs", Default,
         [](const JsonValue& v, Diagram& d) { return assign(d.view_refs, read_list(v, view_ref_form)); }},
        {"folder", Default,
         [](const JsonValue& v, Diagram& d) {
           return assign(d.folder, read_optional_id(v, folder_kind_word));
         }},
        {"notation", Default,
         [](const JsonValue& v, Diagram& d) { return assign(d.notation, read_enum_value<Notation>(v)); }},
        {"notes", Default,
         [](const JsonValue& v, Diagram& d) { return assign(d.notes, read_list(v, note_form)); }},
    }}};

constexpr RecordForm<Model, 3> model_form{
    "struct Model",
    true,
    {{
        {"name", Required, [](const JsonValue& v, Model& m) { return assign(m.name, read_text(v)); }},
        {"elements", Required,
         [](const JsonValue& v, Model& m) {
           return assign(m.elements, read_record_list<Element>(v, read_element));
         }},
        {"relationships", Required,
         [](const JsonValue& v, Model& m) {
           return assign(m.relationships, read_record_list<Relationship>(v, read_relationship));
         }},
    }}};

// The members of the top-level object other than format and version, which this form passes over.
constexpr RecordForm<Document, 3> document_members_form{
    "struct Document",
    false,
    {{
        {"model", Required,
         [](const JsonValue& v, Document& d) { return assign(d.model, read_record(v, model_form)); }},
        {"diagrams", Required,
         [](const JsonValue& v, Document& d) {
           // Goes through read_diagram and not read_list, so that each diagram starts from
           // unread_diagram and gets its default name.
           return assign(d.diagrams, read_record_list<Diagram>(v, read_diagram));
         }},
        {"folders", Default,
         [](const JsonValue& v, Document& d) {
           return assign(d.folders, read_record_list<Folder>(v, read_folder));
         }},
    }}};

// The members of the file that its reader looks at.
bool file_reads(std::string_view, std::string_view key) {
  // The first argument, which line_reads uses for the tag, has no name because the answer here
  // does not depend on it. format and version are listed by hand since document_members_form does
  // not contain them.
  return key == "format" || key == "version" || has_field(document_members_form, key);
}

constexpr ReadMembers file_members{{}, file_reads};

}  // namespace

// The name set here survives only for an object without a name member; an array has to reach the
// fields after name, so it always supplies one.
Diagram unread_diagram() {
  Diagram fresh;
  fresh.name = "Standaardview";
  return fresh;
}

Result<Diagram> read_diagram(const JsonValue& v) {
  return read_record(v, diagram_form, unread_diagram());
}

Result<ModelFile> parse_model_file(std::string_view text, TextBytes bytes) {
  ParsedJson parsed;
  if (auto syntax = parse_json(text, parsed, bytes, &file_members); !syntax)
    return refuse<ModelFile>(syntax.error());
  const JsonValue& v = parsed.dom;
  auto at = [&](const std::string& message, std::size_t consumed) {
    return refuse<ModelFile>(with_position(message, text, consumed));
  };
  // A top level that is not an object is refused at one byte past its start, not at its end. An
  // array is refused too, though most nested records take one.
  if (!v.IsObject()) return at(invalid_type(v, "struct ModelFile"), parsed.start + 1);

  ModelFile file;
  bool has_format = false, has_version = false;
  std::size_t i = 0;
  // This first pass handles only format and version, so a fault in either is reported before one
  // in the model, wherever they stand in the text. i counts the skipped members too, as it selects
  // the matching entry of parsed.spots.
  for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m, ++i) {
    std::string_view name = string_of(m->name);
    bool is_format = name == "format";
    if (!is_format && name != "version") continue;
    // A reference to the flag of the member at hand, so one check and one assignment serve both
    // names.
    bool& seen = is_format ? has_format : has_version;
    if (seen) return at(duplicate_field(name), parsed.spots[i].key_end);
    seen = true;
    Status read =
        is_format ? assign(file.format, read_text(m->value)) : assign(file.version, read_u32(m->value));
    // The position is the end of the value that was refused, while a repeated member is placed at
    // the end of its key.
    if (!read) return at(read.error(), parsed.spots[i].value_end);
  }
  if (!has_format) return at(missing_field("format"), parsed.end);
  if (!has_version) return at(missing_field("version"), parsed.end);

  // The second pass walks all members again and passes over format and version as unknown names. A
  // refusal from any depth of the document is placed at parsed.end, because the nested readers
  // give only a message. folders may be absent and then keeps the value of a new Document.
  auto document = read_record_body(RecordBody::of_object(MemberRange::of(v)), document_members_form);
  if (!document) return at(document.error(), parsed.end);
  file.document = std::move(*document);
  return file;
}

}  // namespace vel
