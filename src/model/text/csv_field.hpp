#pragma once

#include <string>
#include <string_view>

namespace vel {

// A field of the program's CSV files (";" between fields): quoted when it holds ";", a double quote, a line
// feed or a carriage return, with inner quotes doubled. A text a spreadsheet would take for a formula
// (starting with "=", "+", "-" or "@", also after tabs and carriage returns) is quoted too, with a single
// quote in front so that it shows as text.
std::string quote_csv_field(std::string_view text);

}  // namespace vel
