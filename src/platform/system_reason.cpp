#include "platform/system_reason.hpp"

#include <cerrno>
#include <cstring>

namespace vel {

std::string system_reason(int error_number) {
  switch (error_number) {
    case ENOENT:
      return "bestand of map bestaat niet";
    case EACCES:
    case EPERM:
      return "geen toegang";
    case ENOSPC:
    case EDQUOT:
      return "schijf vol";
    case EFBIG:
      return "bestand te groot";
    case EROFS:
      return "alleen-lezen bestandssysteem";
    case EISDIR:
      return "dit is een map";
    case ENOTDIR:
      return "een deel van het pad is geen map";
    default:
      return std::strerror(error_number);
  }
}

std::string system_reason(const std::error_code& error) {
  const bool numbered =
      error.category() == std::generic_category() || error.category() == std::system_category();
  return numbered ? system_reason(error.value()) : error.message();
}

}  // namespace vel
