/*
 * Tests the reader that turns XML text into a tree of nodes with local names, attributes, content
 * and children. The first tests pin results and messages for small texts, including input that is
 * not well-formed but is still read. The last ones read the same text with read_xml_tree and
 * read_xml_tree_checked_by_parser and demand the same tree or the same message.
 */
#include "interchange/xml_tree.hpp"

#include <gtest/gtest.h>

#include "ameff_test_support.hpp"

namespace vel {
namespace {

XmlTree read_ok(std::string_view text) {
  auto r = read_xml_tree(text);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error());
  return r.ok() ? std::move(*r) : XmlTree{};
}

// A reading that succeeds is recorded as a failure and gives an empty message, which does not
// match the texts expected by the callers.
std::string read_error(std::string_view text) {
  auto r = read_xml_tree(text);
  EXPECT_FALSE(r.ok()) << text;
  return r.ok() ? std::string() : r.error();
}

// A depth of 2 gives "<n><n></n></n>".
std::string nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<n>";
  for (int i = 0; i < depth; ++i) text += "</n>";
  return text;
}

// Without any element a text counts as empty, even when it holds a declaration, a comment or loose
// words.
TEST(XmlTree, EmptyTextsAreEmptyFiles) {
  EXPECT_EQ(read_error(""), "leeg bestand");
  EXPECT_EQ(read_error("<?xml version=\"1.0\"?>\n<!-- niets -->\n"), "leeg bestand");
  EXPECT_EQ(read_error("alleen tekst"), "leeg bestand");
}

// Prefixes are dropped, so type and xsi:type are the same name here and the later value "b" stays.
TEST(XmlTree, NamesAreLocalAndLaterAttributesReplaceEarlierOnes) {
  XmlTree tree = read_ok("<ns:model xmlns:ns=\"u\" xmlns:xsi=\"i\" type=\"a\" xsi:type=\"b\" id=\"x\"/>");
  const XmlNode& n = tree.root();
  EXPECT_EQ(n.tag, "model");
  ASSERT_NE(find_attribute(n, "type"), nullptr);
  EXPECT_EQ(*find_attribute(n, "type"), "b");
  EXPECT_EQ(*find_attribute(n, "id"), "x");
  EXPECT_EQ(find_attribute(n, "missing"), nullptr);
}

TEST(XmlTree, ManyAttributesKeepTheirFirstPlaceAndTheirLastValue) {
  std::string tag = "<e";
  for (int i = 0; i < 1000; ++i) tag += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  // p:a5 loses its prefix and overwrites a5 at place 5, and the second a999 overwrites the first.
  // The count therefore stays at 1000.
  tag += " p:a5=\"later\" a999=\"last\"/>";
  XmlTree tree = read_ok(tag);
  const auto& attributes = tree.root().attributes;
  ASSERT_EQ(attributes.size(), 1000u);
  EXPECT_EQ(attributes[5].name, "a5");
  EXPECT_EQ(attributes[5].value, "later");
  EXPECT_EQ(attributes[999].value, "last");
  EXPECT_EQ(attributes[998].value, "998");
}

