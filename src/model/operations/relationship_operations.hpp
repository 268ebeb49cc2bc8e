#pragma once

#include <span>

#include "model/document_revision.hpp"
#include "model/model_error.hpp"
#include "model/operations/element_relationships.hpp"
#include "model/records.hpp"

namespace vel {

// Creating, changing and removing relationships and removing elements, held to the allowed-relationship
// table. A refusal leaves the model exactly as it was: every check comes before the first change.

ModelResult<Id> add_relationship(Model& model, RelationshipType kind, const Id& source, const Id& target);
ModelResult<Unit> set_relationship_kind(Model& model, const Id& relationship, RelationshipType kind);
// The refusal of the first relationship, in list order, whose end is missing or whose kind the table refuses.
ModelResult<Unit> check_relationships(const Model& model);

// Removes the relationship from the model's list only; the caller deals with the views.
void remove_relationship_record(Model& model, const Id& relationship);
// Removes the relationship and makes the views consistent again; answers the change, listing what it removed.
DocumentChange delete_relationship(Document& doc, const Id& relationship);
// The same for many relationships at once, with one pass over the list and one repair.
DocumentChange delete_relationships(Document& doc, std::span<const Id> relationships);
// Removes the relationship's connection from one view and undoes the nestings it stood for; the model keeps
// it.
void remove_relationship_from_view(Diagram& view, const Id& relationship);
// Takes the element's node out of its container: the nesting relationship leaves the view with every
// nesting that stands for it and, unless it is in `keep`, the model.
void end_nesting(Model& model, Diagram& view, const Id& element, std::span<const Id> keep);
// The same for one element of a batch: with `lookups.ending` set the relationship leaves the model only at
// remove_ended_nestings, unless another view draws it; `keep` then counts for nothing, `ending.kept` holds
// what stays.
void end_nesting(Model& model, Diagram& view, const Id& element, std::span<const Id> keep,
                 PlacementLookups& lookups);
// Removes every record of the relationships the batch's ended nestings took out, in one pass over the list.
void remove_ended_nestings(Model& model, PlacementLookups& lookups);
// Removes the element and everything that refers to it; answers the change, listing the elements and
// relationships removed and the elements whose columns referred to it.
DocumentChange delete_element(Document& doc, const Id& element);
// The same for many elements at once, in one pass over the document.
DocumentChange delete_elements(Document& doc, const std::vector<Id>& elements);

}  // namespace vel
