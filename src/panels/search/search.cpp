/*
 * Decides which elements a search accepts and replaces the query in their names. Both sides are
 * lower-cased before they are compared: the query is split into words, and each word must occur
 * somewhere in the element's searchable text. SearchMatcher holds the split words and the type
 * filter, so one matcher can test many elements. Replacing uses the matcher to choose elements,
 * but looks in the name for the whole trimmed query instead of its separate words.
 */
#include "panels/search/search.hpp"

#include <glib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "model/text/unicode.hpp"

namespace vel {

namespace {

// The byte length of the character at the start of the text, never past its end.
std::size_t character_length(std::string_view text) {
  // The length comes from the first byte alone, so the text must not be empty, and a character cut
  // off at the end would otherwise run past it.
  const auto* start = reinterpret_cast<const gchar*>(text.data());
  const auto length = static_cast<std::size_t>(g_utf8_next_char(start) - start);
  return std::min(length, text.size());
}

// The length of the stretch from the start of the name whose lower case is the needle; none when no stretch
// is.
std::optional<std::size_t> needle_stretch(std::string_view name, std::string_view needle) {
  // The prefix grows by a character and is lowered as a whole, because lower case can take a
  // different number of bytes. The result counts bytes of the name, not of the needle: "Orders"
  // with needle "order" gives 5.
  std::size_t end = 0;
  while (end < name.size()) {
    end += character_length(name.substr(end));
    const std::string lowered = unicode_lower(name.substr(0, end));
    if (lowered == needle) return end;
    if (lowered.size() > needle.size()) return std::nullopt;
  }
  return std::nullopt;
}

// Goes on behind each match in the name, so the replacement is not searched itself and matches do
// not overlap: "aaa" with "aa" replaced by "b" becomes "ba".
std::string replaced_name(std::string_view name, std::string_view needle, std::string_view replacement) {
  std::string out;
  std::size_t p = 0;
  while (p < name.size()) {
    if (const auto stretch = needle_stretch(name.substr(p), needle)) {
      out += replacement;
      p += *stretch;
    } else {
      const std::size_t length = character_length(name.substr(p));
      out += name.substr(p, length);
      p += length;
    }
  }
  return out;
}

}  // namespace

bool SearchTypeFilter::passes(ElementType t) const {
  switch (kind) {
    case Kind::AllTypes:
      return true;
    case Kind::OneLayer:
      return element_type_layer(t) == layer;
    case Kind::OneType:
      return t == type;
  }
  return false;
}

bool search_is_active(const SearchState& search) {
  return !is_blank(search.query) || search.type_filter.kind != SearchTypeFilter::Kind::AllTypes;
}

std::string search_type_filter_label(const SearchTypeFilter& filter) {
  switch (filter.kind) {
    case SearchTypeFilter::Kind::AllTypes:
      break;
    case SearchTypeFilter::Kind::OneLayer:
      return std::string(layer_display_name(filter.layer));
    case SearchTypeFilter::Kind::OneType:
      return std::string(element_type_display_name(filter.type));
  }
  return "Alle typen";
}

std::string searchable_text(const Element& element) {
  std::string text = element.name;
  // The line breaks keep a word from matching across the end of one field and the start of the
  // next.
  text += '\n';
  text += element_type_display_name(element.kind);
  text += '\n';
  text += element.documentation;
  return unicode_lower(text);
}

// A letter is looked for with memchr. Places of a longer word are tested sixteen at a time on its first and
// last letters; only a place holding both is compared in full.
std::size_t find_word(std::string_view text, std::string_view word, std::size_t from) {
  // Subtracting after the first test avoids the overflow that `from + word.size()` could have.
  if (from > text.size() || word.size() > text.size() - from) return std::string_view::npos;
  if (word.empty()) return from;
  const char* const begin = text.data();
  // For 10 bytes of text and a word of 3 this is begin + 8: the word can start at 0 to 7.
  const char* const end = begin + (text.size() - word.size() + 1);  // past the last place the word fits
  const std::size_t rest = word.size() - 1;
  const auto whole_at = [&](const char* at) { return std::memcmp(at + 1, word.data() + 1, rest) == 0; };
  const char* at = begin + from;
  if (rest == 0) {
    at = static_cast<const char*>(std::memchr(at, word.front(), static_cast<std::size_t>(end - at)));
    return at ? static_cast<std::size_t>(at - begin) : std::string_view::npos;
  }
#if defined(__SSE2__)
  const __m128i first = _mm_set1_epi8(word.front());
  const __m128i last = _mm_set1_epi8(word.back());
  // With 16 places left, the load at `at + rest` ends at the last byte of the text at the latest,
  // so neither load reads past it.
  for (; end - at >= 16; at += 16) {
    const __m128i starts = _mm_cmpeq_epi8(first, _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
    const __m128i ends = _mm_cmpeq_epi8(last, _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + rest)));
    // Each set bit is a place where both letters fit. The lowest is taken first and then cleared,
    // which makes the result the first occurrence: bits 2 and 4 give place 2, then 4.
    for (auto both = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(starts, ends))); both != 0;
         both &= both - 1) {
      const char* place = at + std::countr_zero(both);
      if (whole_at(place)) return static_cast<std::size_t>(place - begin);
    }
  }
