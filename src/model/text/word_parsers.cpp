/*
 * Turns typed words into criticalities and RACI letters, and a criticality back into its word, by
 * way of two constant tables. Input is trimmed, then compared whole with the rows; blank or
 * unknown text gives nullopt.
 */
#include "model/text/word_parsers.hpp"

#include <array>
#include <string>
#include <utility>

#include "model/text/unicode.hpp"

namespace vel {

namespace {

// Rows must stand in the order of the enumeration's values, because criticality_word uses the
// value as an index without a bounds check.
constexpr std::array<std::pair<std::string_view, Criticality>, 5> criticality_words = {{
    {"geen", Criticality::None},
    {"beperkt", Criticality::Limited},
    {"gemiddeld", Criticality::Medium},
    {"hoog", Criticality::High},
    {"extreem", Criticality::Extreme},
}};

struct RaciWords {
  std::string_view letter;
  std::string_view word;
  RaciLetter value;
};
constexpr std::array<RaciWords, 4> raci_words = {{
    {"r", "responsible", RaciLetter::Responsible},
    {"a", "accountable", RaciLetter::Accountable},
    {"c", "consulted", RaciLetter::Consulted},
    {"i", "informed", RaciLetter::Informed},
}};

// Only A to Z fold; other bytes must match exactly.
bool equals_ascii_folded(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

}  // namespace

std::string_view criticality_word(Criticality criticality) {
  return criticality_words[static_cast<std::size_t>(criticality)].first;
}

std::optional<Criticality> parse_criticality_word(std::string_view text) {
  // The table's words are lower-case, so the input is lowered before comparing: " Hoog " becomes
  // "hoog" and gives High.
  const std::string word = unicode_lower(unicode_trim(text));
  for (const auto& [name, value] : criticality_words)
    if (word == name) return value;
  return std::nullopt;
}

std::optional<RaciLetter> parse_raci_letter(std::string_view text) {
  // Still a view into the caller's text; case is folded during the comparison, so nothing is
  // copied.
  const std::string_view word = unicode_trim(text);
  for (const auto& row : raci_words)
    if (equals_ascii_folded(word, row.letter) || equals_ascii_folded(word, row.word)) return row.value;
  return std::nullopt;
}

}  // namespace vel
