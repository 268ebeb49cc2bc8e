#pragma once

#include <string>

#include "model/records.hpp"

namespace vel {

// The whole document as one compact JSON object, lists in stored order and coordinates exact. Two document
// states are equal exactly when their snapshots are equal byte for byte. The text is written into the
// buffer given, whose room is used again.
std::string serialize_document_snapshot(const Document& doc, std::string buffer = {});

}  // namespace vel
