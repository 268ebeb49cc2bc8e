/*
 * Generates random but seeded edits of a document, so that a test can compare something that
 * follows the noted changes with the same thing computed afresh. The constructor fills a document
 * and notes it as a whole change; after that each call of step picks one edit, applies it and
 * notes what it touched in the revision. A test may also edit the public document itself, but must
 * then note that change too. The private helpers only edit and leave the noting to their caller.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/document_revision.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/records.hpp"

namespace vel::random_document_edits {

// Random edits of a small document, each noted in the revision as the panes note theirs: elements and
// relationships added, removed and changed, nodes added to and taken out of views, views added and removed,
// changes noted as whole, and returns to an earlier state of the document that list what differs, as an
// undo or a redo does.
class RandomEdits {
 public:
  // Holds the empty owner, names with white space around them, a letter beyond ASCII, and one name
  // that is the start of another.
  static constexpr const char* owners[] = {"",       "Finance", "finance ", "ICT",
                                           "Inkoop", " Één",    "Team 1",   "Team 12"};

  Document document = new_document();
  DocumentRevision revision;
  // Drives all the choices, so one more or one fewer draw anywhere changes the edits that follow
  // for the same seed.
  std::mt19937 random;

  explicit RandomEdits(unsigned seed, int elements = 30, int relationships = 45, int views = 5)
      : random(seed) {
    // Elements come first, because relationships and views pick their ends and nodes from them.
    // The views of the new document are cleared so that only the random ones remain.
    for (int i = 0; i < elements; ++i) add_element();
    for (int i = 0; i < relationships; ++i) add_relationship();
    document.diagrams.clear();
    for (int i = 0; i < views; ++i) add_view();
    revision.note(whole_document_change());
  }

  // Gives 0 up to count - 1. The count must not be 0: count - 1 would wrap round to the largest
  // size_t, which is why callers check for empty lists first.
  std::size_t pick(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  }
  // pick(100) gives 0 to 99, so chance(5) holds for 0 to 4, chance(0) never and chance(100)
  // always.
  bool chance(int percent) { return static_cast<int>(pick(100)) < percent; }

  // A random element's id, or one of no record.
  Id some_end() {
    const auto& elements = document.model.elements;
    return elements.empty() || chance(5) ? new_id() : elements[pick(elements.size())].id;
  }

  // One random edit, noted; returns what it did.
  std::string step() {
    Model& model = document.model;
    // Cases 2 and 3 share a body, which makes an element change twice as likely as any other edit.
    // A case with nothing to work on returns "nothing" and notes nothing.
    switch (pick(14)) {
      case 0:
        revision.note(records_change({add_element()}, {}));
        return "element added";
      case 1:
        if (model.elements.empty()) return "nothing";
        revision.note(delete_element(document, model.elements[pick(model.elements.size())].id));
        return "element deleted";
      case 2:
      case 3: {
        if (model.elements.empty()) return "nothing";
        Element& element = model.elements[pick(model.elements.size())];
        if (chance(50))
          element.owner = owners[pick(std::size(owners))];
        else
          element.criticality = chance(20) ? std::nullopt : std::optional(static_cast<Criticality>(pick(5)));
        revision.note(element_change(element.id));
        return "element changed";
      }
      case 4:
        revision.note(records_change({}, {add_relationship()}));
        return "relationship added";
      case 5:
        if (model.relationships.empty()) return "nothing";
        revision.note(
            delete_relationship(document, model.relationships[pick(model.relationships.size())].id));
        return "relationship deleted";
      case 6: {
        if (model.relationships.empty()) return "nothing";
        Relationship& relationship = model.relationships[pick(model.relationships.size())];
        (chance(50) ? relationship.source : relationship.target) = some_end();
        revision.note(records_change({}, {relationship.id}));
        return "relationship moved to another end";
      }
      case 7: {
        if (model.relationships.empty()) return "nothing";
        Relationship& relationship = model.relationships[pick(model.relationships.size())];
        relationship.kind = some_kind();
        revision.note(records_change({}, {relationship.id}));
        return "relationship of another kind";
      }
      case 8: {
        if (document.diagrams.empty() || model.elements.empty()) return "nothing";
        Diagram& view = document.diagrams[pick(document.diagrams.size())];
        append_node(view, Node{model.elements[pick(model.elements.size())].id, {{0, 0}, {120, 60}}});
        // About one time in five the note leaves out which view changed, so that followers must
        // handle the unspecific form too.
        revision.note(chance(80) ? layout_change(view.id) : layout_change());
        return "node added";
      }
      case 9: {
        if (document.diagrams.empty()) return "nothing";
        Diagram& view = document.diagrams[pick(document.diagrams.size())];
        if (view.nodes.empty()) return "nothing";
        view.nodes.erase(view.nodes.begin() + static_cast<std::ptrdiff_t>(pick(view.nodes.size())));
        revision.note(layout_change(view.id));
        return "node taken out";
      }
      case 10:
        // With no views left it can only add one.
        if (chance(50) || document.diagrams.empty()) {
          add_view();
        } else {
          document.diagrams.erase(document.diagrams.begin() +
                                  static_cast<std::ptrdiff_t>(pick(document.diagrams.size())));
        }
        revision.note(views_change());
        return "view added or removed";
      case 11:
        for (int i = 0; i < 3; ++i) {
          add_relationship();
          // The 8 is the number of entries in owners and has to change along with that array.
          if (!model.elements.empty()) model.elements[pick(model.elements.size())].owner = owners[pick(8)];
        }
        revision.note(whole_document_change());
        return "whole change";
      case 12:
        // The document itself stays as it is, so nothing is noted. At most four states are kept
        // and the oldest goes first.
        earlier.push_back(document);
        if (earlier.size() > 4) earlier.erase(earlier.begin());
        return "state kept";
      default: {
        if (earlier.empty()) return "nothing";
        // A copy, so that the same state can be returned to again.
        Document back = earlier[pick(earlier.size())];
        // Must be computed before the document is overwritten, since it compares the two states.
        DocumentChange change = difference(document, back);
        document = std::move(back);
        revision.note(std::move(change));
        return "returned to an earlier state";
      }
    }
  }

 private:
  std::vector<Document> earlier;

  RelationshipType some_kind() {
    static constexpr RelationshipKind kinds[] = {
        RelationshipKind::Serving,       RelationshipKind::Realization, RelationshipKind::Assignment,
        RelationshipKind::Composition,   RelationshipKind::Aggregation, RelationshipKind::Association,
        RelationshipKind::Triggering,    RelationshipKind::Flow,        RelationshipKind::Influence,
        RelationshipKind::Specialization};
    if (chance(15)) return RelationshipType::access_of(chance(50) ? AccessKind::Read : AccessKind::Write);
    return RelationshipType::of(kinds[pick(std::size(kinds))]);
  }

  Id add_element() {
    Model& model = document.model;
    // Qualified, because the member of the same name hides the free function here.
    const Id id = vel::add_element(model, ElementType::Process, "p" + std::to_string(model.elements.size()));
    Element& element = *find_element_mut(model, id);
    element.owner = owners[pick(std::size(owners))];
    if (chance(60)) element.criticality = static_cast<Criticality>(pick(5));
    return id;
  }

  // Relationships also join a relationship, an element to itself or an end of no record.
  Id add_relationship() {
    // Appends the record directly instead of going through the checked operation, so combinations
    // the relationship table refuses occur as well.
    Model& model = document.model;
    Relationship relationship;
    relationship.id = new_id();
    relationship.kind = some_kind();
    relationship.source = some_end();
    relationship.target = chance(5) ? relationship.source : some_end();
    // Runs before the new record is appended, so a relationship can point at an earlier one but
    // not at itself.
    if (chance(5) && !model.relationships.empty())
      relationship.target = model.relationships[pick(model.relationships.size())].id;
    model.relationships.push_back(relationship);
    return relationship.id;
  }

  void add_view() {
    Diagram view = new_diagram("v" + std::to_string(document.diagrams.size()));
    const auto& elements = document.model.elements;
    // The same element may be picked more than once; without elements the view stays empty.
    for (int i = 0; i < 6 && !elements.empty(); ++i)
      append_node(view, Node{elements[pick(elements.size())].id, {{0, 0}, {120, 60}}});
    document.diagrams.push_back(std::move(view));
  }

  // What an undo lists: every element and relationship whose record differs, and the views whose nodes do.
  static DocumentChange difference(const Document& now, const Document& then) {
    DocumentChange change = records_change({}, {});
    // Indexes a by id and strikes off each record of b. A record that is new or unequal is listed
    // at once, and what remains in the index exists only in a. With a = {1, 2} and b = {2 changed,
    // 3} it lists 2 and 3, then 1.
    const auto differing = [](const auto& a, const auto& b, std::vector<Id>& listed) {
      std::unordered_map<Id, const std::decay_t<decltype(a[0])>*, IdHash> by_id;
      for (const auto& record : a) by_id.emplace(record.id, &record);
      for (const auto& record : b) {
        const auto found = by_id.find(record.id);
        if (found == by_id.end() || !(*found->second == record)) listed.push_back(record.id);
        if (found != by_id.end()) by_id.erase(found);
      }
      for (const auto& [id, record] : by_id) listed.push_back(id);
    };
    differing(now.model.elements, then.model.elements, change.elements);
    differing(now.model.relationships, then.model.relationships, change.relationships);
    const auto view_ids = [](const Document& d) {
      std::vector<Id> ids;
      for (const Diagram& view : d.diagrams) ids.push_back(view.id);
      return ids;
    };
    // Compares the ids in sequence, so views in another order count as a change too.
    change.views = view_ids(now) != view_ids(then);
    for (const Diagram& view : then.diagrams) {
      const Diagram* before = find_diagram(now, view.id);
      // A view that exists only in the later state is listed like one whose nodes differ. One that
      // exists only in the current state is not visited here; the views flag above reports it.
      if (!before || before->nodes != view.nodes) {
        change.layout = true;
        change.layout_views.push_back(view.id);
      }
    }
    return change;
  }
};

}  // namespace vel::random_document_edits
