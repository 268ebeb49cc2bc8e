/*
 * Checks that lowered texts and sort keys, carried along while a model changes, equal those made
 * from the model in one go. One test drives a long series of random edits, noted either with the
 * touched ids or as a whole change, and compares after each step. The other two call rebuild and
 * then follow directly and look at the returned shift: which positions were renewed, whether
 * others moved, and whether everything was made anew. An edit has to be noted in the revision
 * before the next comparison, since that is how the lists hear of it.
 */
#include "panels/element_texts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "model/document_revision.hpp"
#include "panels/element_lists.hpp"

namespace vel::element_texts_test {

using enum ElementType;

// Names and documentation that lower-case in every way: plain, accented in either case, Greek with the
// capital sigma that lower-cases by its neighbours, Cyrillic, and pairs that differ only in case.
const std::vector<std::string> names = {
    "Klant", "klant",  "KLANT",       "Élan",   "élan",     "ÉLAN",  "Cliëntregistratie",
    "ΣΟΦΙΑ", "σοφια",  "Σοφίας",      "Клиент", "клиент",   "Ärger", "ärger",
    "",      "Zaak 7", "\u212aelvin", "kelvin", "İstanbul", "Beta"};
const std::vector<std::string> documentation = {"",  "voor de klant", "Voor de Klant",      "É",
                                                "é", "ΣΟΦΙΑ σοφία",   "Клиентский\nпортал", "regel\n\nregel"};
const std::vector<ElementType> kinds = {BusinessActor, Process, ApplicationComponent, Goal, Node, DataObject};

struct Fixture {
  // The seed is fixed and std::mt19937 gives the same numbers on every platform, so a failing step
  // number leads to the same kind of edit on the next run. An extra draw anywhere changes all
  // later steps.
  std::mt19937 random{47};
  Model model = new_model("m", {}, {});
  DocumentRevision revision;
  ElementLists lists;

  template <class T>
  const T& pick(const std::vector<T>& from) {
    return from[random() % from.size()];
  }
  Element fresh_element() {
    Element e{new_id(), pick(kinds), pick(names)};
    e.documentation = pick(documentation);
    return e;
  }
  // Needs a model with elements, since it divides by their number. edit() sees to that: it removes
  // at most 9, and only from 20 elements up, so at least 11 stay.
  std::size_t any_position() { return random() % model.elements.size(); }

  // The kept texts and lists must equal those worked out afresh from the model as it is.
  void expect_fresh(const std::string& step) {
    const SearchState search{.query = "klant"};
    lists.refresh(model, revision, Notation::ArchiMate, &search);
    ElementLists fresh;
    fresh.refresh(model, DocumentRevision(), Notation::ArchiMate, &search);
    const ElementTexts& kept = lists.texts();
    // ASSERT leaves only this function, so the caller has to look for a fatal failure itself. The
    // sizes come first because the loop indexes the model by the kept size.
    ASSERT_EQ(kept.size(), model.elements.size()) << step;
    for (std::uint32_t p = 0; p < kept.size(); ++p) {
      ASSERT_EQ(kept.text(p), fresh.texts().text(p)) << step << " at " << p;
      ASSERT_EQ(kept.sort_key(p), fresh.texts().sort_key(p)) << step << " at " << p;
      ASSERT_EQ(kept.kind(p), model.elements[p].kind) << step << " at " << p;
      ASSERT_EQ(kept.id(p), model.elements[p].id) << step << " at " << p;
    }
    ASSERT_EQ(lists.repository_groups(), fresh.repository_groups()) << step;
    ASSERT_EQ(lists.model_hits(), fresh.model_hits()) << step;
  }

  // A change of one element's own fields; answers what changed.
  std::string change_fields(Element& e, unsigned which) {
    switch (which) {
      case 0:
        e.name = pick(names);
        return "renamed";
      case 1:
        e.kind = pick(kinds);
        return "kind changed";
      case 2:
        e.documentation = pick(documentation);
        return "documented";
      default:
        // Only the case of the name and the documentation: the lowered texts read the same.
        e.name = e.name == "Élan" ? "élan" : "Élan";
        e.documentation = e.documentation == "É" ? "é" : "É";
        return "case changed";
    }
  }

