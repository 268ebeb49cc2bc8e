/*
 * Runs the guard over a table of single changes, some noted in full and some too narrowly. A row's
 * function edits a freshly built application and returns the change to note. The guard is built
 * before the edit, so it keeps the document as it was; noting the change moves the revision, which
 * leads check() to compare the two documents record by record. A row gives a fragment of the
 * expected failure message, or null when the guard has to stay silent.
 */
#include "app/noted_change_guard.hpp"

#include <gtest/gtest-spi.h>

#include <functional>

#include "app/create_app.hpp"
#include "model/operations/relationship_operations.hpp"

namespace vel::noted_change_guard_test {
namespace {

// A document of two elements joined by a relationship, both drawn in the first view, beside a second view.
struct GuardedApp {
  AppState state = create_app(nullptr, {});
  Id actor, role, link;

  GuardedApp() {
    Model& model = state.document.model;
    actor = add_element(model, ElementType::BusinessActor, "Klant");
    role = add_element(model, ElementType::Role, "Balie");
    link = *add_relationship(model, RelationshipType::of(RelationshipKind::Assignment), actor, role);
    append_node(state.document.diagrams[0], Node{actor, {{0, 0}, {120, 60}}});
    append_node(state.document.diagrams[0], Node{role, {{200, 0}, {320, 60}}});
    state.document.diagrams.push_back(new_diagram("Tweede"));
    // The setup edits the document directly and notes it all as one whole change; a guard built
    // afterwards starts from this state.
    note_document_change(state, whole_document_change());
  }
  Element& element(const Id& id) { return *find_element_mut(state.document.model, id); }
  Diagram& view(std::size_t i) { return state.document.diagrams[i]; }
};

// Each case changes the document, notes a change and lets the guard check the frame: a change that lists
// less than the records it changed, or promises less of them than they need, fails with the message named.
TEST(NotedChangeGuard, FailsAChangeThatListsTooLittle) {
  struct Case {
    const char* name;
    std::function<DocumentChange(GuardedApp&)> change;
    const char* failure;  // none when the change is noted in full
  };
  const std::vector<Case> cases = {
      {"an element renamed and listed",
       [](GuardedApp& a) {
         a.element(a.actor).name = "Burger";
         return element_change(a.actor);
       },
       nullptr},
      {"an element renamed, another listed",
       [](GuardedApp& a) {
         a.element(a.actor).name = "Burger";
         // Listing the role, which did not change, is no failure in itself; the actor missing from
         // the list is.
         return element_change(a.role);
       },
       "changed element \"Burger\""},
      {"an element renamed in a whole change",
       [](GuardedApp& a) {
         a.element(a.actor).name = "Burger";
         return whole_document_change();
       },
       nullptr},
      {"an element of another kind without `model`",
       [](GuardedApp& a) {
         // The element is listed, but its kind differs from the kept one, and the guard wants
         // `model` for that just as for an element added or removed.
         a.element(a.role).kind = ElementType::BusinessActor;
         return element_change(a.role);
       },
       "needs `model`"},
      {"an element added and listed as a record",
       [](GuardedApp& a) {
         return records_change({add_element(a.state.document.model, ElementType::Role, "n")}, {});
       },
       nullptr},
      {"an element added without `model`",
       [](GuardedApp& a) {
         return element_change(add_element(a.state.document.model, ElementType::Role, "n"));
       },
       "added element \"n\""},
      {"elements swapped, listed without `model`",
       [](GuardedApp& a) {
         // Matched by id, both elements still equal their kept records, so only the comparison of
         // the order, actor and role against role and actor, notices the swap.
         std::swap(a.state.document.model.elements[0], a.state.document.model.elements[1]);
         return DocumentChange{.elements = {a.actor, a.role}};
       },
       "another order"},
      {"a relationship removed, nothing listed",
       [](GuardedApp& a) {
         delete_relationship(a.state.document, a.link);
         return records_change({}, {});
       },
       "removed relationship"},
      {"a relationship renamed and listed",
       [](GuardedApp& a) {
         find_relationship_mut(a.state.document.model, a.link)->name = "bemant";
         return relationship_change(a.link);
       },
       nullptr},
      {"a relationship given another end without `model`",
       [](GuardedApp& a) {
         // A new target counts as a change of ends, which needs `model` even though the
         // relationship itself is listed.
         find_relationship_mut(a.state.document.model, a.link)->target = a.actor;
         return relationship_change(a.link);
       },
       "changed relationship"},
      {"a node moved, its view listed",
       [](GuardedApp& a) {
         a.view(0).nodes[0].rect.min.x += 20;
         return layout_change(a.view(0).id);
       },
       nullptr},
      {"a node moved, any view",
       [](GuardedApp& a) {
         a.view(0).nodes[0].rect.min.x += 20;
         // Without a view the list of views stays empty, which the guard reads as "any view may
         // have changed".
         return layout_change();
       },
       nullptr},
      {"a node moved, another view listed",
       [](GuardedApp& a) {
         a.view(0).nodes[0].rect.min.x += 20;
         return layout_change(a.view(1).id);
       },
       "without being listed"},
      {"a node moved without `layout`",
       [](GuardedApp& a) {
         a.view(0).nodes[0].rect.min.x += 20;
         return element_change(a.actor);
       },
       "without `layout`"},
      {"a view renamed without `views`",
       [](GuardedApp& a) {
         a.view(1).name = "Derde";
         return layout_change(a.view(1).id);
       },
       "without `views`"},
      {"the model renamed without `model`",
       [](GuardedApp& a) {
         a.state.document.model.name = "Plan";
         return element_change(a.actor);
       },
       "the model's name needs `model`"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuardedApp app;
    test::NotedChangeGuard guard(app.state);
    note_document_change(app.state, c.change(app));
    // The macro passes only on exactly one non-fatal failure containing the fragment. The guard
    // gathers everything it misses into one message, so a row that misses two things still gives
    // one failure.
    if (c.failure)
      EXPECT_NONFATAL_FAILURE(guard.check(app.state), c.failure);
    else
      guard.check(app.state);
  }
}

}  // namespace
}  // namespace vel::noted_change_guard_test
