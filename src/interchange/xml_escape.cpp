/*
 * Appends text to a string in one pass, escaping markup characters and dropping what XML cannot
 * hold. Both append functions share one loop and differ only in a flag for attribute white space.
 * Bytes from 0x80 up go through a UTF-8 check, while ASCII is decided by a switch.
 */
#include "interchange/xml_escape.hpp"

#include <cstdint>

namespace vel {

namespace {

// The length of the valid UTF-8 sequence of a character that XML may hold at the start of `text`, or 0.
std::size_t xml_sequence_length(std::string_view text) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  auto continuation = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
  unsigned char lead = byte(0);
  std::size_t length;
  std::uint32_t c;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    // 80 to BF only continue a sequence, and C0 and C1 could only start overlong ones.
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (!continuation(i)) return 0;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  // E0 80 80 passes the loop but decodes to 0, below 0x800, so it is refused here.
  bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
  bool surrogate = c >= 0xD800 && c <= 0xDFFF;
  if (overlong || surrogate || c > 0x10FFFF || c == 0xFFFE || c == 0xFFFF) return 0;
  return length;
}

void append_escaped(std::string& out, std::string_view text, bool attribute) {
  std::size_t run = 0;  // start of the characters not yet copied
  std::size_t i = 0;
  // Copies the pending run, then the replacement, and starts a new run after it. For "a<b" this
  // appends "a" and "&lt;" at i = 1, and the final append adds "b".
  auto replace = [&](std::size_t length, std::string_view by) {
    out.append(text.data() + run, i - run);
    out += by;
    i += length;
    run = i;
  };
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      std::size_t length = xml_sequence_length(text.substr(i));
      if (length == 0) {
        // Only one byte is dropped, so a '<' right after a broken lead byte is still seen and
        // escaped.
        replace(1, "");
      } else {
        i += length;
      }
      continue;
    }
    switch (c) {
      case '&':
        replace(1, "&amp;");
        break;
      case '<':
        replace(1, "&lt;");
        break;
      case '>':
        replace(1, "&gt;");
        break;
      case '"':
        replace(1, "&quot;");
        break;
      case '\t':
      case '\n':
      case '\r':
        if (attribute) {
          replace(1, c == '\t' ? "&#9;" : c == '\n' ? "&#10;" : "&#13;");
        } else {
          ++i;
        }
        break;
      default:
        if (c < 0x20) {
          replace(1, "");
        } else {
          ++i;
        }
    }
  }
  out.append(text.data() + run, i - run);
}

}  // namespace

void append_escaped_xml(std::string& out, std::string_view text) {
  append_escaped(out, text, false);
}

void append_escaped_xml_attribute(std::string& out, std::string_view text) {
  append_escaped(out, text, true);
}

std::string escape_xml(std::string_view text) {
  std::string out;
  // Enough when nothing is replaced; entity references may make the string grow further.
  out.reserve(text.size());
  append_escaped_xml(out, text);
  return out;
}

}  // namespace vel
