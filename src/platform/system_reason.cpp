/*
 * Turns an error number into a short Dutch reason for a message. The overload for std::error_code
 * passes on to the numeric one, so the two give the same text for the same error. Numbers outside
 * the table still yield a usable text that carries the number.
 */
#include "platform/system_reason.hpp"

#include <cerrno>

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
    case ENOMEM:
      return "onvoldoende geheugen";
    case EIO:
      return "lees- of schrijffout van het apparaat";
    case ENAMETOOLONG:
      return "naam te lang";
    case ELOOP:
      return "te veel symbolische koppelingen";
    case EMFILE:
    case ENFILE:
      return "te veel open bestanden";
    case EEXIST:
      return "bestaat al";
    case EBUSY:
    case ETXTBSY:
      return "bestand in gebruik";
    case EINVAL:
      return "ongeldige bewerking voor dit bestand";
    case ENXIO:
    case ENODEV:
      return "apparaat niet beschikbaar";
    case EXDEV:
      return "ander bestandssysteem";
    default:
      return "systeemfout " + std::to_string(error_number);
  }
}

std::string system_reason(const std::error_code& error) {
  // Only these two categories have their values looked up in the errno table. A value from another
  // category could equal ENOENT by chance, so it is shown as a bare number.
  const bool numbered =
      error.category() == std::generic_category() || error.category() == std::system_category();
  return numbered ? system_reason(error.value()) : "systeemfout " + std::to_string(error.value());
}

}  // namespace vel
