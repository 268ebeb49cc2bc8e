/*
 * Turns parsed JSON values into model records by means of constant tables, one for a record type.
 * A table entry names a member, says whether it may be absent, and holds a small function that
 * reads the value and assigns it to the field, so that a refusal of the inner read comes back
 * through assign. The public functions at the end hand a table to read_record, read_body_into or
 * has_field, which walk it. Nested records go back through the public readers: an element reads
 * its columns and its decision table, which in turn reads clauses and rules.
 */
#include "document/record_readers.hpp"

#include "document/json/enum_json.hpp"
#include "document/json/json_parse.hpp"
#include "document/record_form.hpp"

namespace vel {

namespace {

using enum WhenAbsent;

// The place of an entry is also its place when a column comes as an array, so moving or inserting
// one changes how such text is read. The names, their order and the two Required entries are
// mirrored by column_fields and the mask 0b11 in take_column; change both together.
constexpr RecordForm<Column, 6> column_form{
    "struct Column",
    true,
    {{
        {"name", Required, [](const JsonValue& v, Column& c) { return assign(c.name, read_text(v)); }},
        {"data_type", Required,
         [](const JsonValue& v, Column& c) { return assign(c.data_type, read_text(v)); }},
        {"primary_key", Default,
         [](const JsonValue& v, Column& c) { return assign(c.primary_key, read_bool(v)); }},
        {"not_null", Default, [](const JsonValue& v, Column& c) { return assign(c.not_null, read_bool(v)); }},
        {"unique", Default, [](const JsonValue& v, Column& c) { return assign(c.unique, read_bool(v)); }},
        {"references", Default,
         [](const JsonValue& v, Column& c) {
           return assign(c.references, read_optional_id(v, model_kind_word));
         }},
    }}};

// Neither end has a default, so a cardinality that is given must name both. A relationship without
// one leaves the whole member out or gives null.
constexpr RecordForm<Cardinality, 2> cardinality_form{
    "struct Cardinality",
    true,
    {{
        {"source", Required,
         [](const JsonValue& v, Cardinality& c) {
           return assign(c.source, read_enum_value<Multiplicity>(v));
         }},
        {"target", Required,
         [](const JsonValue& v, Cardinality& c) {
           return assign(c.target, read_enum_value<Multiplicity>(v));
         }},
    }}};

// A clause with a label alone is accepted, although write_clauses puts out the other two members
// even when they are empty.
constexpr RecordForm<Clause, 3> clause_form{
    "struct Clause",
    true,
    {{
        {"label", Required, [](const JsonValue& v, Clause& c) { return assign(c.label, read_text(v)); }},
        {"type_ref", Default, [](const JsonValue& v, Clause& c) { return assign(c.type_ref, read_text(v)); }},
        {"allowed", Default, [](const JsonValue& v, Clause& c) { return assign(c.allowed, read_text(v)); }},
    }}};

// The inputs and outputs of a rule are lists of plain texts, unlike the members of the same names
// in a decision table, which are lists of clauses.
constexpr RecordForm<Rule, 3> rule_form{
    "struct Rule",
    true,
    {{
        {"inputs", Required, [](const JsonValue& v, Rule& r) { return assign(r.inputs, read_text_list(v)); }},
        {"outputs", Required,
         [](const JsonValue& v, Rule& r) { return assign(r.outputs, read_text_list(v)); }},
        {"annotation", Default,
         [](const JsonValue& v, Rule& r) { return assign(r.annotation, read_text(v)); }},
    }}};

// Serves both the inputs and the outputs of a decision table. read_clause is defined further down
// on top of clause_form; its declaration in the header lets it be passed here.
Result<std::vector<Clause>> read_clauses(const JsonValue& v) {
  return read_record_list<Clause>(v, read_clause);
}

// Required entries need not come first: aggregation may be absent, yet it holds the second place,
// so in an array it stands before the required inputs.
constexpr RecordForm<DecisionTable, 5> decision_table_form{
    "struct DecisionTable",
    true,
    {{
        {"hit_policy", Required,
         [](const JsonValue& v, DecisionTable& t) {
           return assign(t.hit_policy, read_enum_value<HitPolicy>(v));
         }},
        {"aggregation", Default,
         [](const JsonValue& v, DecisionTable& t) {
           return assign(t.aggregation, read_enum_value<Aggregation>(v));
         }},
        {"inputs", Required,
         [](const JsonValue& v, DecisionTable& t) { return assign(t.inputs, read_clauses(v)); }},
        {"outputs", Required,
         [](const JsonValue& v, DecisionTable& t) { return assign(t.outputs, read_clauses(v)); }},
        {"rules", Required,
         [](const JsonValue& v, DecisionTable& t) {
           return assign(t.rules, read_record_list<Rule>(v, read_rule));
         }},
    }}};

// Null is a successful read that gives no table, which is distinct from a refusal. Any other value
// must read as a whole table.
Result<std::optional<DecisionTable>> read_optional_decision_table(const JsonValue& v) {
  if (v.IsNull()) return std::optional<DecisionTable>();
  auto table = read_decision_table(v);
  // The refusal is wrapped again because the result type differs, the optional table instead of
  // the table; its text stays the same.
  if (!table) return refuse<std::optional<DecisionTable>>(table.error());
  // Moved, because the table owns its lists of clauses and rules.
  return std::optional<DecisionTable>(std::move(*table));
}

Result<std::optional<Cardinality>> read_optional_cardinality(const JsonValue& v) {
  if (v.IsNull()) return std::optional<Cardinality>();
  auto cardinality = read_cardinality(v);
  if (!cardinality) return refuse<std::optional<Cardinality>>(cardinality.error());
  // A copy is enough here, since the form fills just two enumeration values.
  return std::optional<Cardinality>(*cardinality);
}

// The four Required entries are the low four bits of the mask 0b1111 in take_element_members, and
// element_fields there repeats this order. The writer leaves out or_junction when false, columns
// when empty and decision_table when there is none, so these three must stay Default for its own
// text to be read back.
constexpr RecordForm<Element, 10> element_form{
    "struct Element",
    true,
    {{
        {"id", Required,
         [](const JsonValue& v, Element& e) { return assign(e.id, read_id(v, model_kind_word)); }},
        {"kind", Required,
         [](const JsonValue& v, Element& e) { return assign(e.kind, read_enum_value<ElementType>(v)); }},
        {"name", Required, [](const JsonValue& v, Element& e) { return assign(e.name, read_text(v)); }},
        {"documentation", Required,
         [](const JsonValue& v, Element& e) { return assign(e.documentation, read_text(v)); }},
        {"criticality", Default,
         [](const JsonValue& v, Element& e) {
           return assign(e.criticality, read_optional_enum<Criticality>(v));
         }},
        {"owner", Default, [](const JsonValue& v, Element& e) { return assign(e.owner, read_text(v)); }},
        {"cost", Default, [](const JsonValue& v, Element& e) { return assign(e.cost, read_cost(v)); }},
        {"or_junction", Default,
         [](const JsonValue& v, Element& e) { return assign(e.or_junction, read_bool(v)); }},
        {"columns", Default,
         [](const JsonValue& v, Element& e) {
           return assign(e.columns, read_record_list<Column>(v, read_column));
         }},
        {"decision_table", Default,
         [](const JsonValue& v, Element& e) {
           return assign(e.decision_table, read_optional_decision_table(v));
         }},
    }}};

// The five Required entries match the mask 0b11111 in take_relationship_members. The last two must
// stay Default, because the writer omits them when they hold nothing.
constexpr RecordForm<Relationship, 7> relationship_form{
    "struct Relationship",
    true,
    {{
        {"id", Required,
         [](const JsonValue& v, Relationship& r) { return assign(r.id, read_id(v, model_kind_word)); }},
        {"kind", Required,
         [](const JsonValue& v, Relationship& r) { return assign(r.kind, read_relationship_type(v)); }},
        {"source", Required,
         [](const JsonValue& v, Relationship& r) { return assign(r.source, read_id(v, model_kind_word)); }},
        {"target", Required,
         [](const JsonValue& v, Relationship& r) { return assign(r.target, read_id(v, model_kind_word)); }},
        {"name", Required, [](const JsonValue& v, Relationship& r) { return assign(r.name, read_text(v)); }},
        {"raci", Default,
         [](const JsonValue& v, Relationship& r) {
           return assign(r.raci, read_optional_enum<RaciLetter>(v));
         }},
        {"cardinality", Default,
         [](const JsonValue& v, Relationship& r) {
           return assign(r.cardinality, read_optional_cardinality(v));
         }},
    }}};

// Both ids are read with folder_kind_word, where elements and relationships use model_kind_word.
// The writer gives a folder without a parent as null, and the Default entry also lets the member
// be absent.
constexpr RecordForm<Folder, 3> folder_form{
    "struct Folder",
    true,
    {{
        {"id", Required,
         [](const JsonValue& v, Folder& f) { return assign(f.id, read_id(v, folder_kind_word)); }},
        {"name", Required, [](const JsonValue& v, Folder& f) { return assign(f.name, read_text(v)); }},
        {"parent", Default,
         [](const JsonValue& v, Folder& f) {
           return assign(f.parent, read_optional_id(v, folder_kind_word));
         }},
    }}};

}  // namespace

// The form settles what is read, so a new member of an element needs an entry in element_form and
// no change here.
Result<Element> read_element(const JsonValue& v) {
  return read_record(v, element_form);
}

Result<Relationship> read_relationship(const JsonValue& v) {
  return read_record(v, relationship_form);
}

Result<Folder> read_folder(const JsonValue& v) {
  return read_record(v, folder_form);
}

Result<Column> read_column(const JsonValue& v) {
  return read_record(v, column_form);
}

Result<Cardinality> read_cardinality(const JsonValue& v) {
  return read_record(v, cardinality_form);
}

Result<DecisionTable> read_decision_table(const JsonValue& v) {
  return read_record(v, decision_table_form);
}

Result<Clause> read_clause(const JsonValue& v) {
  return read_record(v, clause_form);
}

Result<Rule> read_rule(const JsonValue& v) {
  return read_record(v, rule_form);
}

// Asks the very table that read_element uses, so the answer cannot drift from what is really read.
bool element_reads(std::string_view name) {
  return has_field(element_form, name);
}

bool relationship_reads(std::string_view name) {
  return has_field(relationship_form, name);
}

bool folder_reads(std::string_view name) {
  return has_field(folder_form, name);
}

// Goes through the same form as read_element, but fills a record owned by the caller and returns
// just the status.
Status read_element_body(const RecordBody& body, Element& element) {
  return read_body_into(body, element_form, element);
}

Status read_relationship_body(const RecordBody& body, Relationship& relationship) {
  return read_body_into(body, relationship_form, relationship);
}

Status read_folder_body(const RecordBody& body, Folder& folder) {
  return read_body_into(body, folder_form, folder);
}

}  // namespace vel
