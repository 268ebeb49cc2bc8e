#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/operations/element_relationships.hpp"
#include "model/records.hpp"
#include "model/result.hpp"

namespace vel {

// ERD views keep their data model in the repository: a table is an Artifact with columns, a database a
// Data Object, a table belongs to a database by a Realization from the table, and two tables relate by an
// Association that carries a cardinality.

enum class ErdRelationshipTool : std::uint8_t { OneToOne, OneToMany, ManyToMany };

std::string_view multiplicity_short_label(Multiplicity m);
std::string_view multiplicity_chooser_text(Multiplicity m);
// "{source} : {target}" with the short labels.
std::string cardinality_label(Multiplicity source, Multiplicity target);

std::string_view erd_relationship_tool_label(ErdRelationshipTool tool);
// The cardinality the tool gives, its source at the first table drawn.
Cardinality erd_relationship_tool_cardinality(ErdRelationshipTool tool);

Column default_id_column();
// The column appended to a table that has `column_count` columns.
Column new_column(std::size_t column_count);

inline constexpr std::string_view new_table_name = "tabel";
inline constexpr std::string_view new_database_name = "Database";
inline constexpr float new_table_width = 200;
inline constexpr float new_table_height = 51;
inline constexpr float new_database_width = 420;
inline constexpr float new_database_height = 260;

// The Association between the two tables for the tool: the first one either way round is reused, else one
// is added; a relationship without cardinality gets the tool's. A refusal changes nothing.
Result<Id> connect_erd_tables(Model& model, ErdRelationshipTool tool, const Id& first, const Id& second);

// Nests the element's node in the database it was dropped on (or in the database of the table it was
// dropped on), or takes it out of its database when it was dropped elsewhere. A nesting that ends loses its
// connection and, unless it is kept, its Realization. Answers the refusal of a new Realization.
std::optional<std::string> place_table_in_database(Model& model, Diagram& view, const Id& element,
                                                   const std::optional<Id>& target, Routing routing,
                                                   std::span<const Id> keep, PlacementLookups& lookups);

// Adds the connections of the element's table relationships and database Realizations to the view for
// the other ends the view shows.
void add_erd_connections_for_table(const Model& model, Diagram& view, const Id& element,
                                   PlacementLookups& lookups);

// Sizes every table to its columns, grows their containers and raises every database above its tables.
// A view that is already fitted does not change.
void fit_erd_tables(const Model& model, Diagram& view);

// The tables that realise the database, each once, in name order.
std::vector<Id> tables_of_database(const Model& model, const Id& database);

}  // namespace vel
