/*
 * Checks the search behind the panel: which elements a query and type filter let through, how hits
 * in names are replaced, when one query's hits all lie within another's, and where a word starts
 * in a text. Matching, replacing and narrowing run on tables of small cases, so a new rule usually
 * needs just another row. The replacement tests put elements into the fixture's model, pass a list
 * of ids, then read the names back by id. The word finder is tested apart, on plain text without a
 * model.
 */
#include "panels/search/search.hpp"

#include <gtest/gtest.h>

namespace vel {
namespace {

// GoogleTest builds a new fixture for each test, so elements added in one test are absent from the
// next.
struct Search : ::testing::Test {
  Model model = new_model("m", {}, {});

  Id add(ElementType kind, const char* name, const char* documentation = "") {
    Id id = add_element_from_str(model, kind, name);
    find_element_mut(model, id)->documentation = documentation;
    return id;
  }
  // Reads the name from the model on every call, so a check after a replacement sees the new text.
  // The lookup is dereferenced unchecked: pass only ids that add() returned.
  const std::string& name(const Id& id) { return find_element(model, id)->name; }
  static SearchState query(std::string text, SearchTypeFilter filter = {}) {
    return SearchState{.query = std::move(text), .type_filter = filter};
  }
  // Unlike query(), this sets the replacement, even when it is empty: an empty text deletes the
  // hits, while a state from query() changes no name.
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
    // A reference, so the elements must be declared before the table and outlive it.
    const Element& element;
    bool hit;
  };
  // Every word must occur, but in any order and each on its own: "regel een" hits "Een
  // ÉÉN\tregel".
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
  // A query of blanks alone holds no word, so without a filter it does not count as a search.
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
  // In "aaa" the needle "aa" matches at 0 and the scan resumes at 2, where a single "a" is left,
  // giving "ba".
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
    // The result counts renamed elements, not replaced places: "KLANT-KLANT" changes twice and
    // still counts as 1. Earlier cases' elements stay in the model, but the list holds just this
    // id.
    EXPECT_EQ(replace_in_element_names(replace(c.query, c.by), model, std::vector<Id>{id}), 1u);
    EXPECT_EQ(name(id), c.after);
  }
}

TEST_F(Search, CountsChangedNamesAndLeavesOtherHitsAlone) {
  Id portaal = add(ElementType::ApplicationComponent, "Klantportaal");
  Id dubbel = add(ElementType::BusinessActor, "KLANT-KLANT");
  Id via_documentation = add(ElementType::Process, "Bestellen", "door de klant");
  Id geen_hit = add(ElementType::Process, "Leverancier");
  // The last id belongs to no element, so the replacement has to pass over it.
  const std::vector<Id> all = {portaal, dubbel, via_documentation, geen_hit, new_id()};

  EXPECT_EQ(replace_in_element_names(replace("klant", "Cliënt"), model, all), 2u);
  EXPECT_EQ(name(portaal), "Cliëntportaal");
  EXPECT_EQ(name(dubbel), "Cliënt-Cliënt");
  EXPECT_EQ(name(via_documentation), "Bestellen");
  EXPECT_EQ(name(geen_hit), "Leverancier");

  // Without a replacement, with a blank query, or for elements that are no hit, nothing changes.
  EXPECT_EQ(replace_in_element_names(query("cliënt"), model, all), 0u);
  // Blank text matches every element as a query, but trimmed it leaves no needle to replace.
  EXPECT_EQ(replace_in_element_names(replace("  ", "x"), model, all), 0u);
  SearchState only_actors = replace("cliënt", "K");
  // Both changed names now contain "Cliënt", but the component fails this filter, so the count is
  // 1.
  only_actors.type_filter = SearchTypeFilter::one_type(ElementType::BusinessActor);
  EXPECT_EQ(replace_in_element_names(only_actors, model, all), 1u);
  EXPECT_EQ(name(portaal), "Cliëntportaal");
  EXPECT_EQ(name(dubbel), "K-K");
}

TEST_F(Search, AQueryNarrowsAnotherWhenItsHitsAreAmongTheOthers) {
  using F = SearchTypeFilter;
  struct Case {
    const char* earlier;
    F earlier_filter;
    const char* later;
    F later_filter;
    bool narrows;
  };
  // "a b" to "ab" narrows because a text with "ab" contains both "a" and "b". Dropping a word or
  // widening the filter can add hits, so those rows expect false.
  const Case cases[] = {
      {"kla", {}, "klant", {}, true},
      {"klant", {}, "kla", {}, false},
      {"klant", {}, "klant portaal", {}, true},
      {"klant portaal", {}, "portaal", {}, false},
      {"a b", {}, "ab", {}, true},
      {"", F::one_layer(Layer::Business), "x", F::one_type(ElementType::BusinessActor), true},
      {"x", F::one_type(ElementType::BusinessActor), "x", F::one_layer(Layer::Business), false},
      {"x", F::one_layer(Layer::Business), "x", F::one_type(ElementType::Goal), false},
      {"x", F::one_layer(Layer::Business), "x", {}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SearchMatcher(query(c.later, c.later_filter))
                  .narrows(SearchMatcher(query(c.earlier, c.earlier_filter))),
              c.narrows)
        << c.earlier << " -> " << c.later;
}

TEST(FindWord, FindsTheFirstPlaceAtOrAfterTheStart) {
  // The x's fill 0 to 39, the two "portaal" start at 40 and 53, and the y's fill 63 to 82, for a
  // length of 83. So "yyy" fits last at 80, and an empty word is still found at 83 but not at 84.
  const std::string long_text = std::string(40, 'x') + "portaal 4711 portaal 52" + std::string(20, 'y');
  struct Case {
    std::string_view text, word;
    // Both are byte offsets: "ë" takes two bytes in UTF-8, and "ënt" is found at 7, where its
    // first byte lies.
    std::size_t from, at;
  };
  const std::size_t none = std::string_view::npos;
  for (const Case& c : {
           Case{long_text, "portaal 5", 0, 53},  // a false start on the first and last letters first
           Case{long_text, "portaal", 41, 53},
           Case{long_text, "y", 0, 63},
           Case{long_text, "yx", 0, none},
           Case{long_text, "yyy", 80, 80},
           Case{long_text, "yyy", 81, none},  // the word runs past the end
           Case{long_text, "x", 40, none},
           Case{long_text, "", 83, 83},
           Case{long_text, "", 84, none},
           Case{"klant", "klant", 0, 0},
           Case{"klant", "klanten", 0, none},
           Case{"a\nb cliënt", "ënt", 0, 7},
           Case{std::string_view("ab\0cd", 5), "cd", 1, 3},
       })
    EXPECT_EQ(find_word(c.text, c.word, c.from), c.at) << c.text << " / " << c.word << " / " << c.from;
}

}  // namespace
}  // namespace vel
