// The record lines of a document file: every input follows a valid header line, so that the mutations work on
// the records rather than on the header. Seed corpus: the record lines of the document fixtures.
#include <cstddef>
#include <cstdint>
#include <string>

#include "document_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text = "{\"format\":\"quindarel\",\"version\":2}\n";
  text.append(reinterpret_cast<const char*>(data), size);
  vel::check_document_text(text);
  return 0;
}
