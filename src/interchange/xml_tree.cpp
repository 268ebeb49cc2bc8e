#include "interchange/xml_tree.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <span>
#include <type_traits>
#include <unordered_map>

#include "model/text/unicode.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vel {

namespace {

// References are resolved by our own builder (unknown entities then add nothing) and DTDs are skipped, so no
// entity is ever expanded from a declaration and nothing outside the text is ever loaded. White space between
// elements is kept: it belongs to the content of its element.
constexpr unsigned parse_options = (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_escapes;

// Appended to a text that the reader refused, to find out which element was open at that point.
constexpr std::string_view probe_tag = "velmorand-leespunt";

struct Fault {
  std::string message;
};

// Names are short: compared in place, without a call per comparison.
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

std::string at_position(std::string_view text, std::size_t offset) {
  if (offset > text.size()) offset = text.size();
  std::size_t line = 1, line_start = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  return " op regel " + std::to_string(line) + " kolom " + std::to_string(offset - line_start + 1);
}

std::string_view fault_description(pugi::xml_parse_status status) {
  switch (status) {
    case pugi::status_out_of_memory:
      return "onvoldoende geheugen";
    case pugi::status_unrecognized_tag:
      return "onbekende of onvolledige tag";
    case pugi::status_bad_pi:
      return "onvolledige verwerkingsinstructie of XML-declaratie";
    case pugi::status_bad_comment:
      return "onvolledig commentaar";
    case pugi::status_bad_cdata:
      return "onvolledige CDATA-sectie";
    case pugi::status_bad_doctype:
      return "onvolledige documenttypedeclaratie";
    case pugi::status_bad_pcdata:
      return "onleesbare tekst";
    case pugi::status_bad_start_element:
      return "onleesbare begintag";
    case pugi::status_bad_attribute:
      return "onleesbaar attribuut";
    case pugi::status_bad_end_element:
      return "onleesbare sluittag";
    case pugi::status_end_element_mismatch:
      return "sluittag hoort niet bij het open element";
    default:
      return "onleesbare tekst";
  }
}

bool is_xml_char(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

std::optional<std::uint32_t> character_reference(std::string_view digits) {
  int base = 10;
  if (!digits.empty() && digits.front() == 'x') {
    base = 16;
    digits.remove_prefix(1);
  }
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char ch : digits) {
    int d;
    if (ch >= '0' && ch <= '9') {
      d = ch - '0';
    } else if (base == 16 && ch >= 'a' && ch <= 'f') {
      d = ch - 'a' + 10;
    } else if (base == 16 && ch >= 'A' && ch <= 'F') {
      d = ch - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * base + d;
    if (value > 0x10FFFF) return std::nullopt;
  }
  if (!is_xml_char(value)) return std::nullopt;
  return value;
}

// Resolves one reference ("lt", "#65", "#x41"); false when it names no character.
bool append_reference(std::string& out, std::string_view name) {
  if (name.front() == '#') {
    auto c = character_reference(name.substr(1));
    if (!c) return false;
    append_utf8(out, static_cast<char32_t>(*c));
    return true;
  }
  if (name == "lt") {
    out += '<';
  } else if (name == "gt") {
    out += '>';
  } else if (name == "amp") {
    out += '&';
  } else if (name == "apos") {
    out += '\'';
  } else if (name == "quot") {
    out += '"';
  } else {
    return false;
  }
  return true;
}

bool ends_reference_name(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '&' || c == '<';
}

// Appends the raw text with its references resolved; a reference that names no character adds nothing and is
// returned (the first of them). An ampersand that starts no reference stays as it is.
std::optional<std::string_view> append_resolved(std::string& out, std::string_view raw) {
  std::optional<std::string_view> unresolved;
  while (!raw.empty()) {
    const void* amp = std::memchr(raw.data(), '&', raw.size());
    if (!amp) {
      out += raw;
      break;
    }
    auto at = static_cast<std::size_t>(static_cast<const char*>(amp) - raw.data());
    out.append(raw.data(), at);
    raw.remove_prefix(at);
    std::size_t end = 1;
    while (end < raw.size() && raw[end] != ';' && !ends_reference_name(raw[end])) ++end;
    if (end == raw.size() || raw[end] != ';' || end == 1) {
      out += '&';
      raw.remove_prefix(1);
      continue;
    }
    if (!append_reference(out, raw.substr(1, end - 1)) && !unresolved) unresolved = raw.substr(0, end + 1);
    raw.remove_prefix(end + 1);
  }
  return unresolved;
}

}  // namespace

// The tree's storage has external linkage, so the type of its lists has too.
namespace xml_storage {

// Lists of plain records, each list contiguous, bump-allocated in large chunks: a tree of many small elements
// costs a few allocations instead of two per element, and is freed at once.
template <class T>
class ListArena {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  // Room for `count` items in one piece.
  T* claim(std::size_t count) {
    if (count > capacity_ - used_) {
      capacity_ = std::max(count, chunk_items);
      chunks_.push_back(std::make_unique_for_overwrite<Chunk[]>(capacity_));
      used_ = 0;
    }
    T* at = reinterpret_cast<T*>(chunks_.back().get()) + used_;
    used_ += count;
    return at;
  }

  std::span<const T> keep(std::span<const T> items) {
    if (items.empty()) return {};
    T* at = claim(items.size());
    std::uninitialized_copy(items.begin(), items.end(), at);
    return {at, items.size()};
  }

 private:
  struct alignas(T) Chunk {
    std::byte bytes[sizeof(T)];
  };
  static constexpr std::size_t chunk_items = (1 << 16) / sizeof(T);
  std::vector<std::unique_ptr<Chunk[]>> chunks_;
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace xml_storage

using xml_storage::ListArena;

namespace {

std::string_view keep_text(ListArena<char>& texts, std::string_view text) {
  std::span<const char> kept = texts.keep(text);
  return {kept.data(), kept.size()};
}

}  // namespace

struct XmlTreeStorage {
  ListArena<char> texts;  // texts that do not stand as they are in the text read
  ListArena<XmlNode> nodes;
  ListArena<XmlAttribute> attributes;
};

namespace {

// What a byte can mean inside a tag, looked up at once instead of compared in turn.
enum CharClass : unsigned char {
  space = 1,        // white space between the parts of a tag
  name_stop = 2,    // ends a name, or is a colon in it
  value_stop = 4,   // ends an attribute value, or needs work in it
  name_start = 8,   // starts a name that every reader takes (ASCII only)
  name_char = 16,   // goes on such a name
  tag_follows = 32  // may follow a name or an attribute value inside a tag: white space, '/' or '>'
};

constexpr std::array<unsigned char, 256> char_classes = [] {
  std::array<unsigned char, 256> classes{};
  for (unsigned char c : std::string_view(" \t\n\r")) classes[c] |= space | name_stop | tag_follows;
  for (unsigned char c : std::string_view("=/>:")) classes[c] |= name_stop;
  for (unsigned char c : std::string_view("/>")) classes[c] |= tag_follows;
  for (unsigned char c : std::string_view("\t\n\r&'\"<")) classes[c] |= value_stop;
  for (int c = 0; c < 26; ++c) {
    classes['a' + c] |= name_start | name_char;
    classes['A' + c] |= name_start | name_char;
  }
  classes['_'] |= name_start | name_char;
  for (unsigned char c : std::string_view("0123456789.-:")) classes[c] |= name_char;
  return classes;
}();

bool has_class(char c, CharClass wanted) {
  return (char_classes[static_cast<unsigned char>(c)] & wanted) != 0;
}

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Reads an element from the text in one pass over its bytes, without a call per node, attribute or name.
// Texts are views into the text where they stand there as they are; line ends and attribute white space are
// normalised as the parser does. The scanning loops keep their place in a local pointer, and each element is
// filled in where it waits for its siblings, not copied there.
//
// Either the parser has found the text well formed before, or the builder checks it as it goes: then it takes
// only the plain forms that the parser reads the same way (one document element; names of ASCII letters,
// digits and "_.-:"; quoted values without '<'; every tag closed by its own end tag) and gives up, with an
// empty message, at anything else, so that the parser can tell what it finds there.
class TreeBuilder {
 public:
  TreeBuilder(std::string_view text, XmlTreeStorage& storage, bool checks = false)
      : text_(text), end_(text.data() + text.size()), storage_(storage), checks_(checks) {}

  // The element whose name starts at that offset, with everything inside it.
  Result<XmlNode> whole_element(std::size_t name_at) {
    at_ = text_.data() + name_at;
    nodes_.emplace_back();
    bool empty = false;
    auto fault = start_tag(0, empty);
    if (!fault && !empty) fault = build(0, 1);
    if (fault) return Result<XmlNode>::failure(fault->message);
    return nodes_.front();
  }

  // With checks: the one element of the whole text, which may have a byte order mark, a declaration,
  // processing instructions, comments and white space around it; `root_namespace` gets the first value of the
  // attribute that declares the namespace of its name, its white space normalised.
  Result<XmlNode> whole_document(std::string& root_namespace) {
    const char* const end = end_;
    const char* p = text_.data();
    if (text_.starts_with(byte_order_mark)) p += byte_order_mark.size();
    bool found = false;
    while (true) {
      p = past_space(p);
      if (p >= end) break;
      if (*p != '<' || end - p < 2) return give_up();
      ++p;
      if (*p == '?' || (*p == '!' && end - p >= 3 && p[1] == '-' && p[2] == '-')) {
        p = past_markup(p);
        if (!p) return give_up();
        continue;
      }
      if (found || !has_class(*p, name_start)) return give_up();
      found = true;
      at_ = p;
      nodes_.emplace_back();
      bool empty = false;
      auto fault = start_tag(0, empty);
      root_namespace = std::move(root_namespace_);
      if (!fault && !empty) fault = build(0, 1);
      if (fault) return Result<XmlNode>::failure(fault->message);
      p = at_;
    }
    if (!found) return give_up();
    return nodes_.front();
  }

 private:
  static constexpr std::size_t few_attributes = 16;

  struct TextPiece {
    std::string_view text;
    bool cdata = false;  // taken as it stands, references included
  };

  std::size_t offset(const char* at) const { return static_cast<std::size_t>(at - text_.data()); }

  static Result<XmlNode> give_up() { return Result<XmlNode>::failure(std::string()); }

  // A name read from `at`, which is left after it; gives its local part. With checks, a name of the checked
  // forms followed by white space, '/' or '>' (an attribute's name by white space or '='), or none.
  std::optional<std::string_view> read_name(const char*& at, bool attribute) const {
    if (!checks_) return local_name(at);
    const char* const end = end_;
    const char* p = at;
    if (p >= end || !has_class(*p, name_start)) return std::nullopt;
    const char* local = p;
    for (++p; p < end && has_class(*p, name_char); ++p)
      if (*p == ':' && local == at) local = p + 1;
    if (p >= end || !(attribute ? *p == '=' || has_class(*p, space) : has_class(*p, tag_follows)))
      return std::nullopt;
    at = p;
    return std::string_view(local, static_cast<std::size_t>(p - local));
  }

  std::optional<Fault> start_tag(std::size_t slot, bool& empty) {
    const char* const end = end_;
    const char* const name_at = at_;
    const char* p = at_;
    const std::optional<std::string_view> tag = read_name(p, false);
    if (!tag) return Fault{};
    nodes_[slot].tag = *tag;
    qualified_tag_ = {name_at, static_cast<std::size_t>(p - name_at)};
    std::string declaration;
    if (checks_ && slot == 0) declaration = namespace_declaration(qualified_tag_);
    bool declared = false;
    attributes_.clear();
    names_seen_ = 0;
    if (!positions_.empty()) positions_ = {};
    while (true) {
      p = past_space(p);
      if (p >= end) {
        if (checks_) return Fault{};
        break;
      }
      if (*p == '/' || *p == '>') {
        empty = *p == '/';
        if (checks_ && empty && (end - p < 2 || p[1] != '>')) return Fault{};
        p = std::min(p + (empty ? 2 : 1), end);
        break;
      }
      const char* const attribute_at = p;
      const std::optional<std::string_view> name = read_name(p, true);
      if (!name) return Fault{};
      std::string_view qualified(attribute_at, static_cast<std::size_t>(p - attribute_at));
      p = past_space(p);
      if (checks_ && (p >= end || *p != '=')) return Fault{};
      if (p < end) ++p;  // '='
      p = past_space(p);
      if (p >= end) {
        if (checks_) return Fault{};
        break;
      }
      if (checks_ && *p != '"' && *p != '\'') return Fault{};
      bool ampersand = false, unchecked = false;
      std::string_view value = attribute_value(p, ampersand, unchecked);
      if (checks_ && (unchecked || p >= end || !has_class(*p, tag_follows))) return Fault{};
      if (!declared && !declaration.empty() && qualified == declaration) {
        root_namespace_ = value;
        declared = true;
      }
      if (ampersand) {
        scratch_.clear();
        if (auto unresolved = append_resolved(scratch_, value))
          return Fault{"onbekende verwijzing " + std::string(*unresolved) + " in attribuut " +
                       std::string(qualified) + at_position(text_, offset(name_at))};
        value = keep_text(storage_.texts, scratch_);
      }
      if (XmlAttribute* same = earlier_attribute(*name))
        same->value = value;
      else
        attributes_.push_back({*name, value});
    }
    nodes_[slot].attributes = storage_.attributes.keep(attributes_);
    at_ = p;
    return std::nullopt;
  }

  // Fills in the children and content of the waiting element `self`, at the given depth, whose start tag was
  // read. Its children wait after it until they are all done, then move to the tree as one list.
  std::optional<Fault> build(std::size_t self, int depth) {
    const std::string_view qualified_self = qualified_tag_;
    const std::size_t mark = nodes_.size();
    // The first piece of character data waits here; only an element with more goes through the list.
    TextPiece first;
    std::size_t pieces = 0;
    const std::size_t first_piece = pieces_.size();
    auto add_piece = [&](TextPiece piece) {
      if (pieces == 0) {
        first = piece;
      } else {
        if (pieces == 1) pieces_.push_back(first);
        pieces_.push_back(piece);
      }
      ++pieces;
    };
    const char* const end = end_;
    const char* p = at_;
    bool closed = false;
    while (p < end) {
      const char* markup = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
      if (!markup) markup = end;
      if (markup > p) add_piece({{p, static_cast<std::size_t>(markup - p)}, false});
      if (end - markup <= 1) {
        p = end;
        break;
      }
      p = markup + 1;
      const char kind = *p;
      if (kind == '/') {
        closed = true;
        if (checks_) {
          p = checked_end_tag(p + 1, qualified_self);
          if (!p) return Fault{};
          break;
        }
        p = past(p + 1, ">");
        break;
      }
      if (checks_ && kind == '!' &&
          !std::string_view(p, static_cast<std::size_t>(end - p)).starts_with("!--") &&
          !std::string_view(p, static_cast<std::size_t>(end - p)).starts_with("![CDATA[")) {
        return Fault{};
      }
      if (checks_ && (kind == '?' || kind == '!') && !past_markup(p)) return Fault{};
      if (kind == '?') {
        p = past(p + 1, "?>");
      } else if (kind == '!' && end - p >= 3 && p[1] == '-' && p[2] == '-') {
        p = past(p + 3, "-->");
      } else if (kind == '!') {
        constexpr std::size_t cdata_start = std::string_view("![CDATA[").size();
        const char* from = std::min(p + cdata_start, end);
        const char* to = find(from, "]]>");
        add_piece({{from, static_cast<std::size_t>(to - from)}, true});
        p = to == end ? end : to + 3;
      } else {
        if (checks_ && !has_class(kind, name_start)) return Fault{};
        if (depth >= max_xml_depth)
          return Fault{"ongeldige XML: meer dan " + std::to_string(max_xml_depth) + " elementen in elkaar" +
                       at_position(text_, offset(p))};
        const std::size_t child = nodes_.size();
        nodes_.emplace_back();
        at_ = p;
        bool empty = false;
        if (auto fault = start_tag(child, empty)) return fault;
        if (!empty)
          if (auto fault = build(child, depth + 1)) return fault;
        p = at_;
      }
    }
    if (checks_ && !closed) return Fault{};
    at_ = p;
    XmlNode& to = nodes_[self];
    if (pieces == 1 && !needs_work(first))
      to.content = first.text;
    else if (pieces == 1)
      to.content = joined(std::span(&first, 1));
    else if (pieces > 1)
      to.content = joined(std::span(pieces_).subspan(first_piece));
    pieces_.resize(first_piece);
    to.children = storage_.nodes.keep(std::span(nodes_).subspan(mark));
    nodes_.resize(mark);
    return std::nullopt;
  }

  // A name ending at white space, '=', '/' or '>', read from `at`, which is left after it; gives its local
  // part.
  std::string_view local_name(const char*& at) const {
    const char* const end = end_;
    const char* p = at;
    const char* local = p;
    for (; p < end; ++p) {
      if (!has_class(*p, name_stop)) continue;
      if (*p != ':') break;
      if (local == at) local = p + 1;
    }
    at = p;
    return {local, static_cast<std::size_t>(p - local)};
  }

  const char* past_space(const char* p) const {
    const char* const end = end_;
    while (p < end && has_class(*p, space)) ++p;
    return p;
  }

  // Just past the processing instruction, comment or CDATA section whose '?' or '!' stands at `at`, when it
  // is of the checked forms and closed; none otherwise. A section of another kind is none.
  const char* past_markup(const char* at) const {
    const std::string_view rest(at, static_cast<std::size_t>(end_ - at));
    std::string_view opening, closing;
    if (rest.starts_with("?") && rest.size() > 1 && has_class(rest[1], name_start)) {
      opening = "?";
      closing = "?>";
    } else if (rest.starts_with("!--")) {
      opening = "!--";
      closing = "-->";
    } else if (rest.starts_with("![CDATA[")) {
      opening = "![CDATA[";
      closing = "]]>";
    } else {
      return nullptr;
    }
    const std::size_t found = rest.find(closing, opening.size());
    return found == std::string_view::npos ? nullptr : at + found + closing.size();
  }

  // Just past the end tag whose name stands at `at`, when the name is `open` and nothing but white space
  // follows it before '>'; none otherwise.
  const char* checked_end_tag(const char* at, std::string_view open) const {
    const char* const end = end_;
    if (static_cast<std::size_t>(end - at) <= open.size() || std::memcmp(at, open.data(), open.size()) != 0)
      return nullptr;
    const char* p = past_space(at + open.size());
    return p < end && *p == '>' ? p + 1 : nullptr;
  }

  // The attribute that declares the namespace of the qualified name: "xmlns", or "xmlns:" and its prefix.
  static std::string namespace_declaration(std::string_view qualified) {
    const std::size_t colon = qualified.find(':');
    return colon == std::string_view::npos ? "xmlns" : "xmlns:" + std::string(qualified.substr(0, colon));
  }

  // The next occurrence of `pattern` from `from`, or the end of the text.
  const char* find(const char* from, std::string_view pattern) const {
    if (from >= end_) return end_;
    std::size_t found = std::string_view(from, static_cast<std::size_t>(end_ - from)).find(pattern);
    return found == std::string_view::npos ? end_ : from + found;
  }

  // Just past the next occurrence of `pattern` from `from`, or the end of the text.
  const char* past(const char* from, std::string_view pattern) const {
    const char* found = find(from, pattern);
    return found == end_ ? end_ : found + pattern.size();
  }

  // The first byte from `p` on that ends a value quoted by `quote` or needs work in it, or `end`. Sixteen
  // bytes are looked at in one step where the processor can.
  static const char* next_value_stop(const char* p, const char* end, char quote) {
#if defined(__SSE2__)
    while (end - p >= 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const auto is = [&](char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
      const __m128i hits =
          _mm_or_si128(_mm_or_si128(_mm_or_si128(is(quote), is('&')), _mm_or_si128(is('<'), is('\t'))),
                       _mm_or_si128(is('\n'), is('\r')));
      if (const unsigned found = static_cast<unsigned>(_mm_movemask_epi8(hits)))
        return p + __builtin_ctz(found);
      p += 16;
    }
#endif
    while (p < end && !has_class(*p, value_stop)) ++p;
    return p;
  }

  // The quoted value at `at`, each tab, line feed, carriage return or pair of the last two as one space;
  // notes whether it holds an ampersand, and whether it is not of the checked forms (a '<' in it, or no
  // closing quote). Leaves `at` after the closing quote.
  std::string_view attribute_value(const char*& at, bool& ampersand, bool& unchecked) {
    const char* const end = end_;
    const char quote = *at;
    const char* const start = at + 1;
    const char* p = start;
    bool spaces = false;
    while (true) {
      p = next_value_stop(p, end, quote);
      if (p >= end || *p == quote) break;
      ampersand |= *p == '&';
      unchecked |= *p == '<';
      spaces |= has_class(*p, space);
      ++p;
    }
    unchecked |= p >= end;
    at = p < end ? p + 1 : end;
    std::string_view raw(start, static_cast<std::size_t>(p - start));
    if (!spaces) return raw;
    scratch_.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
      const char c = raw[i];
      if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
      scratch_ += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
    }
    return keep_text(storage_.texts, scratch_);
  }

  // The attribute of that name read before in the start tag being read. Many attributes are told apart by a
  // table, so that a hostile start tag costs linear time.
  XmlAttribute* earlier_attribute(std::string_view name) {
    if (attributes_.size() < few_attributes) {
      // A name whose length and first byte no earlier name shares is new, without a comparison.
      const unsigned char first = name.empty() ? 0 : static_cast<unsigned char>(name.front());
      const std::uint64_t bit = std::uint64_t{1} << ((first + name.size() * 7) & 63);
      const bool maybe_seen = (names_seen_ & bit) != 0;
      names_seen_ |= bit;
      if (!maybe_seen) return nullptr;
      for (XmlAttribute& k : attributes_)
        if (same_name(k.name, name)) return &k;
      return nullptr;
    }
    if (positions_.empty())
      for (std::size_t i = 0; i < attributes_.size(); ++i) positions_.emplace(attributes_[i].name, i);
    auto [at, added] = positions_.try_emplace(name, attributes_.size());
    return added ? nullptr : &attributes_[at->second];
  }

  static bool has_line_ends(const TextPiece& piece) {
    return std::memchr(piece.text.data(), '\r', piece.text.size()) != nullptr;
  }

  static bool has_references(const TextPiece& piece) {
    return !piece.cdata && std::memchr(piece.text.data(), '&', piece.text.size()) != nullptr;
  }

  // Whether the piece differs from its text in the tree. A short piece, such as the white space between two
  // elements, is looked at in one step where the processor can.
  bool needs_work(const TextPiece& piece) const {
#if defined(__SSE2__)
    const std::size_t size = piece.text.size();
    if (size <= 16 && end_ - piece.text.data() >= 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(piece.text.data()));
      __m128i hits = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'));
      if (!piece.cdata) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')));
      const unsigned within = size == 16 ? 0xFFFFu : (1u << size) - 1;
      return (static_cast<unsigned>(_mm_movemask_epi8(hits)) & within) != 0;
    }
#endif
    return has_references(piece) || has_line_ends(piece);
  }

  // Pieces of character data as one text in the tree's storage: line ends normalised, then references
  // resolved.
  std::string_view joined(std::span<const TextPiece> pieces) {
    std::size_t size = 0;
    bool plain = true;
    for (const TextPiece& piece : pieces) {
      size += piece.text.size();
      plain = plain && !needs_work(piece);
    }
    if (plain) {
      if (size == 0) return {};
      char* at = storage_.texts.claim(size);
      char* end = at;
      for (const TextPiece& piece : pieces) end = std::copy(piece.text.begin(), piece.text.end(), end);
      return {at, size};
    }
    scratch_.clear();
    for (const TextPiece& piece : pieces) {
      std::string_view text = piece.text;
      if (has_line_ends(piece)) {
        lines_.clear();
        for (std::size_t k = 0; k < text.size(); ++k) {
          if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
          lines_ += text[k] == '\r' ? '\n' : text[k];
        }
        text = lines_;
      }
      if (piece.cdata)
        scratch_ += text;
      else
        append_resolved(scratch_, text);
    }
    return keep_text(storage_.texts, scratch_);
  }

  std::string_view text_;
  const char* end_;
  XmlTreeStorage& storage_;
  bool checks_;
  const char* at_ = nullptr;        // where reading goes on
  std::string_view qualified_tag_;  // of the start tag read last
  std::string root_namespace_;
  std::string scratch_;
  std::string lines_;                     // a piece with its line ends normalised
  std::vector<XmlAttribute> attributes_;  // of the start tag being read
  std::uint64_t names_seen_ = 0;  // a bit for the length and first byte of each of their names, while few
  std::unordered_map<std::string_view, std::size_t> positions_;  // their places, when they are many
  // The open elements and their finished children, each list of children after its parent.
  std::vector<XmlNode> nodes_;
  std::vector<TextPiece> pieces_;  // character data of the open elements that have several pieces
};

pugi::xml_node last_element_child(pugi::xml_node node) {
  for (pugi::xml_node c = node.last_child(); c; c = c.previous_sibling())
    if (c.type() == pugi::node_element) return c;
  return {};
}

// Reads `text` followed by the probe tag and gives the element that was open where the text ends (the
// document itself when none was). The probe, as the last thing read, is the last child of that element.
pugi::xml_node open_element_at_end(pugi::xml_document& probe_doc, std::string_view text) {
  std::string probe(text);
  probe += '<';
  probe += probe_tag;
  probe += "/>";
  probe_doc.load_buffer(probe.data(), probe.size(), parse_options, pugi::encoding_utf8);
  for (pugi::xml_node n = probe_doc.last_child(); n; n = n.last_child())
    if (n.type() == pugi::node_element && n.name() == probe_tag && !n.first_child()) return n.parent();
  return {};
}

std::string fault_message(std::string_view text, const pugi::xml_parse_result& result) {
  return "ongeldige XML: " + std::string(fault_description(result.status)) +
         at_position(text, static_cast<std::size_t>(result.offset));
}

// The reader found an end tag that closes no open element, or the text ended with elements open. Gives the
// element to read, from the probe document, or the message.
Result<pugi::xml_node> read_mismatched_text(std::string_view text, const pugi::xml_parse_result& result,
                                            pugi::xml_document& probe_doc) {
  auto offset = static_cast<std::size_t>(result.offset);
  if (offset + 1 >= text.size()) {
    pugi::xml_node open = open_element_at_end(probe_doc, text);
    if (open && open.type() == pugi::node_element) {
      // The innermost open element ends the reading; its last finished child is the document element.
      for (pugi::xml_node c = open.last_child().previous_sibling(); c; c = c.previous_sibling())
        if (c.type() == pugi::node_element) return c;
      return Result<pugi::xml_node>::failure("leeg bestand");
    }
  }
  std::size_t end_tag = text.rfind("</", offset);
  if (end_tag != std::string_view::npos) {
    pugi::xml_node open = open_element_at_end(probe_doc, text.substr(0, end_tag));
    if (open && open.type() == pugi::node_document)
      return Result<pugi::xml_node>::failure("ongeldige XML: te veel sluittags");
  }
  return Result<pugi::xml_node>::failure(fault_message(text, result));
}

// The namespace that the element's own declarations give its name.
std::string namespace_of(pugi::xml_node element) {
  std::string_view name = element.name();
  std::size_t colon = name.find(':');
  std::string declaration =
      colon == std::string_view::npos ? "xmlns" : "xmlns:" + std::string(name.substr(0, colon));
  return element.attribute(declaration.c_str()).value();
}

// The parser's documents, needed only until the document element is found.
struct ParsedText {
  pugi::xml_document document;
  pugi::xml_document probe;  // the text read again up to a fault
};

// The element that the reading ends with, or the message of the fault.
Result<pugi::xml_node> document_element(std::string_view text, ParsedText& storage) {
  pugi::xml_parse_result result =
      storage.document.load_buffer(text.data(), text.size(), parse_options, pugi::encoding_utf8);
  switch (result.status) {
    case pugi::status_ok:
      break;
    case pugi::status_no_document_element:
      return Result<pugi::xml_node>::failure("leeg bestand");
    case pugi::status_end_element_mismatch:
      return read_mismatched_text(text, result, storage.probe);
    case pugi::status_bad_attribute:
      return Result<pugi::xml_node>::failure(std::string(fault_description(result.status)) +
                                             at_position(text, static_cast<std::size_t>(result.offset)));
    default:
      return Result<pugi::xml_node>::failure(fault_message(text, result));
  }
  pugi::xml_node root = last_element_child(storage.document);
  if (!root) return Result<pugi::xml_node>::failure("leeg bestand");
  return root;
}

}  // namespace

unsigned xml_parse_options() {
  return parse_options;
}

XmlTree::XmlTree() = default;
XmlTree::~XmlTree() = default;
XmlTree::XmlTree(XmlTree&&) noexcept = default;
XmlTree& XmlTree::operator=(XmlTree&&) noexcept = default;

Result<XmlTree> read_xml_tree(std::string_view text) {
  if (!std::memchr(text.data(), '\0', text.size())) {
    XmlTree tree;
    tree.storage_ = std::make_unique<XmlTreeStorage>();
    auto node = TreeBuilder(text, *tree.storage_, true).whole_document(tree.root_namespace_);
    if (node) {
      tree.root_ = std::move(*node);
      return tree;
    }
  }
  return read_xml_tree_checked_by_parser(text);
}

Result<XmlTree> read_xml_tree_checked_by_parser(std::string_view text) {
  XmlTree tree;
  tree.storage_ = std::make_unique<XmlTreeStorage>();
  std::size_t name_at;
  {
    ParsedText parsed;
    auto root = document_element(text, parsed);
    if (!root) return Result<XmlTree>::failure(root.error());
    // The element's name stands at the same offset in the parser's copy of the text as in the text.
    name_at = std::min(static_cast<std::size_t>(root->offset_debug()), text.size());
    tree.root_namespace_ = namespace_of(*root);
  }
  auto node = TreeBuilder(text, *tree.storage_).whole_element(name_at);
  if (!node) return Result<XmlTree>::failure(node.error());
  tree.root_ = std::move(*node);
  return tree;
}

const std::string_view* find_attribute(const XmlNode& node, std::string_view name) {
  for (const auto& a : node.attributes)
    if (same_name(a.name, name)) return &a.value;
  return nullptr;
}

const XmlNode* first_child(const XmlNode& node, std::string_view name) {
  for (const auto& c : node.children)
    if (same_name(c.tag, name)) return &c;
  return nullptr;
}

std::string_view child_text(const XmlNode& node, std::string_view name) {
  const XmlNode* child = first_child(node, name);
  return child ? unicode_trim(child->content) : std::string_view{};
}

std::vector<const XmlNode*> children_named(const XmlNode& node, std::string_view name) {
  std::vector<const XmlNode*> found;
  for (const auto& c : node.children)
    if (same_name(c.tag, name)) found.push_back(&c);
  return found;
}

}  // namespace vel
