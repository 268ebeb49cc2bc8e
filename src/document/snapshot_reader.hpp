#pragma once

#include <optional>
#include <string_view>

#include "document/model_file_reader.hpp"

namespace vel {

// The whole-document form of a text known to be valid UTF-8, read straight from the text. A record of a shape
// the direct reading does not take (a decision table, an escape by code point, an unknown member) is read
// from its own text by the tree reader. Nothing when the tree reader of the whole text must judge it, as
// it then gives the refusal; otherwise the same file as that reader gives.
std::optional<ModelFile> scan_model_file(std::string_view text);

}  // namespace vel
