#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/result.hpp"

namespace vel {

// Texts and lists are views into the XmlTree that holds the node or into the text it was read from, which
// must outlive the tree.
struct XmlAttribute {
  std::string_view name;   // local name
  std::string_view value;  // normalised, references resolved
};

// One XML element, known by local names only: namespaces play no part.
struct XmlNode {
  std::string_view tag;
  std::span<const XmlAttribute> attributes;  // one per local name; a later duplicate replaced the earlier
  std::span<const XmlNode> children;
  std::string_view content;  // the character data directly inside, white space included
};

struct XmlTreeStorage;
class XmlTree;

// The document element of the text, or the Dutch message of the first fault. No DTD, no external entity.
// The tree refers to the text.
Result<XmlTree> read_xml_tree(std::string_view text);
// The same reading with the parser checking the whole text first. read_xml_tree checks plain texts itself
// as it reads them and leaves every other text to this one: both give the same outcome for every text.
Result<XmlTree> read_xml_tree_checked_by_parser(std::string_view text);

// The document element of a text, with the storage that its texts point into.
class XmlTree {
 public:
  XmlTree();
  ~XmlTree();
  XmlTree(XmlTree&&) noexcept;
  XmlTree& operator=(XmlTree&&) noexcept;

  const XmlNode& root() const { return root_; }
  // The namespace name of the document element, as its own declarations give it; empty when it has none.
  const std::string& root_namespace() const { return root_namespace_; }

 private:
  friend Result<XmlTree> read_xml_tree(std::string_view text);
  friend Result<XmlTree> read_xml_tree_checked_by_parser(std::string_view text);
  std::unique_ptr<XmlTreeStorage> storage_;
  XmlNode root_;
  std::string root_namespace_;
};

// The options of the XML reader's own parse (pugixml's flags), for comparisons with a bare parse.
unsigned xml_parse_options();

// Elements nested deeper than this make the text unreadable rather than exhausting the stack.
inline constexpr int max_xml_depth = 1000;

const std::string_view* find_attribute(const XmlNode& node, std::string_view name);
const XmlNode* first_child(const XmlNode& node, std::string_view name);
// The content of the first child of that name without leading and trailing white space; empty when none.
std::string_view child_text(const XmlNode& node, std::string_view name);
std::vector<const XmlNode*> children_named(const XmlNode& node, std::string_view name);

}  // namespace vel
