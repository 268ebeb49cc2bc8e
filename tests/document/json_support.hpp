#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "document/json/json_parse.hpp"
#include "document/json/json_value.hpp"

namespace vel::test {

// The first line of a document in record lines.
inline constexpr std::string_view lines_header = "{\"format\":\"quindarel\",\"version\":2}\n";

// One parsed JSON text for feeding a value reader.
struct Json {
  explicit Json(std::string_view text) {
    auto parsed = parse_json(text, json);
    EXPECT_TRUE(parsed) << text << ": " << parsed.error();
  }
  const JsonValue& value() const { return json.dom; }
  ParsedJson json;
};

// The refusal of a reader, or "" when it read.
template <class R>
std::string refusal(const R& result) {
  return result ? std::string() : result.error();
}

}  // namespace vel::test
