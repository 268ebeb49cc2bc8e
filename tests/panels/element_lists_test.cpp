/*
 * Compares lists that are kept up to date through a series of changes with lists gathered from
 * nothing. The model is changed first, the change is then noted in the revision, and only then are
 * the kept lists refreshed; that order lets them learn what to renew. The search hits are also
 * checked against a plain scan of the model, so an error shared by the kept and the fresh lists
 * would still show. A separate test covers carrying rows through a position shift.
 */
#include "panels/element_lists.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "model/document_revision.hpp"

namespace vel {
namespace {

using enum ElementType;

struct ElementListsFollow : testing::Test {
  Model model = new_model("m", {}, {});
  DocumentRevision revision;
  ElementLists lists;

  Id put(ElementType kind, std::string name, std::string documentation = "") {
    const Id id = add_element(model, kind, std::move(name));
    find_element_mut(model, id)->documentation = std::move(documentation);
    return id;
  }
  // Names repeat every 9 elements and kinds every 6, and a number is added unless i is a multiple
  // of 4. Elements 0 and 36 are therefore both a BusinessActor named "Klant", so equal names
  // within one group must also come out in the same order each time.
  void fill() {
    const char* names[] = {"Klant", "klant", "Aanvraag", "Zaak", "Élan", "éclair", "Order", "KLANT", "Beta"};
    const ElementType kinds[] = {BusinessActor, Process, ApplicationComponent, Goal, Node, DataObject};
    for (int i = 0; i < 60; ++i)
      put(kinds[i % 6], std::string(names[i % 9]) + (i % 4 == 0 ? "" : " " + std::to_string(i % 7)),
          i % 5 == 0 ? "voor de klant" : "");
  }
  // The kept lists must equal lists worked out afresh from the model as it is.
  void expect_fresh(Notation notation, const SearchState* search, const std::string& step) {
    lists.refresh(model, revision, notation, search);
    // A new ElementLists has kept nothing and gets an empty revision, so it can work only from the
    // model.
    ElementLists fresh;
    fresh.refresh(model, DocumentRevision(), notation, search);
    // The counts, and the first rows asked for before the rest.
    for (std::size_t group = 0; group < repository_group_count; ++group) {
      const auto layer = static_cast<Layer>(group);
      const std::span<const std::uint32_t> rows = fresh.repository_groups().rows[group];
      EXPECT_EQ(lists.repository_row_count(layer), rows.size()) << step;
      EXPECT_TRUE(std::ranges::equal(lists.repository_rows(layer, 2),
                                     rows.first(std::min<std::size_t>(2, rows.size()))))
          << step;
    }
    EXPECT_EQ(lists.repository_groups(), fresh.repository_groups()) << step;
    EXPECT_EQ(lists.model_hits(), fresh.model_hits()) << step;
    // Stays empty for a null or inactive search, so the kept hits must then be empty too.
    std::vector<Id> matching;
    if (search && search_is_active(*search))
      for (const Element& element : model.elements)
        if (element_matches_search(*search, element)) matching.push_back(element.id);
    EXPECT_EQ(lists.model_hits(), matching) << step;
  }
};

// Rows carried through a shift keep their order and lose exactly the changed ones, whether few changed
// without any moving (found one by one) or many (carried row by row).
TEST(PositionShift, CarriesRowsTheSameWhicheverWayItLooks) {
  std::vector<std::uint32_t> rows(100);
  // 37 and 100 share no factor, so the rows are the numbers 0 to 99, each once, in mixed order: 0,
  // 37, 74, 11 and so on, ending with 63.
  for (std::uint32_t i = 0; i < rows.size(); ++i) rows[i] = (i * 37) % 100;
  // Each list ascends, as the binary search below needs. 0 is the first row and 63 the last, so
  // both ends are covered, and 200 is no row at all, which must leave all 100 in place.
  const std::vector<std::vector<std::uint32_t>> changes = {
      {}, {0}, {99}, {63}, {5, 17}, {1, 2, 3, 98}, {10, 20, 30, 40, 50}, {200}};
  for (const auto& changed : changes) {
    PositionShift shift{.any = true, .changed = changed};
    std::vector<std::uint32_t> carried = rows;
    shift.carry_all(carried);
    std::vector<std::uint32_t> expected;
    for (const std::uint32_t row : rows)
      if (!std::ranges::binary_search(changed, row)) expected.push_back(row);
    EXPECT_EQ(carried, expected) << changed.size() << " changed";
  }
}

TEST_F(ElementListsFollow, ListedChangesLeaveWhatAFreshGatheringGives) {
  fill();
  const SearchState search{.query = "klant"};
  const std::vector<Element> before_deletion = model.elements;
  // Enough texts replaced for the kept ones to be gathered together again.
  const auto rename_all = [](Model& m) {
    std::vector<Id> all;
    for (Element& e : m.elements) {
      e.name = "Nieuw " + e.name;
      all.push_back(e.id);
    }
    return DocumentChange{.elements = all};
  };
  struct Step {
    const char* name;
    std::function<DocumentChange(Model&)> change;
  };
  const std::vector<Step> steps = {
      {"a name moves its row",
       [](Model& m) {
         m.elements[3].name = "Aaa eerst";
         return element_change(m.elements[3].id);
       }},
      {"a name becomes equal to others",
       [](Model& m) {
         m.elements[10].name = "klant";
         return element_change(m.elements[10].id);
       }},
      {"a kind moves the row to another layer",
       [](Model& m) {
         m.elements[0].kind = Goal;
         return element_change(m.elements[0].id);
       }},
      {"a documentation makes a hit",
       [](Model& m) {
         m.elements[3].documentation = "KLANTEN";
         return element_change(m.elements[3].id);
       }},
      {"elements removed",
       [](Model& m) {
         std::vector<Id> gone = {m.elements[2].id, m.elements[17].id, m.elements[59].id};
         std::erase_if(m.elements,
                       [&](const Element& e) { return std::ranges::find(gone, e.id) != gone.end(); });
         return records_change(gone, {});
       }},
      {"the removal undone",
       [&](Model& m) {
         std::vector<Id> back = {before_deletion[2].id, before_deletion[17].id, before_deletion[59].id};
         m.elements = before_deletion;  // a restore replaces the records
         // The copy predates the first four steps, so their edits are made again; otherwise
         // records would differ that the change, with its three ids, does not list.
         m.elements[3].name = "Aaa eerst";
         m.elements[10].name = "klant";
         m.elements[0].kind = Goal;
         m.elements[3].documentation = "KLANTEN";
         return records_change(back, {});
       }},
      {"elements added and one changed",
       [](Model& m) {
         const Id a = add_element(m, Process, "Klantreis");
         const Id b = add_element(m, Process, "aanvraag");
         m.elements[5].name = "Zz";
         return records_change({a, b, m.elements[5].id}, {});
       }},
      {"every name changed", rename_all},
      {"every name changed again", rename_all},
      {"only a relationship", [](Model&) { return records_change({}, {new_id()}); }},
      {"a whole change that lists nothing",
       [](Model& m) {
         // The change carries no ids, so the lists must discover the swap, the new name, the new
         // kind and the removal from the model itself.
         std::swap(m.elements[1], m.elements[2]);
         m.elements[4].name = "Omgedoopt";
         m.elements[6].kind = Goal;
         m.elements.erase(m.elements.begin() + 8);
         return whole_document_change();
       }},
      {"the whole document",
       [](Model& m) {
         m.elements.erase(m.elements.begin());
         return whole_document_change();
       }},
  };
  expect_fresh(Notation::ArchiMate, &search, "first");
  for (std::size_t i = 0; i < steps.size(); ++i) {
    revision.note(steps[i].change(model));
    // Alternately with the search filtering, without it, and in a notation that lists fewer kinds.
    const Notation notation = i % 3 == 2 ? Notation::Bpmn : Notation::ArchiMate;
    // Counting from 0, step 3 adds the documentation hit while no search runs. Step 4 turns the
    // search on again, and the hit must be found then.
    expect_fresh(notation, i % 2 == 0 ? &search : nullptr, steps[i].name);
  }
}

TEST_F(ElementListsFollow, TypingNarrowsAndGoesBackToEarlierQueries) {
  fill();
  SearchState search;
  // The same lists live through the whole sequence, so a result kept for one query must not be
  // handed out for the same query under another filter, as in the "klant" rows that switch between
  // layer and type.
  const std::vector<std::pair<std::string, SearchTypeFilter>> typed = {
      {"k", {}},
      {"kl", {}},
      {"kla", {}},
      {"klant", {}},
      {"klant 3", {}},
      {"klant", {}},
      {"klant", SearchTypeFilter::one_layer(Layer::Business)},
      {"klant", SearchTypeFilter::one_type(Process)},
      {"klant", SearchTypeFilter::one_layer(Layer::Business)},
      {"kl", {}},
      {"", {}},
      {"  ", SearchTypeFilter::one_type(Goal)},
      {"zaak klant", {}},
      {"ÉL", {}},
  };
  for (const auto& [query, filter] : typed) {
    search.query = query;
    search.type_filter = filter;
    expect_fresh(Notation::ArchiMate, &search, "typed \"" + query + "\"");
  }

  // Letter by letter past the letters kept after the shorter word, in a text where the word first stands
  // later than the shorter one.
  put(Process, "Kaas en klantportaalbeheer");
  revision.note(records_change({model.elements.back().id}, {}));
  const std::string word = "klantportaalbeheer";
  // In "Kaas en klantportaalbeheer" the query "k" is first found at offset 0 but "kl" only at 8,
  // so the place found for a shorter query is not good enough for a longer one.
  for (std::size_t length = 1; length <= word.size(); ++length) {
    search = SearchState{.query = word.substr(0, length)};
    expect_fresh(Notation::ArchiMate, &search, "typed \"" + search.query + "\"");
  }

  // A change between two keys: an earlier query's result no longer holds.
  search = SearchState{.query = "kla"};
  expect_fresh(Notation::ArchiMate, &search, "kla");
  search.query = "klaz";
  expect_fresh(Notation::ArchiMate, &search, "klaz");
  // This was "Zaak 3" without documentation, no hit for "kla". It now is one, yet still not for
  // "klaz", so only the return to "kla" shows whether the older result was dropped.
  model.elements[3].name = "Klaproos";
  revision.note(element_change(model.elements[3].id));
  expect_fresh(Notation::ArchiMate, &search, "klaz after a rename");
  search.query = "kla";
  expect_fresh(Notation::ArchiMate, &search, "back to kla after a rename");

  lists.refresh(model, revision, Notation::ArchiMate, nullptr);
  EXPECT_TRUE(lists.model_hits().empty()) << "a closed search has no hits";
}

}  // namespace
}  // namespace vel
