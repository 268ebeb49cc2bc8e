/*
 * Reads a record line directly from its text with a JsonScanner, without building a JSON tree.
 * scan_line takes the opening brace and the type tag, looks the tag up in line_tags, and
 * take_line_body starts the matching record and fills it member by member. Each take function here
 * pairs a list of names with a callback that gets the index of a name in that list, so names,
 * masks and case numbers belong together. A false from any step goes straight up to the caller
 * without a message.
 */
#include "document/line_readers_from_text.hpp"

#include <array>

#include "document/json/json_scanner.hpp"
#include "document/json/json_value.hpp"
#include "document/record_readers_from_text.hpp"

namespace vel {

namespace {

// Maps 0 to 3 to x, y, width and height, and any higher index to height, so callers must first
// subtract the index at which x stands in their own field list.
std::int32_t& placed(LinePlacement& p, std::size_t i) {
  return i == 0 ? p.x : i == 1 ? p.y : i == 2 ? p.width : p.height;
}

constexpr std::array<std::string_view, 1> model_line_fields = {"name"};
constexpr std::array<std::string_view, 4> view_line_fields = {"id", "name", "folder", "notation"};
// The six fields of the mask 0b111111 come first and x is at index 2. take_node_line depends on
// both, so moving a name means changing its cases, its mask or its i - 2.
constexpr std::array<std::string_view, 10> node_line_fields = {
    "view", "element", "x", "y", "width", "height", "parent", "nesting", "bpmn", "dmn"};
constexpr std::array<std::string_view, 4> connection_line_fields = {"view", "relationship", "routing",
                                                                    "bendpoints"};
constexpr std::array<std::string_view, 6> view_ref_line_fields = {"view", "target", "x",
                                                                  "y",    "width",  "height"};
constexpr std::array<std::string_view, 6> note_line_fields = {"view", "x", "y", "width", "height", "text"};

bool take_model_line(JsonScanner& s, ModelLine& l) {
  return take_fields(s, true, model_line_fields, 0b1, [&](std::size_t) { return take_string(s, l.name); });
}

// Bit i of the mask stands for field i. 0b1011 leaves out bit 2, folder, which is also the one
// field that view_line_form marks as Default.
bool take_view_line(JsonScanner& s, ViewLine& l) {
  return take_fields(s, true, view_line_fields, 0b1011, [&](std::size_t i) {
    switch (i) {
      case 0:
        return take_id(s, model_kind_word, l.id);
      case 1:
        return take_string(s, l.name);
      case 2:
        return take_optional_id(s, folder_kind_word, l.folder);
      default:
        return take_enum(s, l.notation);
    }
  });
}

bool take_node_line(JsonScanner& s, NodeLine& l) {
  return take_fields(s, true, node_line_fields, 0b111111, [&](std::size_t i) {
    switch (i) {
      case 0:
        return take_id(s, model_kind_word, l.view);
      case 1:
        return take_id(s, model_kind_word, l.element);
      case 6:
        return take_optional_id(s, model_kind_word, l.parent);
      case 7:
        return take_optional_id(s, model_kind_word, l.nesting);
      case 8:
        return take_optional_enum(s, l.bpmn);
      case 9:
        return take_optional_enum(s, l.dmn);
      default:
        // Indexes 2 to 5 arrive here: height is field 5, and 5 - 2 = 3 selects height in placed.
        return take_i32(s, placed(l.placement, i - 2));
    }
  });
}

// Each point must be exactly two integers in brackets: [1] fails at the comma and [1,2,3] at the
// closing bracket. The point is appended before it is read, so a failure leaves it half filled in
// the list.
bool take_bendpoints(JsonScanner& s, std::vector<std::array<std::int32_t, 2>>& points) {
  return take_items(s, [&] {
    auto& point = points.emplace_back();
    return take_token(s, '[') && take_i32(s, point[0]) && take_token(s, ',') && take_i32(s, point[1]) &&
           take_token(s, ']');
  });
}

bool take_connection_line(JsonScanner& s, ConnectionLine& l) {
  return take_fields(s, true, connection_line_fields, 0b111, [&](std::size_t i) {
    switch (i) {
      case 0:
        return take_id(s, model_kind_word, l.view);
      case 1:
        return take_id(s, model_kind_word, l.relationship);
      case 2:
        return take_enum(s, l.routing);
      default:
        return take_bendpoints(s, l.bendpoints);
    }
  });
}

bool take_view_ref_line(JsonScanner& s, ViewRefLine& l) {
  return take_fields(s, true, view_ref_line_fields, 0b111111, [&](std::size_t i) {
    if (i == 0) return take_id(s, model_kind_word, l.view);
    if (i == 1) return take_id(s, model_kind_word, l.target);
    return take_i32(s, placed(l.placement, i - 2));
  });
}

bool take_note_line(JsonScanner& s, NoteLine& l) {
  return take_fields(s, true, note_line_fields, 0b111111, [&](std::size_t i) {
    if (i == 0) return take_id(s, model_kind_word, l.view);
    if (i == 5) return take_string(s, l.text);
    // Here x is at index 1, directly after view, so the offset is 1: width is field 3 and becomes
    // 2.
    return take_i32(s, placed(l.placement, i - 1));
  });
}

// Uses the same numbering as read_line_body, with default for the note line. Each case replaces
// what out held before it scans anything.
bool take_line_body(JsonScanner& s, std::size_t tag, Line& out) {
  switch (tag) {
    case 0:
      return take_model_line(s, out.emplace<ModelLine>());
    case 1:
      return take_folder_members(s, true, out.emplace<Folder>());
    case 2:
      return take_view_line(s, out.emplace<ViewLine>());
    case 3:
      return take_element_members(s, true, out.emplace<Element>());
    case 4:
      return take_relationship_members(s, true, out.emplace<Relationship>());
    case 5:
      return take_node_line(s, out.emplace<NodeLine>());
    case 6:
      return take_connection_line(s, out.emplace<ConnectionLine>());
    case 7:
      return take_view_ref_line(s, out.emplace<ViewRefLine>());
    default:
      return take_note_line(s, out.emplace<NoteLine>());
  }
}

}  // namespace

bool scan_line(std::string_view line, Line& out) {
  JsonScanner s = scanner_of(line);
  std::string_view key, tag;
  // The tag has to be the first member, since the record type must be known before the next member
  // can be stored. An array line, or an object with its tag further on, ends here.
  if (!take_token(s, '{') || !take_key(s, key) || key != line_tag_name || !take_plain_string(s, tag))
    return false;
  std::size_t kind = 0;
  while (kind < line_tags.size() && line_tags[kind] != tag) ++kind;
  if (kind == line_tags.size() || !take_line_body(s, kind, out)) return false;
  skip_blanks(s);
  // Only blanks may follow the record; other text after it makes the result false although out is
  // already filled.
  return s.at == s.end;
}

}  // namespace vel
