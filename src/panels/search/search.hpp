#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/catalogue.hpp"
#include "model/records.hpp"

namespace vel {

// What the search is narrowed to: every type, the types of one layer, or one type.
struct SearchTypeFilter {
  enum class Kind : std::uint8_t { AllTypes, OneLayer, OneType };

  Kind kind = Kind::AllTypes;
  Layer layer = Layer::Strategy;             // OneLayer
  ElementType type = ElementType::Resource;  // OneType

  static SearchTypeFilter all_types() { return {}; }
  static SearchTypeFilter one_layer(Layer l) { return {Kind::OneLayer, l, ElementType::Resource}; }
  static SearchTypeFilter one_type(ElementType t) { return {Kind::OneType, Layer::Strategy, t}; }

  bool passes(ElementType t) const;
  friend bool operator==(const SearchTypeFilter&, const SearchTypeFilter&) = default;
};

// The open search of the canvas pane. A replacement, even an empty one, shows the replace bar.
struct SearchState {
  std::string query;
  std::optional<std::string> replacement;
  std::size_t hit_index = 0;  // of the shown hit in the view's hits
  SearchTypeFilter type_filter;
  bool focus_requested = true;  // the query field takes the keyboard on its next drawing
};

// The search narrows anything: a query with a word in it, or a type filter.
bool search_is_active(const SearchState& search);

// "Alle typen", the layer's name or the type's name.
std::string search_type_filter_label(const SearchTypeFilter& filter);

// The text a query is looked for in: name, type name and documentation on three lines, lower-cased.
std::string searchable_text(const Element& element);

// Where the word first occurs in the text at or after `from`; npos when it does not.
std::size_t find_word(std::string_view text, std::string_view word, std::size_t from = 0);

// The query lower-cased and cut at every run of white space; no empty words.
std::vector<std::string> query_words(std::string_view query);

// The hit rule with the query cut into words once: an element passes the type filter and its searchable
// text holds every word.
class SearchMatcher {
 public:
  explicit SearchMatcher(const SearchState& search);
  bool type_passes(ElementType kind) const { return filter_.passes(kind); }
  const std::vector<std::string>& words() const { return words_; }
  bool text_matches(std::string_view lowered_text) const;
  bool matches(const Element& element) const;
  // Every hit of this rule is a hit of the earlier one: its filter lies within the earlier filter and each
  // earlier word lies within one of its words.
  bool narrows(const SearchMatcher& earlier) const;
  friend bool operator==(const SearchMatcher&, const SearchMatcher&) = default;

 private:
  std::vector<std::string> words_;
  SearchTypeFilter filter_;
};

bool element_matches_search(const SearchState& search, const Element& element);

// Replaces the trimmed query, case-insensitively, left to right and without overlaps, in the names of the
// given elements that match the search; answers how many names changed. Nothing without a replacement or
// with a blank query.
std::size_t replace_in_element_names(const SearchState& search, Model& model, std::span<const Id> elements);

}  // namespace vel
