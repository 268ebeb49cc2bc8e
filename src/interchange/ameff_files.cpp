/*
 * Moves exchange models between disk and memory and words the failures for the user. Importing
 * reads all bytes, checks the encoding and hands the text to read_ameff; exporting passes the
 * result of write_ameff to the safe write.
 */
#include "interchange/ameff_files.hpp"

#include <glib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "interchange/ameff_writer.hpp"
#include "interchange/export_format.hpp"
#include "platform/safe_write.hpp"
#include "platform/system_reason.hpp"

namespace vel {

namespace {

std::string last_system_reason() {
  return system_reason(errno);
}

}  // namespace

Result<AmeffImport> import_ameff_file(const std::filesystem::path& path) {
  auto failure = [](std::string reason) { return Result<AmeffImport>::failure("openen mislukt: " + reason); };
  // Some platforms open a directory as a stream without complaint, so it is refused first. An
  // error of the check itself is passed over, and opening the file then reports it.
  if (std::error_code ec; std::filesystem::is_directory(path, ec)) return failure(system_reason(EISDIR));
  // Cleared so that a reason left by an earlier call is not reported.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return failure(last_system_reason());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return failure(last_system_reason());
  // This check also refuses a zero byte within the text.
  if (!g_utf8_validate_len(text.data(), text.size(), nullptr))
    return failure("het bestand is geen UTF-8-tekst");
  return read_ameff(text);
}

Status export_model_ameff_file(const Document& doc, const std::filesystem::path& path) {
  Status written = write_file_safely(path, write_ameff(doc));
  if (!written) return fail("exporteren mislukt: " + written.error());
  return written;
}

std::string ameff_export_file_name(const Model& model) {
  return safe_file_name(model.name) + "." + std::string(export_format_extension(ExportFormat::Ameff));
}

}  // namespace vel
