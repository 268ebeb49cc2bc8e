#pragma once

#include <string_view>

namespace vel {

// True for the words that SQL (the 2016 standard), PostgreSQL or SQLite reserve, in any letter case: such a
// name must be quoted to stand as a table or column name.
bool is_reserved_sql_word(std::string_view word);

}  // namespace vel
