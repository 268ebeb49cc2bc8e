#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/json/json_heap.hpp"
#include "document/json/json_value.hpp"
#include "model/result.hpp"

namespace vel {

// Where a member or item of the top-level value ended in the text: after its key (objects only) and after its
// value. Refusals of top-level members carry these positions.
struct TopLevelSpot {
  std::size_t key_end = 0;
  std::size_t value_end = 0;
};

// A parsed value whose working stack starts in a buffer of its own: given a pool on the stack, a short text
// is parsed without touching the heap.
using JsonDocument = rapidjson::GenericDocument<rapidjson::UTF8<>, JsonPool, JsonStackAllocator>;

// One parsed JSON text. Members keep their order and repeated members stay visible.
struct ParsedJson {
  explicit ParsedJson(JsonPool* pool = nullptr)
      : stack_allocator_(stack_buffer_, sizeof stack_buffer_), dom(pool, stack_bytes, &stack_allocator_) {}
  // The tree's stack allocator points into the buffer beside it: a copy or a move would leave it pointing
  // into the old one.
  ParsedJson(const ParsedJson&) = delete;
  ParsedJson& operator=(const ParsedJson&) = delete;
  ParsedJson(ParsedJson&&) = delete;
  ParsedJson& operator=(ParsedJson&&) = delete;

 private:
  static constexpr std::size_t stack_bytes = 1024;
  alignas(std::max_align_t) char stack_buffer_[stack_bytes + sizeof(std::max_align_t)];
  JsonStackAllocator stack_allocator_;

 public:
  JsonDocument dom;
  std::size_t start = 0;  // offset of the first character of the value
  std::size_t end = 0;    // offset just after the value
  std::vector<TopLevelSpot> spots;
};

// The options of the reader's own parse, also for comparisons with a bare parse.
inline constexpr unsigned json_parse_flags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseFullPrecisionFlag |
    rapidjson::kParseValidateEncodingFlag;

// What is known of a text's bytes before it is parsed. A text known to be valid UTF-8 as a whole is parsed
// without checking each of its strings again; the result is the same.
enum class TextBytes : unsigned char { Unchecked, ValidUtf8 };

// Valid UTF-8: each scalar value in its shortest form, no surrogates (U+D800..U+DFFF), nothing above
// U+10FFFF.
bool is_valid_utf8(std::string_view text);

// The length of the valid UTF-8 sequence at the start of a non-empty text whose first byte is not ASCII, or 0
// when it is none.
std::size_t utf8_sequence_length(std::string_view text);

// Deepest nesting of arrays and objects that a text may have; deeper texts are refused, so that nothing that
// walks a value can run out of stack.
inline constexpr int max_json_depth = 128;

// Which members of a top-level object a reader looks at. The values of the others are parsed as fully as
// any (their refusals are the same) but kept as null, so that a large member no reader uses builds no tree.
// `tag` is the text value of the member named `tag_name` when that member came first, else empty.
struct ReadMembers {
  std::string_view tag_name;
  bool (*reads)(std::string_view tag, std::string_view key) = nullptr;
};

// Whether a record form has a field of that name.
template <class Form>
bool has_field(const Form& form, std::string_view name) {
  for (const auto& field : form.fields)
    if (field.name == name) return true;
  return false;
}

// Parses one JSON value; only blanks (space, tab, carriage return, line feed) may follow it. A refusal is the
// reader's message with its position: "{} at line {} column {}".
Status parse_json(std::string_view text, ParsedJson& out, TextBytes bytes = TextBytes::Unchecked,
                  const ReadMembers* read_members = nullptr);

// The length of the one value at the start of a text known to be valid UTF-8, found by parsing it without
// keeping it, or nothing when the tree reader would refuse it or it nests deeper than `max_depth`.
std::optional<std::size_t> skip_json_value(std::string_view text, int max_depth);

// "{message} at line {} column {}" for the point after `consumed` bytes of the text.
std::string with_position(std::string_view message, std::string_view text, std::size_t consumed);

}  // namespace vel
