#pragma once

#include <string>
#include <string_view>

#include "../tests/support/reading_agreement.hpp"
#include "document/document_file.hpp"
#include "document/document_reader.hpp"
#include "document/snapshot.hpp"

namespace vel {

// Any text gives a document or a message, never a crash, and the same one whether its records are read
// straight from the text or through the JSON tree. A document read from it writes both forms, and each reads
// back: the snapshot to the very same snapshot.
inline void check_document_text(std::string_view text) {
  auto read = parse_document(text);
  if (!test::reading_disagreement(text, read).empty()) __builtin_trap();
  if (!read.ok()) return;
  const std::string snapshot = serialize_document_snapshot(*read);
  auto again = parse_document(snapshot);
  if (!again.ok() || serialize_document_snapshot(*again) != snapshot) __builtin_trap();
  if (!parse_document(document_file_text(*read)).ok()) __builtin_trap();
}

}  // namespace vel
