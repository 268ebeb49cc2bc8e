/*
 * Turns the lines of a JSON-lines document into records by way of a parsed JSON tree. For a first
 * line, may_be_header looks only at the tokens and parse_header reads the record. For a later
 * line, parse_line_into finds the type tag, turns it into its position in line_tags and hands the
 * remaining members or items to read_line_body, which picks the reader by that position. The case
 * numbers there and in line_reads therefore have to follow the order of line_tags. Records with a
 * rectangle take two passes over the same members, own fields first and placement second.
 */
#include "document/line_readers.hpp"

#include <rapidjson/allocators.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>

#include "document/json/enum_json.hpp"
#include "document/json/json_parse.hpp"
#include "document/record_form.hpp"
#include "document/record_readers.hpp"

namespace vel {

namespace {

using enum WhenAbsent;

// HeaderShape takes its limit of two items from the size of this list, and parse_header refuses an
// object member whose name is not in it, so it has to name the same fields as header_form.
constexpr std::array<std::string_view, 2> header_fields = {"format", "version"};
// The order is shared with targets in read_line_placement, where the value of placement_fields[i]
// is stored through targets[i]. It also decides which missing member is reported first.
constexpr std::array<std::string_view, 4> placement_fields = {"x", "y", "width", "height"};

constexpr RecordForm<Header, 2> header_form{
    "struct Header",
    true,
    {{
        {"format", Required, [](const JsonValue& v, Header& h) { return assign(h.format, read_text(v)); }},
        {"version", Required, [](const JsonValue& v, Header& h) { return assign(h.version, read_u32(v)); }},
    }}};

constexpr RecordForm<ModelLine, 1> model_line_form{
    "struct variant Line::Model",
    true,
    {{
        {"name", Required, [](const JsonValue& v, ModelLine& m) { return assign(m.name, read_text(v)); }},
    }}};

// Only folder may be absent, and in the array form even that does not shorten the list: notation
// follows it and is Required, so an array line needs all four items after its tag.
constexpr RecordForm<ViewLine, 4> view_line_form{
    "struct ViewLine",
    true,
    {{
        {"id", Required,
         [](const JsonValue& v, ViewLine& l) { return assign(l.id, read_id(v, model_kind_word)); }},
        {"name", Required, [](const JsonValue& v, ViewLine& l) { return assign(l.name, read_text(v)); }},
        {"folder", Default,
         [](const JsonValue& v, ViewLine& l) {
           return assign(l.folder, read_optional_id(v, folder_kind_word));
         }},
        {"notation", Required,
         [](const JsonValue& v, ViewLine& l) { return assign(l.notation, read_enum_value<Notation>(v)); }},
    }}};

// There is no array form because x, y, width and height are not in this table: read_placed_line
// finds them by name among the members, and the items of an array have no names.
constexpr RecordForm<NodeLine, 6> node_line_form{
    "struct NodeLine",
    false,
    {{
        {"view", Required,
         [](const JsonValue& v, NodeLine& l) { return assign(l.view, read_id(v, model_kind_word)); }},
        {"element", Required,
         [](const JsonValue& v, NodeLine& l) { return assign(l.element, read_id(v, model_kind_word)); }},
        {"parent", Default,
         [](const JsonValue& v, NodeLine& l) {
           return assign(l.parent, read_optional_id(v, model_kind_word));
         }},
        {"nesting", Default,
         [](const JsonValue& v, NodeLine& l) {
           return assign(l.nesting, read_optional_id(v, model_kind_word));
         }},
        {"bpmn", Default,
         [](const JsonValue& v, NodeLine& l) { return assign(l.bpmn, read_optional_enum<BpmnKind>(v)); }},
        {"dmn", Default,
         [](const JsonValue& v, NodeLine& l) { return assign(l.dmn, read_optional_enum<DmnKind>(v)); }},
    }}};

Result<std::vector<std::array<std::int32_t, 2>>> read_line_bendpoints(const JsonValue& v) {
  return read_record_list<std::array<std::int32_t, 2>>(v, read_line_bendpoint);
}

// bendpoints is last and Default, so an array line may stop after routing: three items behind the
// tag are accepted, while two are refused with length 2.
constexpr RecordForm<ConnectionLine, 4> connection_line_form{
    "struct ConnectionLine",
    true,
    {{
        {"view", Required,
         [](const JsonValue& v, ConnectionLine& l) { return assign(l.view, read_id(v, model_kind_word)); }},
        {"relationship", Required,
         [](const JsonValue& v, ConnectionLine& l) {
           return assign(l.relationship, read_id(v, model_kind_word));
         }},
        {"routing", Required,
         [](const JsonValue& v, ConnectionLine& l) {
           return assign(l.routing, read_enum_value<Routing>(v));
         }},
        {"bendpoints", Default,
         [](const JsonValue& v, ConnectionLine& l) { return assign(l.bendpoints, read_line_bendpoints(v)); }},
    }}};

constexpr RecordForm<ViewRefLine, 2> view_ref_line_form{
    "struct ViewRefLine",
    false,
    {{
        {"view", Required,
         [](const JsonValue& v, ViewRefLine& l) { return assign(l.view, read_id(v, model_kind_word)); }},
        {"target", Required,
         [](const JsonValue& v, ViewRefLine& l) { return assign(l.target, read_id(v, model_kind_word)); }},
    }}};

constexpr RecordForm<NoteLine, 2> note_line_form{
    "struct NoteLine",
    false,
    {{
        {"view", Required,
         [](const JsonValue& v, NoteLine& l) { return assign(l.view, read_id(v, model_kind_word)); }},
        {"text", Required, [](const JsonValue& v, NoteLine& l) { return assign(l.text, read_text(v)); }},
    }}};

// x, y, width and height from the members that the line's own reader did not take.
template <class R, std::size_t N>
Result<LinePlacement> read_line_placement(MemberRange members, const RecordForm<R, N>& own) {
  LinePlacement placement;
  std::int32_t* targets[] = {&placement.x, &placement.y, &placement.width, &placement.height};
  std::array<bool, 4> seen{};
  std::size_t next_own = 0;
  for (auto m = members.first; m != members.last; ++m) {
    std::string_view name = string_of(m->name);
    // The tag and the record's own fields were already handled by read_body_into, so they are
    // stepped over here. A name found in neither list is passed over too.
    if (&*m == members.taken || field_index(own, name, next_own) < N) continue;
    std::size_t i = 0;
    while (i < placement_fields.size() && placement_fields[i] != name) ++i;
    if (i == placement_fields.size()) continue;
    // The repeat is refused before its value is read, so {"x":1,"x":"a"} reports the duplicate and
    // not the wrong type.
    if (seen[i]) return refuse<LinePlacement>(duplicate_field(name));
    seen[i] = true;
    auto value = read_i32(m->value);
    if (!value) return refuse<LinePlacement>(value.error());
    *targets[i] = *value;
  }
  // Runs in the order of placement_fields and not of the text: a line that holds only y and height
  // is refused for x.
  for (std::size_t i = 0; i < placement_fields.size(); ++i)
    if (!seen[i]) return refuse<LinePlacement>(missing_field(placement_fields[i]));
  return placement;
}

// A line record whose rectangle comes from the placement members: the own fields are judged first.
template <class R, std::size_t N>
Status read_placed_line(const RecordBody& body, const RecordForm<R, N>& form, Line& out) {
  // emplace starts a new record even when the caller reuses out, so a Default field that is absent
  // from this line cannot keep a value from the line before.
  R& record = out.emplace<R>();
  if (auto read = read_body_into(body, form, record); !read) return read;
  // body.members is only filled for an object. The forms passed to this function have takes_array
  // false, so read_body_into has already refused an array by now; a form that takes arrays would
  // break this step.
  auto placement = read_line_placement(body.members, form);
  if (!placement) return fail(placement.error());
  record.placement = *placement;
  return ok_status();
}

template <class R, std::size_t N>
Status read_line_record(const RecordBody& body, const RecordForm<R, N>& form, Line& out) {
  return read_body_into(body, form, out.emplace<R>());
}

// tag is a position in line_tags, as read_tag returns it, and default stands for the note line. A
// new kind needs its case here, in line_reads and in take_line_body of the text reader, with the
// same number in each.
Status read_line_body(std::size_t tag, const RecordBody& body, Line& out) {
  switch (tag) {
    case 0:
      return read_line_record(body, model_line_form, out);
    case 1:
      return read_folder_body(body, out.emplace<Folder>());
    case 2:
      return read_line_record(body, view_line_form, out);
    case 3:
      return read_element_body(body, out.emplace<Element>());
    case 4:
      return read_relationship_body(body, out.emplace<Relationship>());
    case 5:
      return read_placed_line(body, node_line_form, out);
    case 6:
      return read_line_record(body, connection_line_form, out);
    case 7:
      return read_placed_line(body, view_ref_line_form, out);
    default:
      return read_placed_line(body, note_line_form, out);
  }
}

// Whether the reader of a line of that tag looks at a member of that name; every member of a line whose tag
// is unknown.
bool line_reads(std::string_view tag, std::string_view key) {
  if (key == line_tag_name) return true;
  auto placed = [&] { return std::ranges::find(placement_fields, key) != placement_fields.end(); };
  // An unknown tag makes find return the end, so the difference is the size of line_tags and the
  // switch falls to default.
  switch (std::ranges::find(line_tags, tag) - line_tags.begin()) {
    case 0:
      return has_field(model_line_form, key);
    case 1:
      return folder_reads(key);
    case 2:
      return has_field(view_line_form, key);
    case 3:
      return element_reads(key);
    case 4:
      return relationship_reads(key);
    case 5:
      return has_field(node_line_form, key) || placed();
    case 6:
      return has_field(connection_line_form, key);
    case 7:
      return has_field(view_ref_line_form, key) || placed();
    case 8:
      return has_field(note_line_form, key) || placed();
    default:
      return true;
  }
}

constexpr ReadMembers line_members{line_tag_name, line_reads};

// The position of the tag among the line kinds, or the refusal text.
Result<std::size_t> read_tag(const JsonValue& v) {
  if (!v.IsString()) return refuse<std::size_t>(invalid_type(v, "variant identifier"));
  std::string_view tag = string_of(v);
  for (std::size_t i = 0; i < line_tags.size(); ++i)
    if (line_tags[i] == tag) return i;
  return refuse<std::size_t>(unknown_variant(tag, line_tags));
}

// Follows the tokens of a first line and stops at the first one that no header can hold.
class HeaderShape : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, HeaderShape> {
 public:
  bool ruled_out() const { return ruled_out_; }

