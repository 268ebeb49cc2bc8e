#pragma once

#include <string_view>

#include "document/document_lines.hpp"

namespace vel {

// One record line of a text known to be valid UTF-8, read straight from the text when it is an object with
// its `type` first and every other member in the plain shape the writer gives it; the record is then the one
// the tree reader gives. False, with `out` in no known state, where the tree reader must judge the line.
bool scan_line(std::string_view line, Line& out);

}  // namespace vel
