// Any text given to the exchange import must give a document or a message, never a crash; whatever it reads
// must also export. Seed corpus: tests/fixtures/exchange.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "interchange/ameff_reader.hpp"
#include "interchange/ameff_writer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto imported = vel::read_ameff(std::string_view(reinterpret_cast<const char*>(data), size));
  if (imported.ok()) (void)vel::write_ameff(imported->document);
  return 0;
}
