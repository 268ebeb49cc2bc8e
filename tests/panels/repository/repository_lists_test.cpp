/*
 * Checks the order in which the repository pane lists elements, against a slow reference sort that
 * needs no shortcuts. Rows are positions in the model's element vector, so a result can be
 * compared number by number and equal names still tell apart. The first two tests build the texts
 * of a fixed vector and sort whole or partial row lists at once. The last one keeps a single
 * ElementLists through renames, additions, removals and a search, and each change must be noted in
 * the revision before the next refresh for the rows to follow it.
 */
#include "panels/repository/repository_lists.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "model/document_revision.hpp"
#include "model/text/unicode.hpp"
#include "panels/element_lists.hpp"

namespace vel::repository_lists_test {
namespace {

using enum ElementType;

// The name order written out plainly: the lower-cased names byte by byte, a prefix first; then the names
// themselves; equal names in model order.
std::vector<std::uint32_t> reference_order(const std::vector<Element>& elements) {
  // Starts as 0, 1, 2 and so on, which is model order; the stable sort then leaves equal names in
  // that order without a comparison of positions.
  std::vector<std::uint32_t> order(elements.size());
  std::iota(order.begin(), order.end(), 0u);
  std::ranges::stable_sort(order, [&](std::uint32_t a, std::uint32_t b) {
    const std::string lower_a = unicode_lower(elements[a].name), lower_b = unicode_lower(elements[b].name);
    // std::string compares its bytes as unsigned, so "é" (C3 A9) comes after "z" (7A), and a name
    // that is a prefix of another comes first.
    if (lower_a != lower_b) return lower_a < lower_b;
    // Reached when only case differs: "B" (42) goes before "b" (62), and "É" (C3 89) before "é"
    // (C3 A9).
    return elements[a].name < elements[b].name;
  });
  return order;
}

// Names that tie in the first bytes the sort compares as numbers, or in all of them, or differ only past
// them, beside case, accents, letters that lower-case to more than one, bytes of zero and empty names.
std::vector<std::string> awkward_names() {
  // Runs of one letter, so that names built on them agree for 16, 64 or 100 bytes and differ only
  // after that, or not at all.
  const std::string x16(16, 'x'), x64(64, 'x'), x100(100, 'x');
  std::vector<std::string> names = {"b",
                                    "B",
                                    "a",
                                    "É",
                                    "é",
                                    "éclair",
                                    "Élan",
                                    "eclair",
                                    "Eclair",
                                    "apple",
                                    "Apple",
                                    "APPLE",
                                    "apple",
                                    "",
                                    "",
                                    "a b",
                                    "ab",
                                    "abc",
                                    "Ab",
                                    std::string("ab\0", 3),
                                    std::string("ab\0\0x", 5),
                                    std::string("\0", 1),
                                    "straße",
                                    "STRASSE",
                                    "strasse",
                                    "İstanbul",
                                    "istanbul",
                                    "ΣΊΣΥΦΟΣ",
                                    "σίσυφος",
                                    "Ω",
                                    "ω",
                                    "z",
                                    "Z",
                                    "Klantportaal 10",
                                    "Klantportaal 9",
                                    "Klantportaal 100",
                                    "klantportaal 10",
                                    "Klantportaal 1",
                                    "0123456789abcdef",
                                    "0123456789ABCDEF",
                                    "0123456789abcdefg",
                                    "0123456789abcde",
                                    "0123456789abcdeF",
                                    x16,
                                    x16 + "a",
                                    x16 + "A",
                                    x16 + "b",
                                    "X" + x16.substr(1),
                                    x64,
                                    x64 + "b",
                                    x64 + "a",
                                    x64 + "B",
                                    x64 + "a",
                                    x100 + "é",
                                    x100 + "É",
                                    x100 + "e",
                                    x100,
                                    "X" + x100,
                                    x100 + std::string("\0", 1),
                                    "\xc3\xa9t\xc3\xa9",
                                    "\xc3\x89T\xc3\x89",
                                    "~",
                                    "\x7f",
                                    "ÿ",
                                    "Ÿ"};
  return names;
}

// Gives every element the same kind, so that all of them land in one group and its rows can be
// compared with the order of the whole vector.
std::vector<Element> elements_named(const std::vector<std::string>& names) {
  std::vector<Element> elements;
  // Every name three times, in three orders, so that equal names are far apart in model order.
  for (int round = 0; round < 3; ++round)
    for (std::size_t i = 0; i < names.size(); ++i) {
      // The second round runs backwards and the third in steps of 7, which reaches every name as
      // long as their number is no multiple of 7. With 5 names the third round takes 0, 2, 4, 1,
      // 3; the 65 awkward names work as well.
      const std::size_t at = round == 1 ? names.size() - 1 - i : round == 2 ? (i * 7) % names.size() : i;
      elements.push_back(Element{new_id(), BusinessActor, names[at]});
    }
  return elements;
}

TEST(RepositoryRowOrder, SortingGivesTheNameOrderOnAwkwardNames) {
  const std::vector<Element> elements = elements_named(awkward_names());
  ElementTexts texts;
  texts.rebuild(elements);
  const std::vector<std::uint32_t> expected = reference_order(elements);

  // Every element is a BusinessActor, so the Business group must hold all positions.
  EXPECT_EQ(gather_repository_groups(texts, elements).rows[static_cast<std::size_t>(Layer::Business)],
            expected);
  // Equal names now arrive in reverse model order. A sort that merely kept ties as they came would
  // fail here; it has to compare positions for them.
  std::vector<std::uint32_t> reversed(expected.rbegin(), expected.rend());
  sort_repository_rows(reversed, texts, elements);
  EXPECT_EQ(reversed, expected);
  // A part of the rows, as a change or a search hands them over.
  std::vector<std::uint32_t> part, expected_part;
  // Every third position. The expected part is the full order with the other positions left out,
  // since leaving rows out does not change how the rest compare.
  for (std::uint32_t position = 0; position < elements.size(); position += 3) part.push_back(position);
  for (const std::uint32_t position : expected)
    if (position % 3 == 0) expected_part.push_back(position);
  sort_repository_rows(part, texts, elements);
  EXPECT_EQ(part, expected_part);
}

TEST(RepositoryRowOrder, TheSpecialCasesOfTheNameOrder) {
  const std::vector<Element> elements = elements_named({"b", "B", "a", "É", "é"});
  ElementTexts texts;
  texts.rebuild(elements);
  // Covers two of the three rounds: b, B, a, É, é at 0 to 4 and the same names backwards at 5 to
  // 9.
  std::vector<std::uint32_t> rows = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  sort_repository_rows(rows, texts, elements);
  std::vector<std::string> names;
  for (const std::uint32_t position : rows) names.push_back(elements[position].name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "a", "B", "B", "b", "b", "É", "É", "é", "é"}));
  // Equal names in model order.
  EXPECT_LT(rows[0], rows[1]);
  // The two "é" stand at positions 4 and 5, as the two "a" stand at 2 and 7, so the lower position
  // must come first in both pairs.
  EXPECT_LT(rows[8], rows[9]);
}

