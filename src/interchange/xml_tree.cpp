#include "interchange/xml_tree.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <span>
#include <type_traits>
#include <unordered_map>

#include "model/unicode.hpp"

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

// The local part of a name as the parser gives it, measured in the same pass: names are short, and most
// tree nodes have a few of them.
std::string_view local_name(const char* name) {
  const char* local = name;
  const char* end = name;
  for (; *end; ++end)
    if (*end == ':' && local == name) local = end + 1;
  return {local, static_cast<std::size_t>(end - local)};
}

// A text as the parser gives it, and whether it holds an ampersand, in one pass.
std::string_view measured(const char* text, bool& has_ampersand) {
  const char* end = text;
  bool ampersand = false;
  for (; *end; ++end) ampersand |= *end == '&';
  has_ampersand = ampersand;
  return {text, static_cast<std::size_t>(end - text)};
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

// Lists of plain records, each list contiguous, bump-allocated in large chunks: a tree of many small elements
// costs a few allocations instead of two per element, and is freed at once.
template <class T>
class ListArena {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  // Room for `count` items in one piece, to be filled before the next claim.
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
  // Returns the unfilled end of the last claim.
  void give_back(std::size_t count) { used_ -= count; }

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

std::string_view keep_text(ListArena<char>& texts, std::string_view text) {
  std::span<const char> kept = texts.keep(text);
  return {kept.data(), kept.size()};
}

}  // namespace

struct XmlTreeStorage {
  pugi::xml_document document;
  pugi::xml_document probe;  // the text read again up to a fault
  ListArena<char> texts;     // texts that do not stand as one piece in the parsed text
  ListArena<XmlNode> nodes;
  ListArena<XmlAttribute> attributes;
};

namespace {

class TreeBuilder {
 public:
  TreeBuilder(std::string_view text, XmlTreeStorage& storage) : text_(text), storage_(storage) {}

  // A node with the tag's local name and its attributes, no children and no content.
  Result<XmlNode> xml_node_from_start_tag(pugi::xml_node from) {
    XmlNode node;
    node.tag = local_name(from.name());
    pugi::xml_attribute first = from.first_attribute();
    if (!first) return node;
    std::size_t count = 0;
    for (pugi::xml_attribute a = first; a; a = a.next_attribute()) ++count;
    XmlAttribute* list = storage_.attributes.claim(count);
    std::size_t kept = 0;
    // Many attributes are told apart by a table, so that a hostile start tag costs linear time.
    std::unordered_map<std::string_view, std::size_t> positions;
    if (count > few_attributes) positions.reserve(count);
    for (pugi::xml_attribute a = first; a; a = a.next_attribute()) {
      bool has_ampersand;
      std::string_view value = measured(a.value(), has_ampersand);
      if (has_ampersand) {
        scratch_.clear();
        if (auto unresolved = append_resolved(scratch_, value)) {
          storage_.attributes.give_back(count);
          return Result<XmlNode>::failure("onbekende verwijzing " + std::string(*unresolved) +
                                          " in attribuut " + a.name() +
                                          at_position(text_, from.offset_debug()));
        }
        value = keep_text(storage_.texts, scratch_);
      }
      std::string_view name = local_name(a.name());
      XmlAttribute* same = nullptr;
      if (count > few_attributes) {
        auto [at, added] = positions.try_emplace(name, kept);
        if (!added) same = list + at->second;
      } else {
        same =
            std::find_if(list, list + kept, [&](const XmlAttribute& k) { return same_name(k.name, name); });
        if (same == list + kept) same = nullptr;
      }
      if (same)
        same->value = value;
      else
        std::construct_at(list + kept++, XmlAttribute{name, value});
    }
    storage_.attributes.give_back(count - kept);
    node.attributes = {list, kept};
    return node;
  }

  // Fills in the children and content of `to` from `from`, the element at the given depth. The finished
  // children wait on a stack until their siblings are done, then move to the tree as one list.
  std::optional<Fault> build(pugi::xml_node from, XmlNode& to, int depth) {
    std::size_t mark = children_.size();
    std::size_t first_piece = pieces_.size();
    bool needs_joining = false;
    for (pugi::xml_node c = from.first_child(); c; c = c.next_sibling()) {
      pugi::xml_node_type type = c.type();
      if (type == pugi::node_element) {
        if (depth >= max_xml_depth)
          return Fault{"ongeldige XML: meer dan " + std::to_string(max_xml_depth) + " elementen in elkaar" +
                       at_position(text_, c.offset_debug())};
        auto child = xml_node_from_start_tag(c);
        if (!child) return Fault{child.error()};
        if (auto fault = build(c, *child, depth + 1)) return fault;
        children_.push_back(*child);
      } else if (type == pugi::node_pcdata || type == pugi::node_cdata) {
        bool has_ampersand;
        std::string_view piece = measured(c.value(), has_ampersand);
        // A piece with references needs resolving, like several pieces need joining.
        bool resolve = type == pugi::node_pcdata && has_ampersand;
        needs_joining |= resolve || pieces_.size() > first_piece;
        pieces_.push_back({piece, resolve});
      }
    }
    if (needs_joining) {
      scratch_.clear();
      for (std::size_t i = first_piece; i < pieces_.size(); ++i) {
        if (pieces_[i].resolve)
          append_resolved(scratch_, pieces_[i].text);
        else
          scratch_ += pieces_[i].text;
      }
      to.content = keep_text(storage_.texts, scratch_);
    } else if (pieces_.size() > first_piece) {
      to.content = pieces_[first_piece].text;
    }
    pieces_.resize(first_piece);
    to.children = storage_.nodes.keep(std::span(children_).subspan(mark));
    children_.resize(mark);
    return std::nullopt;
  }

  Result<XmlNode> whole_element(pugi::xml_node from) {
    auto node = xml_node_from_start_tag(from);
    if (!node) return node;
    if (auto fault = build(from, *node, 1)) return Result<XmlNode>::failure(fault->message);
    return node;
  }

 private:
  static constexpr std::size_t few_attributes = 16;

  std::string_view text_;
  XmlTreeStorage& storage_;
  std::string scratch_;
  struct TextPiece {
    std::string_view text;
    bool resolve = false;  // character data with references
  };

  std::vector<XmlNode> children_;  // finished children of the open elements
  std::vector<TextPiece> pieces_;  // character data of the open elements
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

// The element that the reading ends with, or the message of the fault.
Result<pugi::xml_node> document_element(std::string_view text, XmlTreeStorage& storage) {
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
  XmlTree tree;
  tree.storage_ = std::make_unique<XmlTreeStorage>();
  auto root = document_element(text, *tree.storage_);
  if (!root) return Result<XmlTree>::failure(root.error());
  auto node = TreeBuilder(text, *tree.storage_).whole_element(*root);
  if (!node) return Result<XmlTree>::failure(node.error());
  tree.root_ = std::move(*node);
  tree.root_namespace_ = namespace_of(*root);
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
