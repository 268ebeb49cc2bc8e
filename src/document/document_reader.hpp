#pragma once

#include <string>
#include <string_view>

#include "model/records.hpp"
#include "model/result.hpp"

namespace vel {

// How records are read: straight from the text where their shape allows, or always through the JSON tree.
// Both give the same document or message; the second stands as the measure of the first.
enum class RecordReading : unsigned char { Direct, TreeOnly };

// Reads a document text in either form (JSON lines when the first line is a header, else the whole-document
// object), checks format and version, attaches view contents, checks the relationships and repairs the
// result. A refusal is one Dutch message; nothing of a partly read document survives.
Result<Document> parse_document(std::string_view text, RecordReading reading = RecordReading::Direct);

// Reads the whole file and parses it; "openen mislukt: {}" when it cannot be read or is not UTF-8.
Result<Document> read_document_file(const std::string& path);

}  // namespace vel
