#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vel::test {

// A text of that many characters, words with two-byte letters among them.
inline std::string text_of_length(std::size_t characters) {
  static constexpr std::string_view words[] = {"Kassa ", "één ", "systeem ", "Ærø "};
  std::string out;
  std::size_t count = 0;
  for (std::size_t i = 0; count < characters; ++i)
    for (std::size_t at = 0; at < words[i % 4].size() && count < characters; ++count) {
      const std::size_t length = static_cast<unsigned char>(words[i % 4][at]) < 0x80 ? 1 : 2;
      out.append(words[i % 4].substr(at, length));
      at += length;
    }
  return out;
}

}  // namespace vel::test
