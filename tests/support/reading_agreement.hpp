#pragma once

#include <string>
#include <string_view>

#include "document/document_file.hpp"
#include "document/document_reader.hpp"
#include "document/json/json_parse.hpp"
#include "document/line_readers.hpp"
#include "document/line_readers_from_text.hpp"
#include "document/model_file_reader.hpp"
#include "document/snapshot.hpp"
#include "document/snapshot_reader.hpp"

namespace vel::test {

// Where the direct reading of record text and the tree reader part ways on a text, in words; empty when they
// agree: each line read directly is the line the tree reader gives, a whole-document file read directly is
// the file it gives, and the whole text gives the same document or the same message both ways. `direct` is
// what parse_document(text) gave.
inline std::string reading_disagreement(std::string_view text, const Result<Document>& direct) {
  const auto tree = parse_document(text, RecordReading::TreeOnly);
  if (direct.ok() != tree.ok())
    return "document read one way only: " + (direct.ok() ? tree.error() : direct.error());
  if (!direct.ok() && direct.error() != tree.error())
    return "messages differ: " + direct.error() + " | " + tree.error();
  if (direct.ok()) {
    // A view without an id, or with a repeated one, is given a fresh random id: such ids are not compared
    // here, but in the records read below.
    Document same_ids = *tree;
    for (std::size_t i = 0; i < same_ids.diagrams.size() && i < direct->diagrams.size(); ++i)
      same_ids.diagrams[i].id = direct->diagrams[i].id;
    if (serialize_document_snapshot(*direct) != serialize_document_snapshot(same_ids))
      return "documents differ";
  }
  if (!is_valid_utf8(text)) return {};

  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = end + 1;
    Line scanned, parsed;
    if (!scan_line(line, scanned)) continue;
    if (!parse_line_into(line, parsed, TextBytes::ValidUtf8))
      return "line read directly only: " + std::string(line);
    std::string a, b;
    write_document_line(a, scanned);
    write_document_line(b, parsed);
    if (a != b) return "lines differ: " + a + " | " + b;
  }

  if (auto scanned = scan_model_file(text)) {
    auto parsed = parse_model_file(text, TextBytes::ValidUtf8);
    if (!parsed) return "file read directly only: " + parsed.error();
    if (scanned->format != parsed->format || scanned->version != parsed->version ||
        serialize_document_snapshot(scanned->document) != serialize_document_snapshot(parsed->document))
      return "files differ";
  }
  return {};
}

inline std::string reading_disagreement(std::string_view text) {
  return reading_disagreement(text, parse_document(text));
}

}  // namespace vel::test