// The rows are put in order only as far as they are asked for, and then twice as far each time: what is asked
// for, in parts, after changes that land before and after the rows in order, and while the search filters,
// is the whole name order; also when every name begins alike, so that the rows are picked by later bytes.
TEST(RepositoryOrderOnDemand, RowsAskedForInPartsFollowTheWholeOrder) {
  for (const std::string prefix : {"", "Gemeenschappelijke naam "}) {
    SCOPED_TRACE(prefix);
    Model model = new_model("m", {}, {});
    const std::vector<std::string> names = awkward_names();
    const ElementType kinds[] = {BusinessActor, ApplicationComponent, Goal};
    // Deals the kinds out in turn, 2,000 elements to each of three groups. The number at the end
    // varies the names: 65 names and 97 numbers pair up differently for 6,305 elements, more than
    // are made here.
    for (std::size_t i = 0; i < 6000; ++i)
      add_element(model, kinds[i % 3], prefix + names[i % names.size()] + std::to_string(i % 97));
    DocumentRevision revision;
    // The elements were added without being reported one by one; this single change stands for
    // them all.
    revision.note(whole_document_change());
    ElementLists lists;
    // Refreshes the kept lists, then works out each group afresh from the model and compares the
    // first rows asked for. The lists live on between calls, so what an earlier call put in order
    // is carried into the next.
    const auto expect_whole_order = [&](std::size_t asked, const SearchState* search,
                                        const std::string& step) {
      SCOPED_TRACE(step);
      lists.refresh(model, revision, Notation::ArchiMate, search);
      const std::vector<std::uint32_t> order = reference_order(model.elements);
      for (std::size_t group = 0; group < repository_group_count; ++group) {
        const auto layer = static_cast<Layer>(group);
        std::vector<std::uint32_t> expected;
        for (const std::uint32_t position : order)
          if (element_type_layer(model.elements[position].kind) == layer &&
              (!search || element_matches_search(*search, model.elements[position])))
            expected.push_back(position);
        // The count must be that of the whole group, even when just two of its rows are asked for.
        // The assertion leaves this step alone; the later steps still run.
        ASSERT_EQ(lists.repository_row_count(layer), expected.size());
        const std::span<const std::uint32_t> rows = lists.repository_rows(layer, asked);
        // Lengths are compared too: a group with fewer rows than asked for gives all it has, and
        // no group may give more than asked.
        EXPECT_TRUE(std::ranges::equal(rows, std::span(expected).first(std::min(asked, expected.size()))));
      }
    };
    expect_whole_order(2, nullptr, "first rows");
    expect_whole_order(300, nullptr, "more rows");
    // Positions 7 and 4000 both leave 1 when divided by 3, so both renamed elements are
    // ApplicationComponents and one group changes near its front and near its end.
    model.elements[7].name = "0 voorop";
    model.elements[4000].name = "zzz achteraan";
    revision.note(records_change({model.elements[7].id, model.elements[4000].id}, {}));
    const Id added_first = add_element(model, Goal, "0 nieuw");
    const Id added_last = add_element(model, Goal, "zzz nieuw");
    revision.note(records_change({added_first, added_last}, {}));
    // The ids are copied before erasing, because the change is noted by id once the elements are
    // gone.
    std::vector<Id> gone = {model.elements[10].id, model.elements[5000].id};
    // Erasing moves every later element: position 11 becomes 10, and 5001 becomes 4999. Rows
    // already in order must therefore be renumbered, not merely lose two entries.
    std::erase_if(model.elements,
                  [&](const Element& e) { return std::ranges::find(gone, e.id) != gone.end(); });
    revision.note(records_change(gone, {}));
    // Renames, additions and removals are all noted by now, and this one refresh has to take them
    // in together.
    expect_whole_order(20, nullptr, "after changes before and after the rows in order");
    const SearchState search{.query = "a"};
    // Filtering must give the matching rows in the same name order, with a row count that covers
    // the matches alone.
    expect_whole_order(900, &search, "filtered");
    // More than any group holds (2,000, 1,999 and 2,001 by now), so each group is compared to its
    // last row, with the filter lifted again.
    expect_whole_order(3000, nullptr, "all");
  }
}

}  // namespace
}  // namespace vel::repository_lists_test
