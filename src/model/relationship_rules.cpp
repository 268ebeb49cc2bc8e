/*
 * Answers which kinds of relationship may run from one kind of element to another, and which of
 * them may stand for nesting in a view. The rules are text rows that are split once, on first use,
 * into a square table of letter strings indexed by source and then target. Every question about
 * allowed kinds goes through that table: a kind is allowed when its letter occurs in the cell. The
 * list functions filter a list of candidates in the same way, so the order of their answers comes
 * from the candidates and not from the letters. The last two functions judge nesting without
 * consulting the table.
 */
#include "model/relationship_rules.hpp"

#include <string>

#include "model/records.hpp"

namespace vel {

namespace {

// One row per source kind, 43 cells per row in target-kind order; bars separate the groups of target kinds.
// clang-format off
constexpr const char* rule_rows[element_type_count] = {
    /*  0 Resource               */ "cfgostv fiotv fiotv fortv | o o o o o o o cfginorstv o | o o o o | o o o | o o o o o o o o o o | no no no nor nor nor nor no no | o o o | acfginorstv",
    /*  1 Capability             */ "fotv cfgostv fotv fortv | o o o o o o o cfgnorstv o | o o o o | o o o | o o o o o o o o o o | no no no nor nor nor nor no no | o o o | acfginorstv",
    /*  2 Value Stream           */ "fotv fotv cfgostv fortv | o o o o o o o cfgnorstv o | o o o o | o o o | o o o o o o o o o o | no no no nor nor nor nor no no | o o o | acfginorstv",
    /*  3 Course of Action       */ "fotv fotv fotv cfgostv | o o o o o o o cfgnorstv o | o o o o | o o o | o o o o o o o o o o | no no no nor nor nor nor no no | o o o | acfginorstv",
    /*  4 Process                */ "o or or or | cfgorstv cfgortv fotv fortv fotv fotv fotv acfgnorstv fotv | fotv fotv ao fotv | fotv fotv ao | fotv fotv fotv fotv fotv fotv fotv fotv ao ao | no no no nor nor nor nor no no | o o o | acfginorstv",
    /*  5 Function               */ "o or or or | cfgortv cfgorstv fotv fortv fotv fotv fotv acfgnorstv fotv | fotv fotv ao fotv | fotv fotv ao | fotv fotv fotv fotv fotv fotv fotv fotv ao ao | no no no nor nor nor nor no no | o o o | acfginorstv",
    /*  6 Event                  */ "o o o o | fotv fotv cfgorstv fotv fotv fotv fotv acfgnorstv fotv | fotv fotv ao fotv | fotv fotv ao | fotv fotv fotv fotv fotv fotv fotv fotv ao ao | no no no nor nor nor nor no no | fot ao fot | acfginorstv",
    /*  7 Service                */ "o or or or | fotv fotv fotv cfgorstv fotv fotv fotv acfgnorstv fotv | fotv fotv ao fotv | fotv fotv ao | fotv fotv fotv fotv fotv fotv fotv fotv ao ao | no no no nor nor nor nor no no | o o o | acfginorstv",
    /*  8 Role                   */ "or or or or | fiotv fiotv fiotv fiortv cfgostv fotv fotv acfginorstv fotv | fotv cfgotv ao fotv | fotv fotv ao | fotv fotv fotv fotv fotv fotv fotv fotv ao ao | ino no no nor nor nor nor no no | io o o | acfginorstv",
    /*  9 Collaboration          */ "or or or or | fiortv fiortv fiortv fiortv fgiotv cfgiorstv fotv acfginorstv fotv | fgiotv cfgiortv ao fotv | fgortv cfgortv ao | fgiotv fgiortv fgiortv cfgiortv fotv fotv fgiortv fgiotv aio aio | ino no no nor nor nor nor no no | io o o | acfginorstv",
    /* 10 Path                   */ "or or or or | fiortv fiortv fiortv fiortv fiotv fgiortv cfgostv acfginorstv fotv | fiotv fiortv ao fotv | fortv fortv ao | fgiotv fgiortv fgiortv fgiortv fotv fotv fgiortv fgiotv aio aio | ino no no nor nor nor nor no no | io o o | acfginorstv",
    /* 11 Grouping               */ "cfgorstv cfgiorstv cfgiorstv cfgorstv | cfgiorstv cfgiorstv cfgiorstv cfgiorstv cfgiorstv cfgiorstv cfgorstv acfginorstv cfgorstv | cfgiorstv cfgiorstv acgors cfgorstv | cfgorstv cfgorstv acgors | cfgiorstv cfgiorstv cfgiorstv cfgiorstv cfgorstv cfgorstv cfgiorstv cfgiorstv acgiors acgiors | cginors cgnos cgnos cgnors cgnors cgnors cgnors cgnos cgnos | cfgiost acgors cfgorst | acfginorstv",
    /* 12 Location               */ "cgor cgor cgor cgor | cfgiortv cfgiortv cfgiortv cfgiortv cfgiortv cfgiortv cfgortv acfginorstv cfgostv | cfgiortv cfgiortv acgo cfgotv | cfgortv cfgortv acgo | cfgiortv cfgiortv cfgiortv cfgiortv cfgotv cfgotv cfgiortv cfgiortv acgio acgio | cginor cgno cgno cgnor cgnor cgnor cgnor cgno cgno | cgio cgo cgo | acfginorstv",
    /* 13 Business Actor         */ "or or or or | fiotv fiotv fiotv fiortv fiotv fotv fotv acfginorstv fotv | cfgostv cfgiotv ao fotv | fotv fotv ao | fotv fotv fotv fotv fotv fotv fotv fotv ao ao | ino no no nor nor nor nor no no | io o o | acfginorstv",
    /* 14 Business Interface     */ "or or or or | fotv fotv fotv fiotv fotv fotv fotv acfginorstv fotv | fotv cfgostv ao fotv | fotv fotv ao | fotv fotv fotv fotv fotv fotv fotv fotv ao ao | no no no nor nor nor nor no no | o o o | acfginorstv",
    /* 15 Business Object        */ "or or or or | o o o o o o o cgnors o | o o cgos o | o o o | o o o o o o o o o o | no no no nor nor nor nor no no | o o o | acfginorstv",
    /* 16 Product                */ "or or or or | fortv fortv fortv cfgortv fotv fortv fotv acfgnorstv fotv | fotv fortv acgo cfgostv | fortv fortv acgo | fotv fortv fortv fortv fotv fotv fortv fotv acgo acgo | no no no nor nor nor nor no no | o o o | acfginorstv",
    /* 17 Application Component  */ "or or or or | fiortv fiortv fiortv fiortv fotv fotv fotv acfginorstv fotv | fotv fortv ao fotv | cfgorstv cfgortv ao | fotv fotv fotv fotv fotv fotv fotv fotv ao ao | no no no nor nor nor nor no no | o o o | acfginorstv",
    /* 18 Application Interface  */ "or or or or | fotv fotv fotv fiortv fotv fotv fotv acfginorstv fotv | fotv fortv ao fotv | fotv cfgostv ao | fotv fotv fotv fotv fotv fotv fotv fotv ao ao | no no no nor nor nor nor no no | o o o | acfginorstv",
    /* 19 Data Object            */ "or or or or | o o o o o o o cgnors o | o o or o | o o cgos | o o o o o o o o o o | no no no nor nor nor nor no no | o o o | acfginorstv",
    /* 20 Node                   */ "or or or or | fiortv fiortv fiortv fiortv fiotv fiortv fotv acfginorstv fotv | fiotv fiortv ao fotv | fortv fortv ao | cfgiostv cfgiortv cfgiortv cfgiortv fotv fotv cfgiortv cfgiotv aio aio | ino no no nor nor nor nor no no | io o o | acfginorstv",
    /* 21 Device                 */ "or or or or | fiortv fiortv fiortv fiortv fotv fortv fotv acfginorstv fotv | fotv fortv ao fotv | fortv fortv ao | fotv cfgostv cfgiortv cfgiortv fotv fotv fotv fotv aio ao | no no no nor nor nor nor no no | o o o | acfginorstv",
    /* 22 System Software        */ "or or or or | fiortv fiortv fiortv fiortv fotv fortv fotv acfginorstv fotv | fotv fortv ao fotv | fortv fortv ao | fotv fotv cfgiorstv cfgiortv fotv fotv fotv fotv aio ao | no no no nor nor nor nor no no | o o o | acfginorstv",
    /* 23 Technology Interface   */ "or or or or | fotv fotv fotv fiortv fotv fotv fotv acfginorstv fotv | fotv fortv ao fotv | fotv fortv ao | fotv fotv fotv cfgostv fotv fotv fotv fotv ao ao | no no no nor nor nor nor no no | o o o | acfginorstv",
    /* 24 Communication Network  */ "or or or or | fiortv fiortv fiortv fiortv fortv fortv fortv acfginorstv fotv | fortv fortv ao fotv | fortv fortv ao | fortv fgortv fgiortv fgiortv cfgostv fotv fortv fortv aio ao | nor no no nor nor nor nor no no | o o o | acfginorstv",
    /* 25 Distribution Network   */ "or or or or | fiortv fiortv fiortv fiortv fiortv fiortv fortv acfginorstv fotv | fiortv fiortv ao fotv | fortv fortv ao | fgiortv fgiortv fgiortv fgiortv fotv cfgostv fgiortv fgiortv aio aio | inor no no nor nor nor nor no no | io o o | acfginorstv",
    /* 26 Equipment              */ "or or or or | fiortv fiortv fiortv fiortv fotv fortv fotv acfginorstv fotv | fotv fortv ao fotv | fortv fortv ao | fotv cfgortv cfgiortv cfgiortv fotv fotv cfgorstv fotv aio aio | no no no nor nor nor nor no no | o o o | acfginorstv",
    /* 27 Facility               */ "or or or or | fiortv fiortv fiortv fiortv fiotv fiortv fotv acfginorstv fotv | fiotv fiortv ao fotv | fortv fortv ao | cfgiotv cfgiortv cfgiortv cfgiortv fotv fotv cfgiortv cfgiostv aio aio | ino no no nor nor nor nor no no | io o o | acfginorstv",
    /* 28 Artifact               */ "or or or or | or or or or o or o cgnors o | o or or o | or or or | o o or or o o o o cgors o | no no no nor nor nor nor no no | o o o | acfginorstv",
    /* 29 Material               */ "or or or or | or or or or o or o cgnors o | o or or o | or or or | o or or or o o or o or cgors | no no no nor nor nor nor no no | o o o | acfginorstv",
    /* 30 Stakeholder            */ "o o o o | o o o o o o o cgnos o | o o o o | o o o | o o o o o o o o o o | cgnos no no no no no no no no | o o o | acfginorstv",
    /* 31 Driver                 */ "o o o o | o o o o o o o cgnos o | o o o o | o o o | o o o o o o o o o o | no cgnos no no no no no no no | o o o | acfginorstv",
    /* 32 Assessment             */ "o o o o | o o o o o o o cgnos o | o o o o | o o o | o o o o o o o o o o | no no cgnos no no no no no no | o o o | acfginorstv",
    /* 33 Goal                   */ "o o o o | o o o o o o o cgnos o | o o o o | o o o | o o o o o o o o o o | no no no cgnos no no no no no | o o o | acfginorstv",
    /* 34 Outcome                */ "o o o o | o o o o o o o cgnors o | o o o o | o o o | o o o o o o o o o o | no no no nor cgnos no no no no | o o o | acfginorstv",
    /* 35 Principle              */ "o o o o | o o o o o o o cgnors o | o o o o | o o o | o o o o o o o o o o | no no no nor nor cgnos no no no | o o o | acfginorstv",
    /* 36 Requirement            */ "o o o o | o o o o o o o cgnors o | o o o o | o o o | o o o o o o o o o o | no no no nor nor nor cgnos no no | o o o | acfginorstv",
    /* 37 Meaning                */ "o o o o | o o o o o o o cgnos o | o o o o | o o o | o o o o o o o o o o | no no no no no no no cgnos no | o o o | acfginorstv",
    /* 38 Value                  */ "o o o o | o o o o o o o cgnos o | o o o o | o o o | o o o o o o o o o o | no no no no no no no no cgnos | o o o | acfginorstv",
    /* 39 Work Package           */ "or or or or | or or fort or or or or acfgnorst or | or or or or | or or or | or or or or or or or or or or | nor no no nor nor nor nor no no | cfgost aor fort | acfginorstv",
    /* 40 Deliverable            */ "or or or or | or or or or or or or cgnors or | or or or or | or or or | or or or or or or or or or or | nor no no nor nor nor nor no no | o cgos or | acfginorstv",
    /* 41 Plateau                */ "cgor cgor cgor cgor | cgor cgor cfgort cgor cgor cgor cgor acfginorst cgor | cgor cgor cgor cgor | cgor cgor cgor | cgor cgor cgor cgor cgor cgor cgor cgor cgor cgor | inor no no cgnor cgnor nor cgnor no no | fot ao cfgost | acfginorstv",
    /* 42 Junction               */ "fortv fiortv fiortv fortv | fiortv fiortv fiortv fiortv fiortv fiortv fortv afinortv fortv | fiortv fiortv aor fortv | fortv fortv aor | fiortv fiortv fiortv fiortv fortv fortv fiortv fiortv aior aior | inor no no nor nor nor nor no no | fiot aor fort | acfginorstv",
};
// clang-format on

struct RuleTable {
  // Indexed by source first and target second, both by the numeric value of ElementType. The
  // enumerators therefore have to keep the order of the rows, and a new element type needs a row
  // at its own position plus one more cell at that position in every row.
  std::array<std::array<std::string, element_type_count>, element_type_count> cells;

