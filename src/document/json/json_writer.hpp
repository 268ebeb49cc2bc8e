#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "model/id.hpp"

namespace vel {

// Compact JSON into one growing text, every byte as the document file fixes it. A value or key needs a comma
// before it unless it opens a container, follows a key or starts a line. Whether the last thing written was a
// value is kept as it is written, and read from the text's last character only when a writer starts on it.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out);

  void begin_object() { separate(), out_ += '{', after_value_ = false; }
  void end_object() { out_ += '}', after_value_ = true; }
  void begin_array() { separate(), out_ += '[', after_value_ = false; }
  void end_array() { out_ += ']', after_value_ = true; }
  void key(std::string_view name);  // names are plain ASCII: written without escaping
  // A name written in the code: the comma, the quoted name and the colon are put together in place and
  // appended at once.
  template <std::size_t N>
  void key(const char (&name)[N]) {
    char text[N + 3];
    text[0] = ',';
    text[1] = '"';
    std::memcpy(text + 2, name, N - 1);
    text[N + 1] = '"';
    text[N + 2] = ':';
    if (after_value_)
      out_.append(text, N + 3);
    else
      out_.append(text + 1, N + 2);
    after_value_ = false;
  }
  void string(std::string_view text);
  void boolean(bool b) { separate(), out_ += b ? "true" : "false"; }
  void null() { separate(), out_ += "null"; }
  void integer(std::int64_t v);
  void id(const Id& id);
  // Shortest text that reads back to the same double; plain from 1e-5 to below 1e16; null when not finite.
  void cost(double v);
  // Shortest text that reads back to the same float; plain from 1e-6 to below 1e13. A value that is not
  // finite is written as 0.0: null would make the text unreadable for the reader.
  void coordinate(float v);
  void end_line() { out_ += '\n', after_value_ = false; }

 private:
  // The comma before a value, which then counts as written.
  void separate() {
    if (after_value_) out_ += ',';
    after_value_ = true;
  }

  std::string& out_;
  bool after_value_;
};

// Appends the JSON string form of a text (quotes included). A byte that is not part of well-formed UTF-8 is
// written as U+FFFD, so that every text written reads back.
void append_json_string(std::string& out, std::string_view text);

// Shortest round-trip decimal of a double (a float when `single`), in plain notation when its decimal
// exponent (of d.ddd x 10^e) lies in [plain_min_exponent, plain_max_exponent], else as d.ddde-7; whole plain
// values end in ".0". Finite values only.
void append_decimal(std::string& out, double v, bool single, int plain_min_exponent, int plain_max_exponent);

}  // namespace vel
