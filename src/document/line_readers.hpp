#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/document_lines.hpp"
#include "document/json/json_parse.hpp"
#include "document/json/json_value.hpp"
#include "model/result.hpp"

namespace vel {

struct Header {
  std::string format;
  std::uint32_t version = 0;
};

// The first line of a JSON-lines document: {"format":…,"version":…} with no other member, or the array of the
// two. A refusal only means the text is not in the JSON-lines form.
Result<Header> parse_header(std::string_view line);

// Whether the line may be a header: false once its first tokens rule that out (a member other than format and
// version, a nested value, a third item), without reading the rest. A whole document is told from a header
// by its first members instead of a second parse of the whole text.
bool may_be_header(std::string_view line);

// One later line: a record tagged by `type`, as an object (the tag anywhere among the members) or an array
// (the tag first). Refusals of the JSON itself and of the tag carry their position within the line.
Result<Line> parse_line(std::string_view line);
// The same into `out`, which may be reused from line to line: the record is read in place and only moves when
// the caller takes it.
Status parse_line_into(std::string_view line, Line& out, TextBytes bytes = TextBytes::Unchecked);

// One bend point of a connection line: [x, y], both 32-bit integers.
Result<std::array<std::int32_t, 2>> read_line_bendpoint(const JsonValue& v);

}  // namespace vel
