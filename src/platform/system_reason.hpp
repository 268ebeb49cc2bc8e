#pragma once

#include <string>
#include <system_error>

namespace vel {

// Why a file operation failed, for a message: the common reasons (missing file, no access, disk full, file
// too big, read-only) in Dutch, any other as the system words it.
std::string system_reason(int error_number);
std::string system_reason(const std::error_code& error);

}  // namespace vel
