#include "document/json/json_parse.hpp"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace vel {

namespace {

bool is_blank_byte(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A UTF-16 surrogate encoded as UTF-8 (ED A0..BF): only an escape of a lone surrogate produces it, as raw
// bytes are validated, by the parser or beforehand.
bool holds_surrogate(const char* s, std::size_t n) {
  for (const char* p = static_cast<const char*>(std::memchr(s, '\xed', n)); p;
       p = static_cast<const char*>(std::memchr(p + 1, '\xed', static_cast<std::size_t>(s + n - p - 1)))) {
    if (p + 1 < s + n && static_cast<unsigned char>(p[1]) >= 0xa0) return true;
  }
  return false;
}

// Whether the text holds a backslash, a u and a d in a row, as every escape of a surrogate begins: only such
// an escape gives the bytes of a surrogate, so texts without one need no look at each string.
bool may_escape_surrogate(std::string_view text) {
  for (std::size_t at = text.find("\\u"); at != std::string_view::npos; at = text.find("\\u", at + 1))
    if (at + 2 < text.size() && (text[at + 2] == 'd' || text[at + 2] == 'D')) return true;
  return false;
}

// Enough top-level members for most records, so that the list of their ends is allocated once.
constexpr std::size_t typical_member_count = 16;

enum class Stop { None, TooDeep, Surrogate };

// Builds the DOM through the document's own handler while it counts the depth, remembers which containers are
// open and where the top-level members end. The value of a top-level member that the reader does not look at
// is followed without building it and kept as null.
class TrackingHandler {
 public:
  TrackingHandler(JsonDocument& dom, rapidjson::MemoryStream& in, std::vector<TopLevelSpot>& spots,
                  bool has_escapes, const ReadMembers* read_members)
      : dom_(dom), in_(in), spots_(spots), has_escapes_(has_escapes), read_members_(read_members) {}

  bool Null() { return skipping_ ? skipped_scalar() : dom_.Null() && value_done(); }
  bool Bool(bool b) { return skipping_ ? skipped_scalar() : dom_.Bool(b) && value_done(); }
  bool Int(int i) { return skipping_ ? skipped_scalar() : dom_.Int(i) && value_done(); }
  bool Uint(unsigned i) { return skipping_ ? skipped_scalar() : dom_.Uint(i) && value_done(); }
  bool Int64(std::int64_t i) { return skipping_ ? skipped_scalar() : dom_.Int64(i) && value_done(); }
  bool Uint64(std::uint64_t i) { return skipping_ ? skipped_scalar() : dom_.Uint64(i) && value_done(); }
  bool Double(double d) { return skipping_ ? skipped_scalar() : dom_.Double(d) && value_done(); }
  bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return dom_.RawNumber(s, n, copy); }
  bool String(const char* s, rapidjson::SizeType n, bool copy) {
    if (has_escapes_ && holds_surrogate(s, n)) return refuse(Stop::Surrogate);
    if (skipping_) return skipped_scalar();
    if (tag_follows_) {
      tag_.assign(s, n);
      tag_follows_ = false;
    }
    return dom_.String(s, n, copy) && value_done();
  }
  bool Key(const char* s, rapidjson::SizeType n, bool copy) {
    if (has_escapes_ && holds_surrogate(s, n)) return refuse(Stop::Surrogate);
    if (skipping_) return true;
    tag_follows_ = false;
    if (depth() == 1 && open_[0]) {
      const std::string_view key(s, n);
      if (read_members_) {
        if (spots_.empty() && key == read_members_->tag_name) tag_follows_ = true;
        skipping_ = !read_members_->reads(tag_, key);
      }
      spots_.push_back({in_.Tell(), 0});
    }
    return dom_.Key(s, n, copy);
  }
  bool StartObject() { return open(true) && (skipping_ || dom_.StartObject()); }
  bool EndObject(rapidjson::SizeType n) { return skipping_ ? skipped_close() : dom_.EndObject(n) && close(); }
  bool StartArray() { return open(false) && (skipping_ || dom_.StartArray()); }
  bool EndArray(rapidjson::SizeType n) { return skipping_ ? skipped_close() : dom_.EndArray(n) && close(); }

  Stop stop() const { return stop_; }
  // The innermost open container: 'o', 'a', or 0 when none is open.
  char innermost() const { return depth_ == 0 ? 0 : (open_[depth_ - 1] ? 'o' : 'a'); }

 private:
  std::size_t depth() const { return depth_; }
  bool refuse(Stop why) {
    stop_ = why;
    return false;
  }
  bool open(bool object) {
    tag_follows_ = false;
    if (depth() >= static_cast<std::size_t>(max_json_depth)) return refuse(Stop::TooDeep);
    open_[depth_++] = object;
    return true;
  }
  bool close() {
    --depth_;
    return value_done();
  }
  // A value of a passed-over member ends when the top-level object holds nothing open inside it.
  bool skipped_scalar() { return depth() == 1 ? skip_done() : true; }
  bool skipped_close() {
    --depth_;
    return skipped_scalar();
  }
  bool skip_done() {
    skipping_ = false;
    return dom_.Null() && value_done();
  }
  bool value_done() {
    if (depth() != 1) return true;
    if (open_[0])
      spots_.back().value_end = in_.Tell();
    else
      spots_.push_back({0, in_.Tell()});
    return true;
  }

  JsonDocument& dom_;
  rapidjson::MemoryStream& in_;
  std::vector<TopLevelSpot>& spots_;
  bool has_escapes_;  // whether the text may hold an escape of a surrogate
  const ReadMembers* read_members_;
  std::string tag_;
  bool tag_follows_ = false;                 // the value coming is the tag
  bool skipping_ = false;                    // inside the value of a member the reader does not look at
  std::array<bool, max_json_depth> open_{};  // whether each open container is an object
  std::size_t depth_ = 0;
  Stop stop_ = Stop::None;
};

// Follows a value without keeping it: counts its depth and refuses what the tree reader would refuse.
class DepthCounter : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DepthCounter> {
 public:
  explicit DepthCounter(int max_depth) : max_depth_(max_depth) {}

