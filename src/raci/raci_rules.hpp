#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/model_error.hpp"
#include "model/records.hpp"
#include "model/result.hpp"
#include "ui/painter/painter_colour.hpp"

namespace vel {

// A RACI matrix is never stored: a letter is a relationship from a party (Business Actor or Role) to an
// activity (Process or Function) that carries it. A RACI view holds only nodes; their rectangles order the
// rows (activities) and columns (parties).

bool is_raci_party(ElementType kind);
bool is_raci_activity(ElementType kind);

std::string_view raci_short_letter(RaciLetter letter);
std::string_view raci_full_name(RaciLetter letter);
Colour raci_letter_colour(RaciLetter letter);
inline constexpr Colour raci_problem_colour = rgb(224, 144, 0);

// What a cell shows: a letter, and whether it stands for an Assignment without a letter (which counts as R).
struct RaciCell {
  RaciLetter letter = RaciLetter::Responsible;
  bool unlettered_assignment = false;
};

std::optional<RaciCell> raci_cell(const Model& model, const Id& party, const Id& activity);
std::optional<RaciLetter> raci_cell_letter(const Model& model, const Id& party, const Id& activity);

// The cells of the whole repository, built once for many lookups (the matrix of a frame).
class RaciCellIndex {
 public:
  explicit RaciCellIndex(const Model& model);
  std::optional<RaciCell> cell(const Id& party, const Id& activity) const;
  // The cells of the activity's row as (party, cell), in no particular order.
  std::span<const std::pair<Id, RaciCell>> row(const Id& activity) const;

 private:
  struct PairHash {
    std::size_t operator()(const std::pair<Id, Id>& p) const;
  };
  std::unordered_map<std::pair<Id, Id>, RaciCell, PairHash> cells_;
  std::unordered_map<Id, std::vector<std::pair<Id, RaciCell>>, IdHash> rows_;
};

// The letter a click writes: an empty cell and an unlettered Assignment get R, then R → A → C → I → none.
std::optional<RaciLetter> next_raci_letter(const std::optional<RaciCell>& cell);

struct RaciMatrix {
  std::vector<Id> rows;     // activities, top to bottom
  std::vector<Id> columns;  // parties, left to right
};

RaciMatrix raci_view_axes(const Model& model, const Diagram& view);

// Rectangles of the laid-out view, in model units.
Rect raci_row_rect(std::size_t row);
Rect raci_column_rect(std::size_t column);

// Adds the element to its axis of the view, or moves it there, at the index (counted before it is taken out)
// or at the end, and lays the view out again.
Status place_in_raci_view(const Model& model, Diagram& view, const Id& element,
                          std::optional<std::size_t> index);
void remove_from_raci_view(const Model& model, Diagram& view, const Id& element);

// Writes the cell's letter, or clears the cell: at most one RACI relationship remains from the party to the
// activity, an Assignment for R and A where the table allows one, else a directed Association.
ModelResult<Unit> set_raci_letter(Document& doc, const Id& party, const Id& activity,
                                  std::optional<RaciLetter> letter);

// "geen A" or "meer dan één A", then "geen R", over the given parties.
std::vector<std::string> raci_row_problems(const RaciCellIndex& cells, const Id& activity,
                                           std::span<const Id> parties);
// The same over a set of parties, looking only at the row's own cells.
std::vector<std::string> raci_row_problems(const RaciCellIndex& cells, const Id& activity,
                                           const IdSet& parties);

// The matrix as CSV with ";", a header, one line per activity with its type, letters and problems.
std::string raci_csv(const Model& model, std::span<const Id> activities, std::span<const Id> parties);

// Every element of the two kinds: the first kind before the second, each by lower-cased name, then by id.
std::vector<Id> build_raci_matrix_list(const std::vector<Element>& elements,
                                       std::array<ElementType, 2> kinds);

}  // namespace vel