// An unknown entity or a number that is no XML character gives nothing, while a bare & stays. Line
// ends become \n, but a carriage return written as &#13; is kept. An element's content joins its
// own pieces of text and skips that of its children, so the text around <b>in</b> runs together.
TEST(XmlTree, ContentResolvesReferencesAndKeepsCdataAndWhiteSpace) {
  struct Case {
    std::string xml, content;
  } cases[] = {
      {"<a>x &amp; y</a>", "x & y"},
      {"<a>&lt;&gt;&apos;&quot;</a>", "<>'\""},
      {"<a>&#65;&#x42;&#x1F600;</a>", "AB\U0001F600"},
      {"<a>[&nbsp;]</a>", "[]"},
      {"<a>&#0;&#xD800;&#99999999;</a>", ""},
      {"<a>AT&T & co</a>", "AT&T & co"},
      {"<a><![CDATA[<b>&amp;</b>]]></a>", "<b>&amp;</b>"},
      {"<a>1\r\n2\r3</a>", "1\n2\n3"},
      {"<a>\n  <b>in</b>\n  uit\n</a>", "\n  \n  uit\n"},
      {"<a>x<!-- <b/> -- -->y<?p a>b?>z</a>", "xyz"},
      {"<a>x<!--->-->y<?p?>z</a>", "xyz"},
      {"<a><![CDATA[1\r\n2\r]]>&#13;\r\n</a>", "1\n2\n\r\n"},
      {"<a>]]>&amp;<![CDATA[]]></a>", "]]>&"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_ok(c.xml).root().content, c.content) << c.xml;
}

// The order matters: a tab or line end typed in the value becomes a space first, and references
// are resolved after that, so &#10; stays a real line end. In the second text \r\n is one line end
// and gives one space, while \n\r is two and gives two.
TEST(XmlTree, AttributeValuesAreNormalisedThenResolved) {
  XmlTree tree = read_ok("<a v=\"1\t2\r\n3&#10;4 &amp; &quot;\"/>");
  const XmlNode& n = tree.root();
  EXPECT_EQ(*find_attribute(n, "v"), "1 2 3\n4 & \"");
  XmlTree quoted = read_ok("<a v = 'x\r\ny\n\rz' w=\"'<>\"\t/>");
  EXPECT_EQ(*find_attribute(quoted.root(), "v"), "x y  z");
  EXPECT_EQ(*find_attribute(quoted.root(), "w"), "'<>");
}

TEST(XmlTree, PrefixedNamesAndAByteOrderMarkReadAsWithout) {
  XmlTree tree = read_ok("\xEF\xBB\xBF<p:a xmlns:p='u'\n><p:b >t</p:b ><c\n/></p:a >");
  const XmlNode& a = tree.root();
  EXPECT_EQ(a.tag, "a");
  EXPECT_EQ(tree.root_namespace(), "u");
  ASSERT_EQ(a.children.size(), 2u);
  EXPECT_EQ(a.children[0].tag, "b");
  EXPECT_EQ(a.children[0].content, "t");
  EXPECT_EQ(a.children[1].tag, "c");
}

// child_text trims the white space at both ends and gives an empty text for a missing child. Names
// are compared with their case, so Name is not name.
TEST(XmlTree, QueriesFindChildrenByExactName) {
  XmlTree tree = read_ok("<m><name>  Plan \n</name><x/><Name>no</Name><x k=\"2\"/></m>");
  const XmlNode& n = tree.root();
  EXPECT_EQ(child_text(n, "name"), "Plan");
  EXPECT_EQ(child_text(n, "missing"), "");
  EXPECT_EQ(children_named(n, "x").size(), 2u);
  // Comparing addresses shows that the query returns the node in the tree itself and not a copy.
  EXPECT_EQ(first_child(n, "x"), &n.children[1]);
  EXPECT_EQ(first_child(n, "NAME"), nullptr);
}

TEST(XmlTree, LargeTreesKeepEveryListWhole) {
  // More elements, attributes and texts than fit in one block of the tree's storage.
  std::string xml = "<m>";
  for (int i = 0; i < 3000; ++i)
    xml += "<e id=\"" + std::to_string(i) + "\" n=\"&amp;\"><v>" + std::to_string(i) + "</v> &lt;" + "</e>";
  xml += "<last/></m>";
  XmlTree tree = read_ok(xml);
  const XmlNode& m = tree.root();
  // The 3000 e elements and the one named last.
  ASSERT_EQ(m.children.size(), 3001u);
  for (int i : {0, 1023, 1024, 2999}) {
    const XmlNode& e = m.children[static_cast<std::size_t>(i)];
    EXPECT_EQ(*find_attribute(e, "id"), std::to_string(i));
    EXPECT_EQ(*find_attribute(e, "n"), "&");
    EXPECT_EQ(child_text(e, "v"), std::to_string(i));
    // The text in v belongs to v, so the content of e is just the space and the resolved
    // reference.
    EXPECT_EQ(e.content, " <");
  }
  EXPECT_EQ(m.children.back().tag, "last");
}

TEST(XmlTree, TheLastTopLevelElementIsTheDocumentElement) {
  EXPECT_EQ(read_ok("<a/><b><c/></b>").root().tag, "b");
}

// When the text ends too early, the last child of the innermost open element becomes the root. In
// "<a><b><c/></b><d/>" that element is a, which gives d. With "<d>" left open, d is the innermost
// and has no child, so the file counts as empty.
TEST(XmlTree, UnclosedElementsEndTheReadingAtTheirLastChild) {
  XmlTree tree = read_ok("<model><name>Plan</name><elements><element/></elements>");
  const XmlNode& n = tree.root();
  EXPECT_EQ(n.tag, "elements");
  EXPECT_EQ(read_ok("<model>\n  <name>Plan</name>\n  ").root().tag, "name");
  EXPECT_EQ(read_ok("<a><b><c/></b><d/>").root().tag, "d");
  EXPECT_EQ(read_error("<a><b><c/></b><d>"), "leeg bestand");
  EXPECT_EQ(read_error("<model>"), "leeg bestand");
  EXPECT_EQ(read_error("<model><name>Plan"), "leeg bestand");
}

TEST(XmlTree, ReaderFaultsAndTheirMessages) {
  EXPECT_EQ(read_error("<a/></a>"), "ongeldige XML: te veel sluittags");
  EXPECT_EQ(read_error("<a><b/></a></a>"), "ongeldige XML: te veel sluittags");
  // Column 6 is the c in "</c>": the position points at the name of the closing tag and not at its
  // bracket.
  EXPECT_EQ(read_error("<a>\n<b></c></a>"),
            "ongeldige XML: sluittag hoort niet bij het open element op regel 2 kolom 6");
  // rfind from position 0 with result 0 means that the message starts with this text; the rest is
  // left open.
  EXPECT_EQ(read_error("<ab></a>").rfind("ongeldige XML: sluittag hoort niet", 0), 0u);
  EXPECT_EQ(read_error("<a><b").rfind("ongeldige XML: ", 0), 0u);
  EXPECT_EQ(read_error("<a><!-- open").rfind("ongeldige XML: ", 0), 0u);
}

// The same unknown entity that vanishes from content is an error in an attribute. The position is
// that of the element name, column 2, and not that of the attribute.
TEST(XmlTree, AttributeFaultsCarryNoPrefix) {
  EXPECT_EQ(read_error("<a b=\"&nbsp;\"/>"), "onbekende verwijzing &nbsp; in attribuut b op regel 1 kolom 2");
  EXPECT_EQ(read_error("<a b=\"x/>").rfind("onleesbaar attribuut", 0), 0u);
}

// Expanded, c would grow to 10 x 10 x 10 = 1000 letters and ext would read a file. Both references
// give nothing, so just the brackets remain.
TEST(XmlTree, DeclaredEntitiesAreNeverExpandedNorLoaded) {
  const std::string bomb =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE model [\n <!ENTITY a \"aaaaaaaaaa\">\n"
      " <!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n <!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
      " <!ENTITY ext SYSTEM \"file:///etc/passwd\">\n]>\n<model>[&c;&ext;]</model>";
  EXPECT_EQ(read_ok(bomb).root().content, "[]");
}

// A depth of exactly max_xml_depth is read and one more is refused. The far deeper texts have to
// come back with a message as well.
TEST(XmlTree, NestingDepthIsBounded) {
  EXPECT_EQ(read_ok(nested(max_xml_depth)).root().tag, "n");
  EXPECT_EQ(
      read_error(nested(max_xml_depth + 1)).rfind("ongeldige XML: meer dan 1000 elementen in elkaar", 0), 0u);
  EXPECT_EQ(read_error(nested(200000)).rfind("ongeldige XML: ", 0), 0u);
  EXPECT_EQ(read_error(std::string(200000, '<').insert(0, "<a>")).rfind("ongeldige XML: ", 0), 0u);
}

// Whether two readings came out the same: both trees equal node by node, or the same message.
bool same_nodes(const XmlNode& a, const XmlNode& b) {
  // The sizes are compared first, because the loops below index b by the sizes of a.
  if (a.tag != b.tag || a.content != b.content || a.attributes.size() != b.attributes.size() ||
      a.children.size() != b.children.size())
    return false;
  for (std::size_t i = 0; i < a.attributes.size(); ++i)
    if (a.attributes[i].name != b.attributes[i].name || a.attributes[i].value != b.attributes[i].value)
      return false;
  for (std::size_t i = 0; i < a.children.size(); ++i)
    if (!same_nodes(a.children[i], b.children[i])) return false;
  return true;
}

// Two failed readings are the same when their messages match; the trees are compared just when
// both readings succeed.
bool same_readings(std::string_view text) {
  auto own = read_xml_tree(text);
  auto parser = read_xml_tree_checked_by_parser(text);
  if (own.ok() != parser.ok()) return false;
  if (!own.ok()) return own.error() == parser.error();
  return own->root_namespace() == parser->root_namespace() && same_nodes(own->root(), parser->root());
}

// Every form the reader meets: a byte order mark, a declaration, comments and processing instructions around
// and inside the element, a CDATA section, prefixes and namespace declarations, both quotes, references, line
// ends of every kind, white space inside tags and empty elements.
const std::string all_forms =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- voor -->\n"
    "<a:model xmlns=\"d\" xmlns:a='u&amp;v' xmlns:a=\"later\" x.y-z_1=\"1\t2\r\n3\"\n  id = 'i'>\r\n"
    "  <name xml:lang=\"nl\">Plan &amp; &#233;&#x41; &lt;x&gt;</name>\r"
    "  <e k=\"&quot;'\"/><e\tk='\"'\n/>text<?pi data?><!-- in -- ->--><![CDATA[<&>\r\n]]>\n"
    "  <b:c><d></d ></b:c\n>\n"
    "</a:model >\n<?einde?>\n<!-- na -->\n";

TEST(XmlTree, ItsOwnChecksReadEveryTextAsTheParserDoes) {
  const std::string texts[] = {all_forms, test::read_fixture("Model_View.xml"),
                               test::read_fixture("Basic_Model_Properties.xml")};
  // Each text, and each text with one byte taken out, or one of the bytes that markup is made of put in,
  // or cut off, at every place.
  const std::string inserted[] = {"<", ">", "\"", "'", "&", "/", "=",        " ",    std::string(1, '\0'),
                                  "!", "?", ":",  "-", "]", "x", "\xC3\xA9", "</a>", "<!DOCTYPE a>"};
  // Counted over the three texts together. From five mismatches on no further place is tried,
  // which keeps the output short when the readers differ everywhere.
  int mismatches = 0;
  for (const std::string& text : texts) {
    ASSERT_TRUE(same_readings(text));
    // Runs up to and including the size, so that pieces are also added after the last byte.
    for (std::size_t at = 0; at <= text.size() && mismatches < 5; ++at) {
      // The first variant is the text cut off at this place, which at 0 is the empty text. Erasing
      // takes one byte and can leave half a character behind.
      std::vector<std::string> changed{text.substr(0, at)};
      if (at < text.size()) changed.push_back(std::string(text).erase(at, 1));
      for (const std::string& piece : inserted) changed.push_back(std::string(text).insert(at, piece));
      for (const std::string& t : changed)
        if (!same_readings(t)) {
          ADD_FAILURE() << "read otherwise than by the parser: " << t;
          ++mismatches;
        }
    }
  }
}

TEST(XmlTree, TextsOnlyTheParserChecksReadAsBefore) {
  const std::string texts[] = {
      "<a b=\"<\"/>",     "<\xC3\xA9l/>",  "<a/><b/>",       "tekst<a/>",
      "<!DOCTYPE a><a/>", "<a/>\0",        "<a></a ",        "<a b='1'c='2'/>",
      "<a b></a>",        "<a><![CDATA[x", "<a><?1?></a>",   "<a/ >",
      "<a>&nbsp;</a>",    "<a></b>",       "<a><b></a></b>", nested(max_xml_depth + 1),
  };
  // Good and faulty texts stand together, since what counts is that both readers agree and not
  // what they return.
  for (const std::string& text : texts) EXPECT_TRUE(same_readings(text)) << text;
}

}  // namespace
}  // namespace vel
