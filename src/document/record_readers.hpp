#pragma once

#include "document/json/json_value.hpp"
#include "document/record_form.hpp"
#include "model/records.hpp"

namespace vel {

// The records both document forms read alike. Each takes one JSON value (an object, or an array in field
// order) and gives the record or the refusal text.
Result<Element> read_element(const JsonValue& v);
Result<Relationship> read_relationship(const JsonValue& v);
Result<Folder> read_folder(const JsonValue& v);
Result<Column> read_column(const JsonValue& v);
Result<Cardinality> read_cardinality(const JsonValue& v);
Result<DecisionTable> read_decision_table(const JsonValue& v);
Result<Clause> read_clause(const JsonValue& v);
Result<Rule> read_rule(const JsonValue& v);

// Whether the reader of the record looks at a member of that name.
bool element_reads(std::string_view name);
bool relationship_reads(std::string_view name);
bool folder_reads(std::string_view name);

// The same from the rest of a tagged line, read into a fresh record.
Status read_element_body(const RecordBody& body, Element& element);
Status read_relationship_body(const RecordBody& body, Relationship& relationship);
Status read_folder_body(const RecordBody& body, Folder& folder);

}  // namespace vel
