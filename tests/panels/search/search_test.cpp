#include "panels/search/search.hpp"

#include <gtest/gtest.h>

#include "panels/search/search_results.hpp"

namespace vel {
namespace {

struct Search : ::testing::Test {
  Model model = new_model("m", {}, {});

  Id add(ElementType kind, const char* name, const char* documentation = "") {
    Id id = add_element_from_str(model, kind, name);
    find_element_mut(model, id)->documentation = documentation;
    return id;
  }
  const std::string& name(const Id& id) { return find_element(model, id)->name; }
  static SearchState query(std::string text, SearchTypeFilter filter = {}) {
    return SearchState{.query = std::move(text), .type_filter = filter};
  }
  static SearchState replace(std::string text, std::string by) {
    return SearchState{.query = std::move(text), .replacement = std::move(by)};
  }
};

TEST_F(Search, WordsAreFoundAnywhereInNameTypeAndDocumentation) {
  const Element klant{.kind = ElementType::BusinessActor, .name = "Klant"};
  const Element order{
      .kind = ElementType::BusinessObject, .name = "Order", .documentation = "Een ÉÉN\tregel"};
  const Element component{.kind = ElementType::ApplicationComponent, .name = "Order"};
  struct Case {
    SearchState search;
    const Element& element;
    bool hit;
  };
  const Case cases[] = {
      {query("actor  klant"), klant, true},    // actor in the type line, klant in the name
      {query("business actor"), klant, true},  // both words in the type line
      {query("businessactor"), klant, false},  // one word spans no blank
      {query("KLANT"), klant, true},
      {query("klant\u00a0actor"), klant, true},  // a no-break space parts words too
      {query("klantbusiness"), klant, false},    // a word never spans two lines
      {query("één"), order, true},               // Unicode lower-casing of text and query
      {query("regel een"), order, true},
      {query("   "), klant, true},  // no words: every element that passes the filter
      {query("order", SearchTypeFilter::one_layer(Layer::Business)), order, true},
      {query("order", SearchTypeFilter::one_layer(Layer::Business)), component, false},
      {query("", SearchTypeFilter::one_type(ElementType::BusinessActor)), klant, true},
      {query("", SearchTypeFilter::one_type(ElementType::BusinessActor)), order, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search.query + " / " + c.element.name);
    EXPECT_EQ(element_matches_search(c.search, c.element), c.hit);
  }
}

TEST_F(Search, ActiveWithAWordOrATypeFilter) {
  EXPECT_FALSE(search_is_active(query(" \t")));
  EXPECT_TRUE(search_is_active(query(" a")));
  EXPECT_TRUE(search_is_active(query("", SearchTypeFilter::one_layer(Layer::Motivation))));
  EXPECT_EQ(search_type_filter_label({}), "Alle typen");
  EXPECT_EQ(search_type_filter_label(SearchTypeFilter::one_layer(Layer::ImplementationMigration)),
            "Implementation & Migration");
  EXPECT_EQ(search_type_filter_label(SearchTypeFilter::one_type(ElementType::CourseOfAction)),
            "Course of Action");
}

TEST_F(Search, ReplacesCaseInsensitivelyLeftToRightWithoutOverlaps) {
  struct Case {
    const char* query;
    const char* by;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"klant", "Cliënt", "Klantportaal", "Cliëntportaal"},
      {"klant", "Cliënt", "KLANT-KLANT", "Cliënt-Cliënt"},
      {"aa", "b", "aaa", "ba"},
      {" order  ", "", "Orderbeheer", "beheer"},   // the trimmed query is the needle; empty replacement
      {"twee woorden", "x", "Twee Woorden", "x"},  // inner blanks belong to the needle
      {"één", "1", "ÉÉN of één", "1 of 1"},        // lower-cased stretch by stretch
      {"ß", "ss", "Straße", "Strasse"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Id id = add(ElementType::Process, c.before);
    EXPECT_EQ(replace_in_element_names(replace(c.query, c.by), model, std::vector<Id>{id}), 1u);
    EXPECT_EQ(name(id), c.after);
  }
}

TEST_F(Search, CountsChangedNamesAndLeavesOtherHitsAlone) {
  Id portaal = add(ElementType::ApplicationComponent, "Klantportaal");
  Id dubbel = add(ElementType::BusinessActor, "KLANT-KLANT");
  Id via_documentation = add(ElementType::Process, "Bestellen", "door de klant");
  Id geen_hit = add(ElementType::Process, "Leverancier");
  const std::vector<Id> all = {portaal, dubbel, via_documentation, geen_hit, new_id()};

  EXPECT_EQ(replace_in_element_names(replace("klant", "Cliënt"), model, all), 2u);
  EXPECT_EQ(name(portaal), "Cliëntportaal");
  EXPECT_EQ(name(dubbel), "Cliënt-Cliënt");
  EXPECT_EQ(name(via_documentation), "Bestellen");
  EXPECT_EQ(name(geen_hit), "Leverancier");

  // Without a replacement, with a blank query, or for elements that are no hit, nothing changes.
  EXPECT_EQ(replace_in_element_names(query("cliënt"), model, all), 0u);
  EXPECT_EQ(replace_in_element_names(replace("  ", "x"), model, all), 0u);
  SearchState only_actors = replace("cliënt", "K");
  only_actors.type_filter = SearchTypeFilter::one_type(ElementType::BusinessActor);
  EXPECT_EQ(replace_in_element_names(only_actors, model, all), 1u);
  EXPECT_EQ(name(portaal), "Cliëntportaal");
  EXPECT_EQ(name(dubbel), "K-K");
}

TEST_F(Search, ResultsFollowTheChangesTheRevisionNotes) {
  Id a = add(ElementType::Process, "Aanvraag");
  Id b = add(ElementType::Process, "Beoordeling", "aanvraag toetsen");
  Id c = add(ElementType::Process, "Besluit");
  const SearchState search = query("aanvraag");
  SearchResults results;
  DocumentRevision revision;
  results.refresh(search, model, revision);
  EXPECT_EQ(results.model_hits(), (std::vector<Id>{a, b}));

  // A change shows once the revision notes it; until then the results stay as they are.
  find_element_mut(model, a)->name = "Verzoek";
  results.refresh(search, model, revision);
  EXPECT_EQ(results.model_hits(), (std::vector<Id>{a, b}));
  revision.note(element_change(a));
  results.refresh(search, model, revision);
  EXPECT_EQ(results.model_hits(), (std::vector<Id>{b}));

  // Elements that come to match take their place in model order; those that no longer match leave.
  find_element_mut(model, c)->name = "Aanvraag besluit";
  find_element_mut(model, a)->name = "Aanvraag";
  find_element_mut(model, b)->documentation.clear();
  revision.note(DocumentChange{.elements = {c, a, b}});
  results.refresh(search, model, revision);
  EXPECT_EQ(results.model_hits(), (std::vector<Id>{a, c}));
  std::optional<std::vector<Id>> published;
  results.publish(published);
  EXPECT_EQ(published, (std::vector<Id>{a, c}));

  // An element added or removed is a change of the model: the results are worked out again.
  const Id d = add(ElementType::Process, "Aanvraag intrekken");
  revision.note(whole_document_change());
  results.refresh(search, model, revision);
  EXPECT_EQ(results.model_hits(), (std::vector<Id>{a, c, d}));

  // The lists apply the same rule, on the kept texts or on the spot.
  find_element_mut(model, a)->name = "Aanvraag";
  results.recompute(search, model.elements);
  const ElementSearch kept = results.element_search(search, model.elements);
  const Element outside{.kind = ElementType::Process, .name = "aanvraag"};
  EXPECT_TRUE(kept.matches(model.elements[0]));
  EXPECT_FALSE(kept.matches(model.elements[1]));
  EXPECT_TRUE(kept.matches(outside));
}

}  // namespace
}  // namespace vel
