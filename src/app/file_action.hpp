#pragma once

#include <cstdint>

namespace vel {

// The commands that replace the document or end the program, held back while the user is asked whether to
// save.
enum class FileAction : std::uint8_t { New, Open, ImportExchange, Quit };

}  // namespace vel
