// The document reader on any text: it decides the form itself, a file of record lines or one whole-document
// object. Seed corpus: the document fixtures in both forms.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "document_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vel::check_document_text(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
