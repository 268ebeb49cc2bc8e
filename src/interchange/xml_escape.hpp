#pragma once

#include <string>
#include <string_view>

namespace vel {

// XML text of a name, label or note: "&" first, then "<", ">" and the double quote become entity references.
// Characters that XML 1.0 cannot hold (control characters other than tab, line feed and carriage return,
// U+FFFE, U+FFFF and bytes that are not UTF-8) are left out, so that the document stays well-formed.
std::string escape_xml(std::string_view text);
void append_escaped_xml(std::string& out, std::string_view text);
// The same for an attribute value, where tab, line feed and carriage return also become character references:
// a reader would otherwise turn them into spaces.
void append_escaped_xml_attribute(std::string& out, std::string_view text);

}  // namespace vel
