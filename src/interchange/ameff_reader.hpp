#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.hpp"
#include "model/result.hpp"

namespace vel {

struct XmlNode;

// A document read from an exchange file, with a message for each record that had to be left out.
struct AmeffImport {
  Document document;
  std::vector<std::string> messages;
};

// Reads the text of an ArchiMate Exchange Format file into a new document with fresh ids and at least one
// view. Fails only when the text is no XML or no exchange model; any other fault leaves out the record.
Result<AmeffImport> read_ameff(std::string_view text);

// The attribute's whole value as a decimal number, within the range of 32-bit floats; 0 when it is missing or
// no number.
float float_attribute(const XmlNode& node, std::string_view name);

}  // namespace vel
