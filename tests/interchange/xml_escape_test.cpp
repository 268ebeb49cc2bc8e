/*
 * Checks escape_xml on markup, control characters and broken UTF-8.
 */
#include "interchange/xml_escape.hpp"

#include <gtest/gtest.h>

namespace vel {
namespace {

// A broken sequence is dropped without the valid character after it: "\xC3(" keeps its bracket.
// The split literal stops \x01 from taking in the letter a as a third digit.
TEST(EscapeXml, EscapesMarkupAndLeavesOutWhatXmlCannotHold) {
  struct Case {
    std::string text, xml;
  } cases[] = {
      {"a & <b> \"q\" 'x'", "a &amp; &lt;b&gt; &quot;q&quot; 'x'"},
      {"&amp;", "&amp;amp;"},
      {std::string("\x01"
                   "a\tb\nc\rd\x1f\x00",
                   10),
       "a\tb\nc\rd"},
      {"x\xEF\xBF\xBEy\xEF\xBF\xBFz", "xyz"},
      {"\xC3(\xED\xA0\x80\xF5\x80\x80\x80\xE0\x80\x80!", "(!"},
      {"é ☕ \U0001F600 \u0085", "é ☕ \U0001F600 \u0085"},
      {"tail\xE2\x82", "tail"},
  };
  for (const auto& c : cases) EXPECT_EQ(escape_xml(c.text), c.xml) << c.text;
}

}  // namespace
}  // namespace vel
