#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/result.hpp"

namespace vel {

struct XmlAttribute {
  std::string name;   // local name
  std::string value;  // normalised, references resolved
};

// One XML element, known by local names only: namespaces play no part.
struct XmlNode {
  std::string tag;
  std::vector<XmlAttribute> attributes;  // one per local name; a later duplicate replaced the earlier
  std::vector<XmlNode> children;
  std::string content;  // the character data directly inside, white space included
};

// Elements nested deeper than this make the text unreadable rather than exhausting the stack.
inline constexpr int max_xml_depth = 1000;

// The document element of the text, or the Dutch message of the first fault. No DTD, no external entity.
Result<XmlNode> read_xml_tree(std::string_view text);

const std::string* find_attribute(const XmlNode& node, std::string_view name);
const XmlNode* first_child(const XmlNode& node, std::string_view name);
// The content of the first child of that name without leading and trailing white space; empty when none.
std::string_view child_text(const XmlNode& node, std::string_view name);
std::vector<const XmlNode*> children_named(const XmlNode& node, std::string_view name);

}  // namespace vel
