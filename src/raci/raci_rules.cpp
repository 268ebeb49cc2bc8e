/*
 * Derives RACI cells from relationships and edits them through relationships, so the model stays
 * the only source. Reading goes through raci_cell for one pair or RaciCellIndex for many, and both
 * apply the same precedence. Writing goes through set_raci_letter, which reduces a pair to one
 * relationship. For views, raci_view_axes reads the order back from the node rectangles, and
 * placing or removing an element rewrites those rectangles from the new order. The CSV export and
 * the row checks build on the index.
 */
#include "raci/raci_rules.hpp"

#include <algorithm>
#include <tuple>

#include "model/operations/relationship_operations.hpp"
#include "model/relationship_rules.hpp"
#include "model/text/csv_field.hpp"
#include "model/text/unicode.hpp"
#include "model/text/word_parsers.hpp"

namespace vel {

namespace {

struct LetterLook {
  std::string_view short_letter;
  std::string_view full_name;
  Colour colour;
};

// look() uses the enumerator's value as the index, so the entries must stand in the order of
// RaciLetter.
constexpr std::array<LetterLook, 4> letters = {{
    {"R", "Responsible", rgb(58, 154, 74)},
    {"A", "Accountable", rgb(200, 60, 60)},
    {"C", "Consulted", rgb(60, 120, 200)},
    {"I", "Informed", rgb(136, 136, 136)},
}};

const LetterLook& look(RaciLetter letter) {
  return letters[static_cast<std::size_t>(letter)];
}

bool is_assignment(const Relationship& r) {
  return r.kind.kind == RelationshipKind::Assignment;
}

// A relationship of the pair that RACI operations see: it carries a letter or is an Assignment.
bool is_raci_relationship(const Relationship& r, const Id& party, const Id& activity) {
  // Direction counts: a relationship from activity to party is not part of the cell. Associations
  // without a letter stay out too, so clearing or rewriting a cell never touches them.
  return r.source == party && r.target == activity && (r.raci || is_assignment(r));
}

// Rows and columns at their places, numbered over the whole axis.
void layout(Diagram& view, const RaciMatrix& axes) {
  // An id without a node in the view is skipped but still takes up its number.
  for (std::size_t i = 0; i < axes.rows.size(); ++i)
    if (Node* node = find_node_mut(view, axes.rows[i])) node->rect = raci_row_rect(i);
  for (std::size_t j = 0; j < axes.columns.size(); ++j)
    if (Node* node = find_node_mut(view, axes.columns[j])) node->rect = raci_column_rect(j);
}

}  // namespace

bool is_raci_party(ElementType kind) {
  return kind == ElementType::BusinessActor || kind == ElementType::Role;
}

bool is_raci_activity(ElementType kind) {
  return kind == ElementType::Process || kind == ElementType::Function;
}

std::string_view raci_short_letter(RaciLetter letter) {
  return look(letter).short_letter;
}

std::string_view raci_full_name(RaciLetter letter) {
  return look(letter).full_name;
}

Colour raci_letter_colour(RaciLetter letter) {
  return look(letter).colour;
}

// Scans all relationships and stops at the first one with a letter. An Assignment without a letter
// is only remembered, because a lettered relationship may follow: an unlettered Assignment and
// then an Association with C give C.
std::optional<RaciCell> raci_cell(const Model& model, const Id& party, const Id& activity) {
  bool assignment = false;
  for (const Relationship& r : model.relationships) {
    if (r.source != party || r.target != activity) continue;
    if (r.raci) return RaciCell{*r.raci, false};
    assignment = assignment || is_assignment(r);
  }
  if (assignment) return RaciCell{RaciLetter::Responsible, true};
  return std::nullopt;
}

std::optional<RaciLetter> raci_cell_letter(const Model& model, const Id& party, const Id& activity) {
  auto cell = raci_cell(model, party, activity);
  return cell ? std::optional(cell->letter) : std::nullopt;
}

std::size_t RaciCellIndex::PairHash::operator()(const std::pair<Id, Id>& p) const {
  // The factor makes the order of the pair matter, so that (a, b) and (b, a) do not hash alike as
  // they would in a plain sum.
  return std::hash<Id>()(p.first) * 31 + std::hash<Id>()(p.second);
}

// Gives the same answers as raci_cell for every pair in one pass. It holds copies of ids and
// letters, so it does not follow later changes to the model and has to be built again after them.
RaciCellIndex::RaciCellIndex(const Model& model) {
  for (const Relationship& r : model.relationships) {
    if (!r.raci && !is_assignment(r)) continue;
    // The flag is true exactly when the letter R was filled in for a relationship that has none.
    auto [at, added] =
        cells_.try_emplace({r.source, r.target}, RaciCell{r.raci.value_or(RaciLetter::Responsible), !r.raci});
    // The first lettered relationship decides; an unlettered Assignment only until one is found.
    if (!added && at->second.unlettered_assignment && r.raci) at->second = RaciCell{*r.raci, false};
  }
  // The rows are filled only after the loop, when no cell can still be replaced; otherwise a row
  // could keep the R of an Assignment that a letter has overruled.
  for (const auto& [pair, cell] : cells_) rows_[pair.second].emplace_back(pair.first, cell);
}

// The span points into the index and is valid only while the index lives. An activity without
// cells gives an empty span.
std::span<const std::pair<Id, RaciCell>> RaciCellIndex::row(const Id& activity) const {
  auto found = rows_.find(activity);
  if (found == rows_.end()) return {};
  return found->second;
}

std::optional<RaciCell> RaciCellIndex::cell(const Id& party, const Id& activity) const {
  auto found = cells_.find({party, activity});
  if (found == cells_.end()) return std::nullopt;
  return found->second;
}

// The result can go straight to set_raci_letter, where nullopt clears the cell. An unlettered
// Assignment already shows as R, yet the first click gives R again, which writes the letter into
// the relationship; the next click gives A.
std::optional<RaciLetter> next_raci_letter(const std::optional<RaciCell>& cell) {
  if (!cell || cell->unlettered_assignment) return RaciLetter::Responsible;
  switch (cell->letter) {
    case RaciLetter::Responsible:
      return RaciLetter::Accountable;
    case RaciLetter::Accountable:
      return RaciLetter::Consulted;
    case RaciLetter::Consulted:
      return RaciLetter::Informed;
    case RaciLetter::Informed:
      return std::nullopt;
  }
  return std::nullopt;
}

// The order comes from positions alone: rows by top edge, columns by left edge. Nodes whose
// element is gone or is of another kind are left out.
RaciMatrix raci_view_axes(const Model& model, const Diagram& view) {
  std::vector<std::pair<float, Id>> rows, columns;
  for (const Node& node : view.nodes) {
    const Element* e = find_element(model, node.element);
    if (!e) continue;
    if (is_raci_activity(e->kind)) rows.emplace_back(node.rect.min.y, e->id);
    if (is_raci_party(e->kind)) columns.emplace_back(node.rect.min.x, e->id);
  }
  // strong_order ranks all floats, NaN included, which the sort needs for a consistent comparison.
  // Equal positions keep the order of the nodes because the sort is stable.
  auto by_key = [](const auto& a, const auto& b) { return std::strong_order(a.first, b.first) < 0; };
  std::stable_sort(rows.begin(), rows.end(), by_key);
  std::stable_sort(columns.begin(), columns.end(), by_key);
  RaciMatrix axes;
  for (const auto& [key, id] : rows) axes.rows.push_back(id);
  for (const auto& [key, id] : columns) axes.columns.push_back(id);
  return axes;
}

// Rows start below the 150 high column headings and are 28 high: row 0 runs from 150 to 178, row 2
// from 206 to 234.
Rect raci_row_rect(std::size_t row) {
  const float y = 150 + 28 * static_cast<float>(row);
  return {{0, y}, {220, y + 28}};
}

// Columns start right of the 220 wide row headings and are 40 wide: column 3 runs from 340 to 380.
// The 220 and 150 here must match those in raci_row_rect, or headings and cells no longer meet.
Rect raci_column_rect(std::size_t column) {
  const float x = 220 + 40 * static_cast<float>(column);
  return {{x, 0}, {x + 40, 150}};
}

Status place_in_raci_view(const Model& model, Diagram& view, const Id& element,
                          std::optional<std::size_t> index) {
  const Element* e = find_element(model, element);
  if (!e) return fail("Dit element bestaat niet meer");
  // Refused before the view is touched, so a failure leaves it as it was.
  if (!is_raci_activity(e->kind) && !is_raci_party(e->kind))
    return fail(
        "Een " + std::string(element_type_display_name(e->kind)) +
        " hoort niet in een RACI-matrix: alleen Processes en Functions (verticaal) en Business Actors en "
        "Roles (horizontaal)");
  RaciMatrix axes = raci_view_axes(model, view);
  std::vector<Id>& axis = is_raci_activity(e->kind) ? axes.rows : axes.columns;
  std::size_t at = index.value_or(axis.size() + 1);
  auto present = std::find(axis.begin(), axis.end(), element);
  if (present != axis.end()) {
    const auto p = static_cast<std::size_t>(present - axis.begin());
    axis.erase(present);
    // Taking the element out shifts everything after it one place forward. In A B C D, moving A to
    // index 3 inserts at 2 and gives B C A D; moving D to index 1 needs no correction and gives A
    // D B C.
    if (index && p < *index) at = *index - 1;
  } else {
    // The axes were read before this, so the empty rectangle does not influence the order; layout
    // gives the node its real place.
    view.nodes.push_back(Node{element, {}, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
  }
  if (!index) at = axis.size();
  // An index past the end is clamped and appends the element.
  axis.insert(axis.begin() + static_cast<std::ptrdiff_t>(std::min(at, axis.size())), element);
  layout(view, axes);
  return ok_status();
}

void remove_from_raci_view(const Model& model, Diagram& view, const Id& element) {
  std::erase_if(view.nodes, [&](const Node& n) { return n.element == element; });
  // Laying out again closes the gap the element left, with the order of the others unchanged.
  layout(view, raci_view_axes(model, view));
}

// Gathers the pair's RACI relationships, keeps the first that already has the right kind, deletes
// the rest and adds one if none fitted. From R to A the Assignment stays and only its letter
// changes; from A to C it is replaced by a directed Association.
ModelResult<Unit> set_raci_letter(Document& doc, const Id& party, const Id& activity,
                                  std::optional<RaciLetter> letter) {
  Model& model = doc.model;
  // Ids rather than pointers, because deleting can move the records within the vector.
  std::vector<Id> collected;
  for (const Relationship& r : model.relationships)
    if (is_raci_relationship(r, party, activity)) collected.push_back(r.id);
  // Clearing also deletes unlettered Assignments, since one left behind would still show as R. It
  // needs neither element to exist.
  if (!letter) {
    if (!collected.empty()) delete_relationships(doc, collected);
    return Unit{};
  }
  const Element* p = find_element(model, party);
  const Element* a = find_element(model, activity);
  // Both ends are checked before anything is removed, so that a refusal changes nothing.
  if (!p || !a) return ModelResult<Unit>::failure(ElementNotFound{p ? activity : party});
  bool want_assignment = *letter == RaciLetter::Responsible || *letter == RaciLetter::Accountable;
  // When the rules allow no Assignment between these kinds, R and A fall back to a directed
  // Association as well.
  if (want_assignment &&
      !is_relationship_allowed(RelationshipType::of(RelationshipKind::Assignment), p->kind, a->kind))
    want_assignment = false;
  auto qualifies = [&](const Relationship& r) {
    return want_assignment ? is_assignment(r)
                           : r.kind.kind == RelationshipKind::Association && r.kind.directed;
  };
  std::optional<Id> kept;
  for (const Id& id : collected)
    if (const Relationship* r = find_relationship(model, id); r && qualifies(*r)) {
      kept = id;
      break;
    }
  // Without this the relationship chosen to stay would be deleted with the others.
  if (kept) std::erase(collected, *kept);
  if (!collected.empty()) delete_relationships(doc, collected);
  if (!kept) {
    const RelationshipType kind = want_assignment ? RelationshipType::of(RelationshipKind::Assignment)
                                                  : RelationshipType::association(true);
    auto added = add_relationship(model, kind, party, activity);
    if (!added) return ModelResult<Unit>::failure(added.error());
    kept = *added;
  }
  Relationship& r = *find_relationship_mut(model, *kept);
  // Only an empty name or one that reads as a letter follows the new letter; a name with another
  // meaning is kept.
  if (r.name.empty() || parse_raci_letter(r.name)) r.name = std::string(raci_full_name(*letter));
  r.raci = letter;
  return Unit{};
}

namespace {

// The problems of a row with the number of its A and R letters.
std::vector<std::string> row_problems(int accountable, int responsible) {
  std::vector<std::string> problems;
  // The two A problems exclude each other, so a row has at most two problems.
  if (accountable == 0) problems.emplace_back("geen A");
  if (accountable > 1) problems.emplace_back("meer dan één A");
  if (responsible == 0) problems.emplace_back("geen R");
  return problems;
}

}  // namespace

// Looks up one cell per given party, so a party listed twice counts twice. An unlettered
// Assignment counts as R, because the index stores it with that letter.
std::vector<std::string> raci_row_problems(const RaciCellIndex& cells, const Id& activity,
                                           std::span<const Id> parties) {
  int accountable = 0, responsible = 0;
  for (const Id& party : parties) {
    auto cell = cells.cell(party, activity);
    if (!cell) continue;
    accountable += cell->letter == RaciLetter::Accountable;
    responsible += cell->letter == RaciLetter::Responsible;
  }
  return row_problems(accountable, responsible);
}

std::vector<std::string> raci_row_problems(const RaciCellIndex& cells, const Id& activity,
                                           const IdSet& parties) {
  int accountable = 0, responsible = 0;
  // The work depends on the filled cells of this row rather than on the number of parties, which
  // suits a wide matrix with few letters.
  for (const auto& [party, cell] : cells.row(activity)) {
    if (!parties.contains(party)) continue;
    accountable += cell.letter == RaciLetter::Accountable;
    responsible += cell.letter == RaciLetter::Responsible;
  }
  return row_problems(accountable, responsible);
}

// Rows and columns appear in the order given. One index serves all cells and problems, instead of
// a scan of the relationships per cell.
std::string raci_csv(const Model& model, std::span<const Id> activities, std::span<const Id> parties) {
  const RaciCellIndex cells(model);
  // The view points into the model's element, so it costs no copy; an unknown id gives an empty
  // name and keeps its column.
  auto name_of = [&](const Id& id) {
    const Element* e = find_element(model, id);
    return e ? std::string_view(e->name) : std::string_view();
  };
  std::string out = "Activiteit;Type";
  for (const Id& party : parties) out += ";" + quote_csv_field(name_of(party));
  out += ";Opmerkingen\n";
  for (const Id& activity : activities) {
    out += quote_csv_field(name_of(activity)) + ";";
    if (const Element* e = find_element(model, activity)) out += element_type_display_name(e->kind);
    for (const Id& party : parties) {
      // The separator is written for empty cells too, so columns stay aligned: A, nothing and R
      // become ";A;;R".
      out += ';';
      if (auto cell = cells.cell(party, activity)) out += raci_short_letter(cell->letter);
    }
    std::string problems;
    for (const std::string& p : raci_row_problems(cells, activity, parties))
      problems += (problems.empty() ? "" : ", ") + p;
    out += ";" + quote_csv_field(problems) + "\n";
  }
  return out;
}

std::vector<Id> build_raci_matrix_list(const std::vector<Element>& elements,
                                       std::array<ElementType, 2> kinds) {
  std::vector<std::tuple<int, std::string, Id>> keyed;
  for (const Element& e : elements) {
    // Elements of neither kind get -1 and are dropped.
    const int rank = e.kind == kinds[0] ? 0 : e.kind == kinds[1] ? 1 : -1;
    if (rank >= 0) keyed.emplace_back(rank, unicode_lower(e.name), e.id);
  }
  // Tuples compare rank first, then name, then id. An element of the first kind named "z" thus
  // precedes one of the second kind named "a", and equal names still have a fixed order through
  // their ids.
  std::sort(keyed.begin(), keyed.end());
  std::vector<Id> ids;
  ids.reserve(keyed.size());
  for (const auto& [rank, name, id] : keyed) ids.push_back(id);
  return ids;
}

}  // namespace vel
