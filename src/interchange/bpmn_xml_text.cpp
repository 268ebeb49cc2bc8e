/*
 * Appends the XML of an export to one string; open() leaves the start tag unfinished so that
 * attributes can follow, until the caller ends it.
 */
#include "interchange/bpmn_xml_text.hpp"

#include "interchange/xml_escape.hpp"

namespace vel {

void BpmnXmlText::open(int level, std::string_view tag) {
  out_.append(static_cast<std::size_t>(level) * 2, ' ');
  out_ += '<';
  out_ += tag;
}

// The value goes in unescaped, so it must be an id or fixed text without quotes, "<" or "&".
void BpmnXmlText::attribute(std::string_view name, std::string_view value) {
  out_ += ' ';
  out_ += name;
  out_ += "=\"";
  out_ += value;
  out_ += '"';
}

void BpmnXmlText::name_attribute(std::string_view value) {
  if (value.empty()) return;
  out_ += " name=\"";
  append_escaped_xml_attribute(out_, value);
  out_ += '"';
}

void BpmnXmlText::end_line(std::string_view ending) {
  out_ += ending;
  out_ += '\n';
}

void BpmnXmlText::close(int level, std::string_view tag) {
  out_.append(static_cast<std::size_t>(level) * 2, ' ');
  out_ += "</";
  out_ += tag;
  out_ += ">\n";
}

void BpmnXmlText::element_with_text(int level, std::string_view tag, std::string_view text) {
  open(level, tag);
  out_ += '>';
  out_ += text;
  out_ += "</";
  out_ += tag;
  out_ += ">\n";
}

}  // namespace vel
