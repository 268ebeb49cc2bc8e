#include "model/text/csv_field.hpp"

namespace vel {

namespace {

// Spreadsheets skip leading tabs and carriage returns before they look for a formula sign.
bool reads_as_formula(std::string_view text) {
  const std::size_t start = text.find_first_not_of("\t\r");
  return start != std::string_view::npos &&
         std::string_view("=+-@").find(text[start]) != std::string_view::npos;
}

}  // namespace

std::string quote_csv_field(std::string_view text) {
  const bool formula = reads_as_formula(text);
  if (!formula && text.find_first_of(";\"\n\r") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  if (formula) out += '\'';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace vel