  bool Default() { return true; }
  bool String(const char* s, rapidjson::SizeType n, bool) { return !holds_surrogate(s, n); }
  bool Key(const char* s, rapidjson::SizeType n, bool copy) { return String(s, n, copy); }
  bool StartObject() { return ++depth_ <= max_depth_; }
  bool StartArray() { return ++depth_ <= max_depth_; }
  bool EndObject(rapidjson::SizeType) { return --depth_, true; }
  bool EndArray(rapidjson::SizeType) { return --depth_, true; }

 private:
  int max_depth_;
  int depth_ = 0;
};

// The reader's words for a syntax failure.
std::string syntax_message(rapidjson::ParseErrorCode code, Stop stop, char innermost, bool at_end,
                           unsigned char found) {
  using namespace rapidjson;
  if (stop == Stop::TooDeep) return "recursion limit exceeded";
  if (stop == Stop::Surrogate) return "lone leading surrogate in hex escape";
  switch (code) {
    case kParseErrorNumberTooBig:
      return "number out of range";
    case kParseErrorNumberMissFraction:
    case kParseErrorNumberMissExponent:
      return at_end ? "EOF while parsing a value" : "invalid number";
    case kParseErrorStringUnicodeEscapeInvalidHex:
    case kParseErrorStringEscapeInvalid:
      if (at_end) return "EOF while parsing a string";
      return found < 0x20 && found != '\\'
                 ? "control character (\\u0000-\\u001F) found while parsing a string"
                 : "invalid escape";
    case kParseErrorStringUnicodeSurrogateInvalid:
      return "lone leading surrogate in hex escape";
    case kParseErrorStringMissQuotationMark:
      return at_end ? "EOF while parsing a string"
                    : "control character (\\u0000-\\u001F) found while parsing a string";
    case kParseErrorStringInvalidEncoding:
      return "invalid unicode code point";
    default:
      break;
  }
  if (at_end) {
    if (code == kParseErrorValueInvalid || code == kParseErrorDocumentEmpty || innermost == 0)
      return "EOF while parsing a value";
    return innermost == 'o' ? "EOF while parsing an object" : "EOF while parsing a list";
  }
  switch (code) {
    case kParseErrorObjectMissName:
      return "key must be a string";
    case kParseErrorObjectMissColon:
      return "expected `:`";
    case kParseErrorObjectMissCommaOrCurlyBracket:
      return "expected `,` or `}`";
    case kParseErrorArrayMissCommaOrSquareBracket:
      return "expected `,` or `]`";
    case kParseErrorDocumentRootNotSingular:
      return "trailing characters";
    default:
      return "expected value";
  }
}

}  // namespace