#endif
  // Tests the last places, fewer than sixteen, or all of them without SSE2.
  for (; at < end; ++at)
    if (*at == word.front() && whole_at(at)) return static_cast<std::size_t>(at - begin);
  return std::string_view::npos;
}

std::vector<std::string> query_words(std::string_view query) {
  const std::string lowered = unicode_lower(query);
  std::vector<std::string> words;
  std::string word;
  for (std::string_view rest = lowered; !rest.empty();) {
    const std::string_view character = rest.substr(0, character_length(rest));
    if (!is_blank(character)) {
      word += character;
    } else if (!word.empty()) {
      // The exchange leaves `word` empty for the next one, so a run of blanks adds no empty words:
      // " Foo  bar" gives "foo" and "bar".
      words.push_back(std::exchange(word, {}));
    }
    rest.remove_prefix(character.size());
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

SearchMatcher::SearchMatcher(const SearchState& search)
    : words_(query_words(search.query)), filter_(search.type_filter) {}

// Compares bytes, so the text must already be lower-cased as searchable_text does. Without words
// it accepts every text.
bool SearchMatcher::text_matches(std::string_view lowered_text) const {
  return std::ranges::all_of(words_, [&](const std::string& word) {
    return find_word(lowered_text, word) != std::string_view::npos;
  });
}

bool SearchMatcher::matches(const Element& element) const {
  // The type is tested first, and the text is built only when there are words, because that copies
  // and lowers the documentation.
  return type_passes(element.kind) && (words_.empty() || text_matches(searchable_text(element)));
}

// True means that whatever this matcher accepts, the earlier one accepts too. Each earlier word
// must lie inside one of the present words: going from "ord" to "order cust" narrows, going back
// does not. False promises nothing either way.
bool SearchMatcher::narrows(const SearchMatcher& earlier) const {
  const SearchTypeFilter& before = earlier.filter_;
  const bool within =
      before.kind == SearchTypeFilter::Kind::AllTypes || filter_ == before ||
      (before.kind == SearchTypeFilter::Kind::OneLayer && filter_.kind == SearchTypeFilter::Kind::OneType &&
       element_type_layer(filter_.type) == before.layer);
  return within && std::ranges::all_of(earlier.words_, [&](const std::string& word) {
           return std::ranges::any_of(
               words_, [&](const std::string& mine) { return mine.find(word) != std::string::npos; });
         });
}

bool element_matches_search(const SearchState& search, const Element& element) {
  return SearchMatcher(search).matches(element);
}

std::size_t replace_in_element_names(const SearchState& search, Model& model, std::span<const Id> elements) {
  if (!search.replacement) return 0;
  // Inner blanks stay in the needle: " Foo bar " looks for "foo bar". An element can match through
  // separate words or its documentation and still keep its name.
  const std::string needle = unicode_lower(unicode_trim(search.query));
  if (needle.empty()) return 0;
  const SearchMatcher matcher(search);
  std::size_t changed = 0;
  for (const Id& id : elements) {
    Element* element = find_element_mut(model, id);
    if (!element || !matcher.matches(*element)) continue;
    std::string name = replaced_name(element->name, needle, *search.replacement);
    // Only names that really change are written and counted.
    if (name == element->name) continue;
    element->name = std::move(name);
    ++changed;
  }
  return changed;
}

}  // namespace vel