  // One random edit of the model, noted listed or whole; answers what it did.
  std::string edit() {
    std::vector<Id> touched;
    std::string what;
    const unsigned which = random() % 8;
    if (which < 4) {
      Element& e = model.elements[any_position()];
      what = change_fields(e, which);
      touched.push_back(e.id);
    } else if (which == 4) {
      // The position may equal the size, which appends. The new elements all go in at the same
      // place, each pushing the previous one back, so the element found there afterwards is the
      // newest and its id is the one to note.
      const std::size_t at = random() % (model.elements.size() + 1);
      for (std::size_t k = 1 + random() % 8; k > 0; --k) {
        model.elements.insert(model.elements.begin() + static_cast<std::ptrdiff_t>(at), fresh_element());
        touched.push_back(model.elements[at].id);
      }
      what = "added";
    } else if (which == 5 && model.elements.size() >= 20) {
      const auto at = model.elements.begin() + static_cast<std::ptrdiff_t>(any_position());
      const auto end = at + std::min<std::ptrdiff_t>(model.elements.end() - at, 1 + random() % 9);
      // The ids have to be taken before the erase, which destroys these records.
      for (auto e = at; e != end; ++e) touched.push_back(e->id);
      model.elements.erase(at, end);
      what = "removed";
    } else if (which == 6) {
      const std::size_t from = any_position(), to = any_position();
      Element moved = model.elements[from];
      model.elements.erase(model.elements.begin() + static_cast<std::ptrdiff_t>(from));
      // The target was drawn from the size before the erase, so it is at most the present size,
      // and inserting at the end is allowed.
      model.elements.insert(model.elements.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
      revision.note(whole_document_change());
      return "moved, whole";
    } else if (which == 7) {
      // The same texts under new ids, as a document of the same model made anew.
      for (Element& e : model.elements)
        if (random() % 2) e.id = new_id();
      revision.note(whole_document_change());
      return "new ids, whole";
    } else {
      // Reached when a removal is drawn with fewer than 20 elements. No change is noted, so the
      // next comparison refreshes without one.
      return "nothing";
    }
    // Noted whole, the edit hands over no ids and the texts have to find the difference
    // themselves; noted listed, touched must name every element that was edited, added or removed.
    if (random() % 2) {
      revision.note(whole_document_change());
      return what + ", whole";
    }
    revision.note(records_change(touched, {}));
    return what + ", listed";
  }
};

TEST(ElementTexts, FollowRandomEditsAsAFreshGatheringGivesThem) {
  Fixture f;
  for (int i = 0; i < 60; ++i) f.model.elements.push_back(f.fresh_element());
  f.expect_fresh("first");
  for (int step = 0; step < 400; ++step) {
    const std::string what = f.edit();
    f.expect_fresh(std::to_string(step) + ": " + what);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// A whole change lower-cases only what no longer reads the same, and keeps every other position; a change
// of a name's case alone counts as a change, since the lists order such names by the names themselves.
TEST(ElementTexts, WholeChangeRenewsOnlyWhatReadsDifferently) {
  struct Case {
    const char* name;
    void (*change)(std::vector<Element>&);
    std::vector<std::uint32_t> changed;
    bool moved;  // former positions carried to others
  };
  // Changed positions are those after the change. An element put in at 10 is itself the changed
  // one, while those behind it only move; two added at the end give 100 and 101 and move nothing.
  const Case cases[] = {
      {"nothing", [](std::vector<Element>&) {}, {}, false},
      {"one renamed", [](std::vector<Element>& e) { e[7].name = "Anders"; }, {7}, false},
      {"the same name again", [](std::vector<Element>& e) { e[7].name = std::string(e[7].name); }, {}, false},
      {"a name's case", [](std::vector<Element>& e) { e[3].name = "élan"; }, {3}, false},
      {"the documentation's case", [](std::vector<Element>& e) { e[4].documentation = "é"; }, {}, false},
      {"a kind", [](std::vector<Element>& e) { e[5].kind = Goal; }, {5}, false},
      {"new ids",
       [](std::vector<Element>& e) {
         // New ids on all 100 elements leave the list of changed positions empty, since the texts
         // read the same.
         for (Element& x : e) x.id = new_id();
       },
       {},
       false},
      {"one removed", [](std::vector<Element>& e) { e.erase(e.begin() + 10); }, {}, true},
      {"twenty removed", [](std::vector<Element>& e) { e.erase(e.begin() + 10, e.begin() + 30); }, {}, true},
      {"two added at the end",
       [](std::vector<Element>& e) {
         e.push_back(Element{new_id(), Goal, "Nieuw"});
         e.push_back(Element{new_id(), ElementType::Node, "Élan"});
       },
       {100, 101},
       false},
      {"one added in the middle",
       [](std::vector<Element>& e) {
         e.insert(e.begin() + 10, Element{new_id(), Goal, "Nieuw"});
       },
       {10},
       true},
  };
  for (const Case& c : cases) {
    Model model = new_model("m", {}, {});
    for (int i = 0; i < 100; ++i) {
      // The number keeps the names distinct even when lower-cased, so an element can be told from
      // the others by how it reads.
      Element e{new_id(), kinds[i % kinds.size()], names[i % names.size()] + " " + std::to_string(i)};
      e.documentation = documentation[i % documentation.size()];
      model.elements.push_back(std::move(e));
    }
    // Accented capitals in known places: lower-casing gives one text for both forms, and only the
    // change in the name is expected to count.
    model.elements[3].name = "Élan";
    model.elements[4].documentation = "É";
    ElementTexts texts;
    texts.rebuild(model.elements);
    c.change(model.elements);
    const PositionShift shift = texts.follow(model, ChangesSince{.model = true, .whole = true});
    // A shift is reported even for the case that changes nothing, and nothing is rebuilt even with
    // 20 of the 100 elements gone.
    EXPECT_TRUE(shift.any) << c.name;
    EXPECT_FALSE(shift.rebuilt) << c.name;
    EXPECT_EQ(shift.changed, c.changed) << c.name;
    EXPECT_EQ(!shift.moved.empty(), c.moved) << c.name;
    ElementTexts fresh;
    fresh.rebuild(model.elements);
    for (std::uint32_t p = 0; p < fresh.size(); ++p) EXPECT_EQ(texts.text(p), fresh.text(p)) << c.name << p;
  }
}

TEST(ElementTexts, AnotherDocumentIsLowerCasedAnew) {
  Model model = new_model("m", {}, {});
  for (int i = 0; i < 100; ++i) add_element(model, Process, "Proces " + std::to_string(i));
  ElementTexts texts;
  texts.rebuild(model.elements);
  // The right side is built in full before the assignment, so e.name still is the old name there.
  // All 100 texts now read differently, and a rebuild is expected instead of a shift: the key of
  // element 5 goes from "proces 5" to "doel proces 5".
  for (Element& e : model.elements) e = Element{new_id(), Goal, "Doel " + e.name};
  const PositionShift shift = texts.follow(model, ChangesSince{.model = true, .whole = true});
  EXPECT_TRUE(shift.rebuilt);
  EXPECT_EQ(texts.sort_key(5), "doel proces 5");
}

}  // namespace vel::element_texts_test
