// The stored settings on any text: settings or a message, never a crash; settings that read write a text that
// reads back to the same text. Seed corpus: tests/fixtures/settings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto read = vel::deserialize_settings(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.ok()) return 0;
  const std::string text = vel::serialize_settings(*read);
  auto again = vel::deserialize_settings(text);
  if (!again.ok() || vel::serialize_settings(*again) != text) __builtin_trap();
  return 0;
}
