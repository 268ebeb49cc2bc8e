#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/json/json_parse.hpp"
#include "document/json/json_value.hpp"
#include "model/records.hpp"
#include "model/result.hpp"

namespace vel {

// The whole-document form: format and version followed by the document's members in the same object.
struct ModelFile {
  std::string format;
  std::uint32_t version = 0;
  Document document;
};

// The view a read view starts from: the fields absent from its text keep these values.
Diagram unread_diagram();

// One view of the whole-document form: an object, or an array in field order.
Result<Diagram> read_diagram(const JsonValue& v);

// Reads the whole text as one ModelFile object. Every refusal carries a position: "{} at line {} column {}".
Result<ModelFile> parse_model_file(std::string_view text, TextBytes bytes = TextBytes::Unchecked);

}  // namespace vel
