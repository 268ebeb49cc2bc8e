/*
 * Reads a whole document file in one pass over its text, filling the records as their members are
 * met. Elements, relationships, views and folders are first tried directly from the text; when
 * that gives up, the scanner goes back to the start of the record and the tree reader parses just
 * that stretch. If the tree reader refuses as well, or anything outside those records has an
 * unexpected shape, the scan yields nothing. No refusal text is passed on, so an empty result says
 * only that this way of reading failed.
 */
#include "document/snapshot_reader.hpp"

#include <array>

#include "document/json/json_parse.hpp"
#include "document/json/json_scanner.hpp"
#include "document/record_readers.hpp"
#include "document/record_readers_from_text.hpp"

namespace vel {

namespace {

// The value at the cursor, an array or object inside `depth` open containers, read by the tree reader from
// its own text; the cursor moves past it when it is read.
template <class T, class ReadTree>
std::optional<T> read_by_tree(JsonScanner& s, int depth, ReadTree read_tree) {
  // The parsed text must begin at the container itself, so blanks are passed before its extent is
  // measured.
  skip_blanks(s);
  const auto extent = find_container_extent(s);
  // The parser sees only this stretch and cannot count the containers around it, so they are added
  // here. A record with an extent depth of 2 in a list at depth 3 is checked as 5.
  if (!extent || depth + extent->depth > max_json_depth) return std::nullopt;
  ParsedJson parsed;
  const std::string_view text(s.at, static_cast<std::size_t>(extent->end - s.at));
  // The parser is told that the bytes are valid UTF-8, which makes that a precondition on the text
  // given to scan_model_file.
  if (!parse_json(text, parsed, TextBytes::ValidUtf8)) return std::nullopt;
  Result<T> read = read_tree(parsed.dom);
  // The reason for the refusal is dropped here; the caller learns only that there is no value.
  if (!read) return std::nullopt;
  s.at = extent->end;
  return std::move(*read);
}

// A list of records inside `depth` open containers (the list's own included): each read straight from the
// text, or by the tree reader where that gives up.
template <class T, class TakeRecord, class ReadTree>
bool take_records(JsonScanner& s, int depth, const T& unread, std::vector<T>& out, TakeRecord take_record,
                  ReadTree read_tree) {
  return take_items(s, [&] {
    skip_blanks(s);
    const char* start = s.at;
    // Starts as a copy of the unread record, so members missing from the text keep the values
    // given there.
    T& record = out.emplace_back(unread);
    // The member readers start after the opening brace, so it is stepped over here. A record in
    // array form fails the first test and goes to the tree reader.
    if (peek_token(s) == '{' && (++s.at, take_record(record))) return true;
    // The failed attempt may have stopped anywhere inside the record, so the cursor returns to its
    // beginning.
    s.at = start;
    auto read = read_by_tree<T>(s, depth, read_tree);
    if (!read) return false;
    // Replaces the whole record, including whatever the failed attempt had already filled in.
    record = std::move(*read);
    return true;
  });
}

constexpr std::array<std::string_view, 2> point_fields = {"x", "y"};
constexpr std::array<std::string_view, 2> rect_fields = {"min", "max"};

bool take_point(JsonScanner& s, Point& p) {
  return take_object_fields(s, point_fields, 0b11,
                            [&](std::size_t i) { return take_f32(s, i == 0 ? p.x : p.y); });
}

bool take_rect(JsonScanner& s, Rect& r) {
  return take_object_fields(s, rect_fields, 0b11,
                            [&](std::size_t i) { return take_point(s, i == 0 ? r.min : r.max); });
}

constexpr std::array<std::string_view, 6> node_fields = {"element", "rect", "parent",
                                                         "nesting", "bpmn", "dmn"};
constexpr std::array<std::string_view, 3> connection_fields = {"relationship", "routing", "bendpoints"};
constexpr std::array<std::string_view, 2> view_ref_fields = {"view", "rect"};
constexpr std::array<std::string_view, 2> note_fields = {"rect", "text"};

bool take_node(JsonScanner& s, Node& n) {
  // Only element and rect are demanded by the mask; the remaining four fields may be missing.
  return take_object_fields(s, node_fields, 0b11, [&](std::size_t i) {
    switch (i) {
      case 0:
        return take_id(s, model_kind_word, n.element);
      case 1:
        return take_rect(s, n.rect);
      case 2:
        return take_optional_id(s, model_kind_word, n.parent);
      case 3:
        return take_optional_id(s, model_kind_word, n.nesting);
      case 4:
        return take_optional_enum(s, n.bpmn);
      default:
        return take_optional_enum(s, n.dmn);
    }
  });
}

bool take_connection(JsonScanner& s, Connection& c) {
  // All three members must appear, even when the list of bendpoints is empty.
  return take_object_fields(s, connection_fields, 0b111, [&](std::size_t i) {
    switch (i) {
      case 0:
        return take_id(s, model_kind_word, c.relationship);
      case 1:
        return take_enum(s, c.routing);
      default:
        return take_items(s, [&] { return take_point(s, c.bendpoints.emplace_back()); });
    }
  });
}

bool take_view_ref(JsonScanner& s, ViewRef& r) {
  return take_object_fields(s, view_ref_fields, 0b11, [&](std::size_t i) {
    return i == 0 ? take_id(s, view_kind_word, r.view) : take_rect(s, r.rect);
  });
}

bool take_note(JsonScanner& s, Note& n) {
  return take_object_fields(s, note_fields, 0b11, [&](std::size_t i) {
    return i == 0 ? take_rect(s, n.rect) : take_string(s, n.text);
  });
}

// Unlike take_records, this has no second way for a single item: one node or note that fails makes
// the whole view fail, and the view is then read by the tree reader.
template <class T, class TakeOne>
bool take_list(JsonScanner& s, std::vector<T>& out, TakeOne take_one) {
  return take_items(s, [&] { return take_one(s, out.emplace_back()); });
}

constexpr std::array<std::string_view, 8> diagram_fields = {"id",        "name",   "nodes",    "connections",
                                                            "view_refs", "folder", "notation", "notes"};

// The members of a view after its opening brace.
bool take_diagram_members(JsonScanner& s, Diagram& d) {
  // Bits 2 and 3 of the mask stand for nodes and connections, the only members demanded here. A
  // missing id, name or notation keeps the value of the unread view. The false says that no member
  // has been taken yet.
  return take_fields(s, false, diagram_fields, 0b1100, [&](std::size_t i) {
    switch (i) {
      case 0:
        return take_id(s, view_kind_word, d.id);
      case 1:
        return take_string(s, d.name);
      case 2:
        return take_list(s, d.nodes, take_node);
      case 3:
        return take_list(s, d.connections, take_connection);
      case 4:
        return take_list(s, d.view_refs, take_view_ref);
      case 5:
        return take_optional_id(s, folder_kind_word, d.folder);
      case 6:
        return take_enum(s, d.notation);
      default:
        return take_list(s, d.notes, take_note);
    }
  });
}

// Containers open around the items of each list: the file, the model and the list, or the file and the list.
constexpr int model_list_depth = 3, file_list_depth = 2;

constexpr std::array<std::string_view, 3> model_fields = {"name", "elements", "relationships"};

// All three members are required, and the name is read directly with no second way.
bool take_model(JsonScanner& s, Model& m) {
  return take_object_fields(s, model_fields, 0b111, [&](std::size_t i) {
    switch (i) {
      case 0:
        return take_string(s, m.name);
      case 1:
        return take_records(
            s, model_list_depth, Element{}, m.elements,
            [&](Element& e) { return take_element_members(s, false, e); }, read_element);
      default:
        return take_records(
            s, model_list_depth, Relationship{}, m.relationships,
            [&](Relationship& r) { return take_relationship_members(s, false, r); }, read_relationship);
    }
  });
}

constexpr std::array<std::string_view, 5> file_fields = {"format", "version", "model", "diagrams", "folders"};

}  // namespace

std::optional<ModelFile> scan_model_file(std::string_view text) {
  JsonScanner s = scanner_of(text);
  ModelFile file;
  Document& doc = file.document;
  // Made once and copied for each view that is read.
  const Diagram unread_view = unread_diagram();
  // The mask asks for the first four members; without the folders member the document has no
  // folders.
  const bool read = take_object_fields(s, file_fields, 0b1111, [&](std::size_t i) {
    switch (i) {
      case 0:
        return take_string(s, file.format);
      case 1: {
        // Read as a signed 64-bit number so that the range can be checked before narrowing:
        // 4294967295 is accepted, while -1 and 4294967296 end the scan.
        std::int64_t version;
        if (!take_integer(s, version) || version < 0 || version > UINT32_MAX) return false;
        file.version = static_cast<std::uint32_t>(version);
        return true;
      }
      case 2:
        return take_model(s, doc.model);
      case 3:
        return take_records(
            s, file_list_depth, unread_view, doc.diagrams,
            [&](Diagram& d) { return take_diagram_members(s, d); }, read_diagram);
      default:
        return take_records(
            s, file_list_depth, Folder{}, doc.folders,
            [&](Folder& f) { return take_folder_members(s, false, f); }, read_folder);
    }
  });
  // Blanks may follow the closing brace, but any other character after it makes the result empty.
  skip_blanks(s);
  if (!read || s.at != s.end) return std::nullopt;
  return file;
}

}  // namespace vel