  // Splits each row at blanks and bars, so the alignment and grouping of the text have no
  // influence on the result; only the order of the cells counts.
  RuleTable() {
    for (int s = 0; s < element_type_count; ++s) {
      // Each row up to the count must exist: a missing one would be a null pointer, from which no
      // string view may be made.
      std::string_view row = rule_rows[s];
      // The target kind of the next cell. Nothing compares it with the table's width, so a row
      // must not hold more cells than there are element types; with fewer, the last cells stay
      // empty and allow nothing.
      int t = 0;
      std::size_t i = 0;
      while (i < row.size()) {
        // Separators are skipped one at a time and any run of them counts as one gap. An empty
        // cell therefore cannot be written in a row: leaving one out shifts all later cells one
        // target to the left.
        if (row[i] == ' ' || row[i] == '|') {
          ++i;
          continue;
        }
        // Finds the end of the cell that starts at `i`. In row 0 the first cell starts at 0 and
        // ends at 7, giving \"cfgostv\"; after the blank the next runs from 8 to 13, giving
        // \"fiotv\".
        std::size_t j = row.find_first_of(" |", i);
        // No separator follows the last cell of a row, so it runs to the end of the text.
        if (j == std::string_view::npos) j = row.size();
        cells[s][t++] = std::string(row.substr(i, j - i));
        // Continues at the separator itself, which the next round skips; at the end of the row
        // this ends the loop.
        i = j;
      }
    }
  }
};

// Hands out the one shared table, which nothing changes after it is built.
const RuleTable& rule_table() {
  // Built at the first call and kept until the program ends; the language makes this
  // initialisation happen once even when several threads call at the same time. Views into its
  // cells can therefore be handed out without copying.
  static const RuleTable table;
  return table;
}

// The place of the letter in the cell does not matter, and an empty cell refuses any kind that has
// a letter.
bool cell_has(std::string_view cell, RelationshipType kind) {
  return cell.find(kind.letter()) != std::string_view::npos;
}

}  // namespace

// Direction matters: from Resource (row 0) to Capability (cell 1) the answer is \"fiotv\", while
// from Capability to Resource it is \"fotv\". The view points into the shared table, so the caller
// need not copy it. Neither argument is range-checked; both must be real element kinds, numbered
// below the table's size.
std::string_view allowed_relationship_letters(ElementType source, ElementType target) {
  return rule_table().cells[static_cast<int>(source)][static_cast<int>(target)];
}

bool is_relationship_allowed(RelationshipType kind, ElementType source, ElementType target) {
  return cell_has(allowed_relationship_letters(source, target), kind);
}

// Keeps the candidates in the order given, repeats included, so a caller decides the order of the
// answer by the order of its list. The answer is empty when there are no candidates or the cell
// allows none of them.
std::vector<RelationshipType> filter_allowed_relationship_types(
    const std::vector<RelationshipType>& candidates, ElementType source, ElementType target) {
  // Looked up once, before the loop, since the same cell serves all candidates.
  std::string_view cell = allowed_relationship_letters(source, target);
  std::vector<RelationshipType> kept;
  for (const auto& c : candidates)
    if (cell_has(cell, c)) kept.push_back(c);
  return kept;
}

// Offers every relationship kind as a candidate, so the answer follows the numbering of
// RelationshipKind.
std::vector<RelationshipType> allowed_relationship_types(ElementType source, ElementType target) {
  std::vector<RelationshipType> all;
  // Relies on the kinds being numbered from 0 without gaps up to the count.
  for (int k = 0; k < relationship_kind_count; ++k)
    all.push_back(RelationshipType::of(static_cast<RelationshipKind>(k)));
  return filter_allowed_relationship_types(all, source, target);
}

// Lists the kinds that may stand for a nesting, the preferred one first; the list is empty when
// the table allows none of the candidates in this direction.
std::vector<RelationshipType> nesting_relationship_types(ElementType source, ElementType target) {
  using enum RelationshipKind;
  // The order of this list is the order of preference. Its six kinds are the same as those in
  // is_nesting_kind; a kind added to only one of the two would be offered here but not recognised
  // there, or the other way round.
  std::vector<RelationshipType> kept = filter_allowed_relationship_types(
      {RelationshipType::of(Composition), RelationshipType::of(Aggregation), RelationshipType::of(Assignment),
       RelationshipType::of(Realization), RelationshipType::access_of(AccessKind::Access),
       RelationshipType::of(Specialization)},
      source, target);
  // For these four sources Aggregation goes ahead of the other kinds. Only the source decides
  // this; the target has a say only through the table.
  bool aggregation_first = source == ElementType::Grouping || source == ElementType::Location ||
                           source == ElementType::Product || source == ElementType::Plateau;
  if (aggregation_first) {
    for (std::size_t i = 0; i < kept.size(); ++i) {
      // If the table refused Aggregation, no entry matches and the order stays as it was.
      if (kept[i].kind == Aggregation) {
        // Copied before the erase, which moves the later entries down over this place. For
        // example, Composition, Aggregation, Realization becomes Composition, Realization and then
        // Aggregation, Composition, Realization: the others keep their order among themselves.
        RelationshipType a = kept[i];
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
        kept.insert(kept.begin(), a);
        // The candidates hold Aggregation once, so there is nothing more to move, and the search
        // need not go on over a list that has just been rearranged.
        break;
      }
    }
  }
  return kept;
}

// Looks at the kind alone: whether the table allows it between two given elements is a separate
// question, answered by nesting_relationship_types.
bool is_nesting_kind(RelationshipKind k) {
  using enum RelationshipKind;
  return k == Composition || k == Aggregation || k == Assignment || k == Realization || k == Access ||
         k == Specialization;
}

// Tells whether an existing relationship can stand for a nesting of the given kind between these
// two ends. The ends must match in direction, so a relationship from target to source does not
// count. The table is not asked, so a true answer does not mean that the kind is allowed between
// the elements.
bool is_nesting_relationship(const Relationship& r, const Id& source, const Id& target,
                             RelationshipType kind) {
  // The kind asked for is tested first, so a kind outside the six nesting kinds is refused even if
  // the relationship matches it exactly.
  return is_nesting_kind(kind.kind) && r.source == source && r.target == target && r.kind.same_kind(kind);
}

}  // namespace vel
