/*
 * Builds the file names and folders of exported views and shortens names by bytes rather than
 * characters, since NAME_MAX counts bytes. Both functions cut through the same helper, so a UTF-8
 * character is never split.
 */
#include "export/export_names.hpp"

#include <glib.h>

#include <algorithm>
#include <climits>

#include "interchange/export_format.hpp"
#include "model/operations/folders.hpp"

namespace vel {

namespace {

// The longest start of the text of at most `bytes` bytes that ends on a character boundary.
std::string_view cut_to_bytes(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  // The search starts one byte past the limit, so that a cut falling exactly between two
  // characters keeps all the bytes. With a limit of 2, "aé" (3 bytes) is cut to "a", because its
  // second character starts at byte 1 and ends beyond the limit.
  const char* end = g_utf8_find_prev_char(text.data(), text.data() + bytes + 1);
  return text.substr(0, end ? static_cast<std::size_t>(end - text.data()) : 0);
}

}  // namespace

std::string numbered_file_name(std::string_view name, int number, std::string_view extension) {
  const std::string tail =
      (number == 1 ? std::string() : " (" + std::to_string(number) + ")") + "." + std::string(extension);
  // The tail is measured first and the name gets what is left: with a NAME_MAX of 255, " (2).png"
  // takes 8 bytes and leaves 247.
  const std::size_t room = NAME_MAX > tail.size() ? NAME_MAX - tail.size() : 0;
  return std::string(cut_to_bytes(name, room)) + tail;
}

std::filesystem::path view_export_folder(const std::filesystem::path& chosen, const Document& document,
                                         const Diagram& view) {
  std::filesystem::path folder = chosen;
  const auto& folders = document.folders;
  // A folder id that the document does not know counts as no folder.
  if (!view.folder ||
      std::none_of(folders.begin(), folders.end(), [&](const Folder& f) { return f.id == *view.folder; }))
    return folder;
  const std::string names = folder_path(document, *view.folder);
  constexpr std::string_view separator = " / ";
  std::size_t start = 0;
  while (true) {
    const std::size_t end = names.find(separator, start);
    // For the last piece `end` is npos, and substr then stops at the end of the text.
    const std::string piece = safe_file_name(std::string_view(names).substr(start, end - start));
    folder /= std::string(cut_to_bytes(piece, NAME_MAX));
    if (end == std::string::npos) break;
    start = end + separator.size();
  }
  return folder;
}

}  // namespace vel
