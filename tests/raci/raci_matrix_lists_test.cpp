/*
 * Checks how the rows of a RACI matrix are filtered and how its lists and cells are cached between
 * refreshes. Both tests start from the same small model, in which one cell is filled by an
 * unlettered Assignment, one by a lettered Association, and one Association fills nothing. The
 * filter works on a RaciCellIndex built beforehand, while the cache builds its own cells and
 * decides from the model and a revision number whether to do so again.
 */
#include "raci/raci_matrix_lists.hpp"

#include <gtest/gtest.h>

#include "model/operations/relationship_operations.hpp"
#include "model/view_builder.hpp"

namespace vel {
namespace {

// The members are initialised in the order they are declared, so model has to stay first: the ids
// after it come from adding elements to it.
struct ListsDoc {
  Model model;
  Id actor = add_element(model, ElementType::BusinessActor, "Klant");
  Id role = add_element(model, ElementType::Role, "Beheerder");
  Id order = add_element(model, ElementType::Process, "Order Bestellen");
  Id pay = add_element(model, ElementType::Function, "betalen");
  Id ship = add_element(model, ElementType::Process, "Verzenden");
  Id archive = add_element(model, ElementType::Process, "Archiveren");
  ListsDoc() {
    test::put_relationship(model, RelationshipKind::Assignment, actor, order);  // no letter: counts as R
    test::put_relationship(model, RelationshipKind::Association, role, pay);
    // back() is the Association put in just above, so this line has to stay between the two calls.
    model.relationships.back().raci = RaciLetter::Consulted;
    test::put_relationship(model, RelationshipKind::Association, actor, ship);  // no letter: no cell
  }
};

TEST(FilterRaciMatrixRows, KeepsExistingActivitiesByNeedleAndFilledCells) {
  ListsDoc d;
  const RaciCellIndex cells(d.model);
  const std::vector<Id> all = {d.order, d.pay, new_id(), d.ship, d.archive};
  const std::vector<Id> both = {d.actor, d.role}, actors = {d.actor}, none;
  struct Case {
    const char* needle;
    bool only_filled;
    std::vector<Id> parties;
    std::vector<Id> kept;
  };
  // The needle and the filled-cell test both have to hold: "betalen" matches pay, but its only
  // letter belongs to role, so with just the actor shown nothing is kept.
  const Case cases[] = {
      {"", false, both, {d.order, d.pay, d.ship, d.archive}},  // the gone id is dropped
      {"bestel", false, both, {d.order}},                      // needle already lower-cased
      {"e", false, both, {d.order, d.pay, d.ship, d.archive}},
      {"", true, both, {d.order, d.pay}},  // an Association without a letter fills nothing
      {"", true, actors, {d.order}},       // only the shown parties count
      {"", true, none, {}},
      {"betalen", true, actors, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(filter_raci_matrix_rows(all, d.model, c.needle, c.only_filled, c.parties, cells), c.kept)
        << c.needle << " " << c.only_filled;
}

TEST(RaciMatrixCache, WorksTheCellsOutAgainOnlyWhenTheDocumentChanged) {
  ListsDoc d;
  RaciMatrixCache cache;
  cache.refresh(d.model, 1);
  EXPECT_EQ(cache.parties(), (std::vector<Id>{d.actor, d.role}));
  // Processes come before Functions and names are sorted within a kind, so "betalen" stands last
  // although it would come second by name alone.
  EXPECT_EQ(cache.activities(), (std::vector<Id>{d.archive, d.order, d.ship, d.pay}));
  EXPECT_TRUE(cache.cells().cell(d.actor, d.order)->unlettered_assignment);

  d.model.relationships.front().raci = RaciLetter::Accountable;  // changed in place
  cache.refresh(d.model, 1);
  // An edit in place leaves the number of relationships the same, so the cache can't notice it
  // without a new revision; whoever edits has to pass one.
  EXPECT_TRUE(cache.cells().cell(d.actor, d.order)->unlettered_assignment) << "same revision: kept";
  cache.refresh(d.model, 2);
  EXPECT_EQ(cache.cells().cell(d.actor, d.order)->letter, RaciLetter::Accountable);

  // A model with more relationships, or another model altogether, is never taken for the cached one.
  test::put_relationship(d.model, RelationshipKind::Assignment, d.actor, d.ship);
  // The revision is still 2, but there are now four relationships instead of three, and that is
  // enough to work the cells out again.
  cache.refresh(d.model, 2);
  EXPECT_TRUE(cache.cells().cell(d.actor, d.ship));
  Model other;
  cache.refresh(other, 2);
  EXPECT_TRUE(cache.parties().empty());
  EXPECT_FALSE(cache.cells().cell(d.actor, d.ship));
}

}  // namespace
}  // namespace vel