std::size_t utf8_sequence_length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char c = byte(0);
  std::size_t length;
  unsigned char low = 0x80, high = 0xbf;
  if (c >= 0xc2 && c <= 0xdf) {
    length = 2;
  } else if (c >= 0xe0 && c <= 0xef) {
    length = 3;
    if (c == 0xe0) low = 0xa0;
    if (c == 0xed) high = 0x9f;
  } else if (c >= 0xf0 && c <= 0xf4) {
    length = 4;
    if (c == 0xf0) low = 0x90;
    if (c == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  return length;
}

bool is_valid_utf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    // Plain ASCII, eight bytes at a time: nearly all of a document.
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      if (word & 0x8080808080808080u) break;
      p += 8;
    }
    if (p == end) break;
    unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    const std::size_t length = utf8_sequence_length(
        std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p)));
    if (length == 0) return false;
    p += length;
  }
  return true;
}

std::optional<std::size_t> skip_json_value(std::string_view text, int max_depth) {
  rapidjson::MemoryStream in(text.data(), text.size());
  DepthCounter counter(max_depth);
  JsonReader reader;
  constexpr unsigned flags = json_parse_flags & ~rapidjson::kParseValidateEncodingFlag;
  if (reader.Parse<flags>(in, counter).IsError()) return std::nullopt;
  return in.Tell();
}

std::string with_position(std::string_view message, std::string_view text, std::size_t consumed) {
  consumed = std::min(consumed, text.size());
  std::size_t line = 1, line_start = 0;
  for (std::size_t i = 0; i < consumed; ++i) {
    if (text[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  return std::string(message) + " at line " + std::to_string(line) + " column " +
         std::to_string(consumed - line_start);
}

Status parse_json(std::string_view text, ParsedJson& out, TextBytes bytes, const ReadMembers* read_members) {
  out.spots.clear();
  out.spots.reserve(typical_member_count);
  out.start = 0;
  while (out.start < text.size() && is_blank_byte(text[out.start])) ++out.start;

  rapidjson::MemoryStream in(text.data(), text.size());
  TrackingHandler handler(out.dom, in, out.spots, may_escape_surrogate(text), read_members);
  rapidjson::ParseResult result;
  auto generate = [&](JsonDocument&) {
    JsonReader reader;
    if (bytes == TextBytes::ValidUtf8)
      result = reader.Parse<json_parse_flags & ~rapidjson::kParseValidateEncodingFlag>(in, handler);
    else
      result = reader.Parse<json_parse_flags>(in, handler);
    return !result.IsError();
  };
  out.dom.Populate(generate);
  if (result.IsError()) {
    std::size_t offset = std::min(result.Offset(), text.size());
    bool at_end = offset >= text.size();
    if (handler.stop() != Stop::None) at_end = false;
    unsigned char found = at_end ? 0 : static_cast<unsigned char>(text[offset]);
    auto message = syntax_message(result.Code(), handler.stop(), handler.innermost(), at_end, found);
    return fail(with_position(message, text, at_end ? text.size() : offset + 1));
  }
  out.end = in.Tell();
  std::size_t rest = out.end;
  while (rest < text.size() && is_blank_byte(text[rest])) ++rest;
  if (rest < text.size()) return fail(with_position("trailing characters", text, rest + 1));
  return ok_status();
}

}  // namespace vel
