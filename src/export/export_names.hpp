#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "model/records.hpp"

namespace vel {

// "{name}.{extension}" for number 1, else "{name} ({number}).{extension}"; a name too long for the file
// system is cut at a character boundary, so the number and the extension stay.
std::string numbered_file_name(std::string_view name, int number, std::string_view extension);

// The folder that mirrors the view's place in the views tree: the chosen folder, then one subfolder per name
// of the view's folder and its ancestors from the top down, each made a safe file name.
std::filesystem::path view_export_folder(const std::filesystem::path& chosen, const Document& document,
                                         const Diagram& view);

}  // namespace vel
