#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/records.hpp"

namespace vel {

// The types the column editor offers; a column's type is free text.
inline constexpr std::array<std::string_view, 10> SQL_TYPES = {
    "INTEGER", "BIGINT", "VARCHAR(100)", "VARCHAR(255)",  "TEXT",
    "BOOLEAN", "DATE",   "TIMESTAMP",    "DECIMAL(10,2)", "UUID"};

// The name trimmed, bare when it is a plain identifier (ASCII letters, digits, underscore, no leading digit)
// and no reserved word, else in double quotes with its double quotes doubled.
std::string quote_sql_identifier(std::string_view name);

// "    {name} {type}" with NOT NULL for a key or required column and UNIQUE for a unique non-key column. A
// type that is not a plain type expression (letters, digits, blanks, parentheses, commas) becomes TEXT, as an
// empty one does.
std::string sql_column_line(const Column& column);

// The CREATE TABLE statement of one table, ending in a line feed; empty when no element has the id. A foreign
// key to a table without exactly one primary-key column, and a type replaced by TEXT, are said in comment
// lines before the statement.
std::string create_table_sql(const Model& model, const Id& table);

// The tables of the database under a comment naming it, in an order in which every referenced table comes
// first; references that cannot come first (a ring, a table outside the script) are added at the end or left
// out with a comment, so that the script runs from top to bottom.
std::string database_sql_script(const Model& model, const Id& database);

// Every database shown in the view, then the view's tables that no database of the view holds, each table
// once, with the same ordering rules.
std::string view_sql_script(const Model& model, const Diagram& view);

}  // namespace vel