  // BaseReaderHandler sends null, booleans, numbers and strings here, as no handler of their own
  // is defined. A scalar outside any container cannot be a header. Inside an object the values are
  // not judged, since Key does the counting; inside an array each value counts, so ["a",1,2] is
  // ruled out at the 2.
  bool Default() {
    if (depth_ == 0) return rule_out();
    return in_object_ || ++items_ <= header_fields.size() || rule_out();
  }
  // A repeated name is not ruled out here: {"format":"a","format":"b"} stays within two items and
  // is left for parse_header to refuse.
  bool Key(const char* s, rapidjson::SizeType n, bool) {
    std::string_view name(s, n);
    if (++items_ > header_fields.size() || (name != header_fields[0] && name != header_fields[1]))
      return rule_out();
    return true;
  }
  bool StartObject() { return open(true); }
  bool StartArray() { return open(false); }
  bool EndObject(rapidjson::SizeType) { return true; }
  bool EndArray(rapidjson::SizeType) { return true; }

 private:
  // depth_ only goes up, as the End callbacks leave it alone. The first container is the header
  // itself and a second one is a nested value, which rules the line out.
  bool open(bool object) {
    if (depth_++ > 0) return rule_out();
    in_object_ = object;
    return true;
  }
  // Returning false makes the reader stop at this token, and the flag tells that stop apart from
  // one caused by a syntax error.
  bool rule_out() {
    ruled_out_ = true;
    return false;
  }

