#pragma once

#include <string>
#include <system_error>

namespace vel {

// Why a file operation failed, for a message, in Dutch: the common reasons by name, any other by its number.
std::string system_reason(int error_number);
std::string system_reason(const std::error_code& error);

}  // namespace vel
