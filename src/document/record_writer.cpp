/*
 * Writes the members of elements, relationships and folders through a JsonWriter, and estimates
 * beforehand how much room a whole document needs. The caller opens and closes the object around
 * the members, while columns, clauses, rules and decision tables are written here with their own
 * braces. Keys go out in a fixed order, so equal records give equal text. Some members without a
 * value are written as null and others are left out, and the readers accept both. The room
 * estimate walks the same records but writes nothing, so it has to be kept in step with the
 * members by hand.
 */
#include "document/record_writer.hpp"

#include "document/json/enum_json.hpp"
#include "platform/large_buffers.hpp"

namespace vel {

namespace {

// The three flags are written even when false; just the reference is left out when there is none.
void write_column(JsonWriter& out, const Column& column) {
  out.begin_object();
  out.key("name");
  out.string(column.name);
  out.key("data_type");
  out.string(column.data_type);
  out.key("primary_key");
  out.boolean(column.primary_key);
  out.key("not_null");
  out.boolean(column.not_null);
  out.key("unique");
  out.boolean(column.unique);
  write_id_member_if_present(out, "references", column.references);
  out.end_object();
}

void write_clauses(JsonWriter& out, const std::vector<Clause>& clauses) {
  out.begin_array();
  for (const auto& clause : clauses) {
    out.begin_object();
    out.key("label");
    out.string(clause.label);
    out.key("type_ref");
    out.string(clause.type_ref);
    out.key("allowed");
    out.string(clause.allowed);
    out.end_object();
  }
  out.end_array();
}

void write_texts(JsonWriter& out, const std::vector<std::string>& texts) {
  out.begin_array();
  for (const auto& text : texts) out.string(text);
  out.end_array();
}

// The members follow the order of decision_table_form. An empty list is still written as an empty
// array, because the form requires inputs, outputs and rules.
void write_decision_table(JsonWriter& out, const DecisionTable& table) {
  out.begin_object();
  out.key("hit_policy");
  write_enum_name(table.hit_policy, out);
  out.key("aggregation");
  write_enum_name(table.aggregation, out);
  out.key("inputs");
  write_clauses(out, table.inputs);
  out.key("outputs");
  write_clauses(out, table.outputs);
  out.key("rules");
  out.begin_array();
  for (const auto& rule : table.rules) {
    out.begin_object();
    out.key("inputs");
    write_texts(out, rule.inputs);
    out.key("outputs");
    write_texts(out, rule.outputs);
    out.key("annotation");
    out.string(rule.annotation);
    out.end_object();
  }
  out.end_array();
  out.end_object();
}

}  // namespace

void write_format_members(JsonWriter& out) {
  out.key("format");
  out.string(document_format_tag);
  out.key("version");
  out.integer(document_format_version);
}

namespace {

// Room for a written text: its bytes and an eighth more for escapes, the quotes and the separator.
std::size_t text_room(const std::string& text) {
  // A text of 80 bytes gets 80 + 10 + 4 = 94, and an empty one gets 4. This is an estimate, not a
  // bound: a text made mostly of escaped characters can need more, and the string then simply
  // grows.
  return text.size() + text.size() / 8 + 4;
}

// Room for the written form of one record in either form, beyond its texts: the member names, the ids and
// the longest enumeration names and numbers that it may hold.
constexpr std::size_t element_room = 240, column_room = 160, clause_room = 64, rule_room = 64,
                      relationship_room = 288, view_room = 224, folder_room = 128, node_room = 336,
                      connection_room = 144, bendpoint_room = 48, view_ref_room = 192, note_room = 176;

// Adds the fixed room of the element, of each column and of each part of the decision table to the
// room of their texts. An element with empty texts, no columns and no table comes to 240 + 3 * 4 =
// 252.
std::size_t element_text_room(const Element& e) {
  std::size_t room = element_room + text_room(e.name) + text_room(e.documentation) + text_room(e.owner);
  for (const Column& column : e.columns)
    room += column_room + text_room(column.name) + text_room(column.data_type);
  // Binds a reference to the optional itself and tests whether it holds a table, so nothing is
  // copied.
  if (const auto& table = e.decision_table) {
    for (const auto* clauses : {&table->inputs, &table->outputs})
      for (const Clause& clause : *clauses)
        room +=
            clause_room + text_room(clause.label) + text_room(clause.type_ref) + text_room(clause.allowed);
    for (const Rule& rule : table->rules) {
      room += rule_room + text_room(rule.annotation);
      // Looping over pointers visits both lists with one body and avoids copying the vectors.
      for (const auto* texts : {&rule.inputs, &rule.outputs})
        for (const std::string& text : *texts) room += text_room(text);
    }
  }
  return room;
}

// Nodes, connections and view references hold no free text, so their counts are enough. A view
// with an empty name, two nodes and one connection with three bendpoints comes to 224 + 4 + 672 +
// 144 + 144 = 1188.
std::size_t view_text_room(const Diagram& view) {
  std::size_t room = view_room + text_room(view.name) + view.nodes.size() * node_room +
                     view.connections.size() * connection_room + view.view_refs.size() * view_ref_room;
  for (const Connection& connection : view.connections) room += connection.bendpoints.size() * bendpoint_room;
  for (const Note& note : view.notes) room += note_room + text_room(note.text);
  return room;
}

}  // namespace

// Sized once from the records, so that the text is written without growing for any ordinary document.
void make_room_for(const Document& doc, std::string& text) {
  // Starts with a fixed amount and the model name, for the part of the text that belongs to no
  // single record.
  std::size_t room = 256 + text_room(doc.model.name);
  for (const Element& element : doc.model.elements) room += element_text_room(element);
  for (const Relationship& relationship : doc.model.relationships)
    room += relationship_room + text_room(relationship.name);
  for (const Diagram& view : doc.diagrams) room += view_text_room(view);
  for (const Folder& folder : doc.folders) room += folder_room + text_room(folder.name);
  // Cleared before reserving, so that a move to new memory does not copy the old text along.
  text.clear();
  // Remembered to tell whether reserve moved the text: a changed address means new memory, while a
  // reused buffer keeps its address and gets no advice.
  const char* const before = text.data();
  text.reserve(room);
  // New room is fresh memory that the text is about to fill.
  if (text.data() != before) advise_large_pages(text.data(), text.capacity());
}

// Puts a value in either case, so it fits after a key that has already been written. Where the key
// should vanish together with the id, write_id_member_if_present is the one to use.
void write_optional_id(JsonWriter& out, const std::optional<Id>& id) {
  if (id)
    out.id(*id);
  else
    out.null();
}

// Criticality and cost appear as null when not set, whereas the last three members are left out
// when they hold nothing.
void write_element_members(JsonWriter& out, const Element& element) {
  out.key("id");
  out.id(element.id);
  out.key("kind");
  write_enum_name(element.kind, out);
  out.key("name");
  out.string(element.name);
  out.key("documentation");
  out.string(element.documentation);
  out.key("criticality");
  if (element.criticality)
    write_enum_name(*element.criticality, out);
  else
    out.null();
  out.key("owner");
  out.string(element.owner);
  out.key("cost");
  if (element.cost)
    out.cost(*element.cost);
  else
    out.null();
  // False is not written; the reader treats the member as one that may be absent.
  if (element.or_junction) {
    out.key("or_junction");
    out.boolean(true);
  }
  if (!element.columns.empty()) {
    out.key("columns");
    out.begin_array();
    for (const auto& column : element.columns) write_column(out, column);
    out.end_array();
  }
  if (element.decision_table) {
    out.key("decision_table");
    write_decision_table(out, *element.decision_table);
  }
}

// Unlike an element's criticality, a missing raci or cardinality leaves no key behind.
void write_relationship_members(JsonWriter& out, const Relationship& relationship) {
  out.key("id");
  out.id(relationship.id);
  out.key("kind");
  write_relationship_type(relationship.kind, out);
  out.key("source");
  out.id(relationship.source);
  out.key("target");
  out.id(relationship.target);
  out.key("name");
  out.string(relationship.name);
  if (relationship.raci) {
    out.key("raci");
    write_enum_name(*relationship.raci, out);
  }
  if (relationship.cardinality) {
    out.key("cardinality");
    out.begin_object();
    out.key("source");
    write_enum_name(relationship.cardinality->source, out);
    out.key("target");
    write_enum_name(relationship.cardinality->target, out);
    out.end_object();
  }
}

void write_id_member_if_present(JsonWriter& out, std::string_view key, const std::optional<Id>& id) {
  // The test comes before the key, since a key without a value would break the object.
  if (!id) return;
  out.key(key);
  out.id(*id);
}

// A folder without a parent still gets the member, with null as its value.
void write_folder_members(JsonWriter& out, const Folder& folder) {
  out.key("id");
  out.id(folder.id);
  out.key("name");
  out.string(folder.name);
  out.key("parent");
  write_optional_id(out, folder.parent);
}

}  // namespace vel