  int depth_ = 0;
  bool in_object_ = false;
  // Counts keys when the line is an object and values when it is an array.
  std::size_t items_ = 0;
  bool ruled_out_ = false;
};

// Room for a typical line, so that most lines parse without touching the heap for their values.
constexpr std::size_t line_pool_bytes = 4096;

}  // namespace

Result<std::array<std::int32_t, 2>> read_line_bendpoint(const JsonValue& v) {
  using Point2 = std::array<std::int32_t, 2>;
  if (!v.IsArray()) return refuse<Point2>(invalid_type(v, "an array of length 2"));
  Point2 point{};
  for (std::size_t i = 0; i < 2; ++i) {
    // The length is judged item by item, so [5] has its 5 read first and is then refused with
    // length 1.
    if (i >= v.Size()) return refuse<Point2>(invalid_length(v.Size(), "an array of length 2"));
    auto value = read_i32(v[static_cast<rapidjson::SizeType>(i)]);
    if (!value) return refuse<Point2>(value.error());
    point[i] = *value;
  }
  // Checked after both items were read: [1,"a",3] is refused for the type of its second item, and
  // [1,2,3] for its length of 3.
  if (v.Size() > 2) return refuse<Point2>(invalid_length(v.Size(), sequence_size_text(2)));
  return point;
}

bool may_be_header(std::string_view line) {
  rapidjson::MemoryStream in(line.data(), line.size());
  HeaderShape shape;
  JsonReader reader;
  // The parse result is ignored on purpose. A syntax error does not set the flag, so an empty or
  // broken line still counts as a possible header and parse_header gives the refusal.
  reader.Parse<json_parse_flags>(in, shape);
  return !shape.ruled_out();
}

Result<Header> parse_header(std::string_view line) {
  char buffer[1024];
  JsonPool pool(buffer, sizeof buffer);
  ParsedJson parsed(&pool);
  if (auto syntax = parse_json(line, parsed); !syntax) return refuse<Header>(syntax.error());
  const JsonValue& v = parsed.dom;
  if (v.IsObject()) {
    // This has to come before read_record, whose object form passes over unknown members. It also
    // means that an unknown member is reported ahead of a missing or repeated one.
    for (const auto& m : v.GetObject()) {
      std::string_view name = string_of(m.name);
      if (name != header_fields[0] && name != header_fields[1])
        return refuse<Header>("unknown field `" + std::string(name) + "`, expected " + one_of(header_fields));
    }
  }
  return read_record(v, header_form);
}

// Refusals from read_line_body are returned without a position, unlike those made through at.
// After such a refusal out may hold a partly read record, because the record is put in place
// before its fields are read.
Status parse_line_into(std::string_view line, Line& out, TextBytes bytes) {
  char buffer[line_pool_bytes];
  // The pool uses buffer and parsed uses the pool, so the three must be declared in this order to
  // be destroyed in reverse.
  JsonPool pool(buffer, sizeof buffer);
  ParsedJson parsed(&pool);
  if (auto syntax = parse_json(line, parsed, bytes, &line_members); !syntax) return syntax;
  const JsonValue& v = parsed.dom;
  auto at = [&](const std::string& message, std::size_t consumed) {
    return fail(with_position(message, line, consumed));
  };

  if (v.IsObject()) {
    const JsonMember* tag_member = nullptr;
    std::size_t tag = 0, i = 0;
    // i moves along with m, also past members that are not the tag, because it picks the entry of
    // parsed.spots that gives the position of a refusal. The loop does not stop at the first tag,
    // so a second one is still found.
    for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m, ++i) {
      if (string_of(m->name) != line_tag_name) continue;
      if (tag_member) return at(duplicate_field("type"), parsed.spots[i].key_end);
      auto read = read_tag(m->value);
      if (!read) return at(read.error(), parsed.spots[i].value_end);
      tag_member = &*m;
      tag = *read;
    }
    if (!tag_member) return at(missing_field("type"), parsed.end);
    // tag_member goes along as the taken member. The readers skip it by its address, so it must
    // point into the same parsed object as the range.
    return read_line_body(tag, RecordBody::of_object({v.MemberBegin(), v.MemberEnd(), tag_member}), out);
  }
  if (v.IsArray()) {
    if (v.Empty()) return at(missing_field("type"), parsed.end);
    auto tag = read_tag(v[0]);
    if (!tag) return at(tag.error(), parsed.spots[0].value_end);
    // The tag is dropped, so item 1 of the array becomes field 0 of the form: five items leave a
    // count of 4. The check for an empty array above keeps v[0] valid and Size() - 1 from wrapping
    // around.
    return read_line_body(*tag, RecordBody::of_items(v.Begin() + 1, v.Size() - 1), out);
  }
  return at(invalid_type(v, "internally tagged enum Line"), parsed.end);
}

Result<Line> parse_line(std::string_view line) {
  Line out;
  if (auto read = parse_line_into(line, out); !read) return refuse<Line>(read.error());
  return out;
}

}  // namespace vel
