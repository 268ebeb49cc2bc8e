#pragma once

#include <filesystem>
#include <string>

#include "interchange/ameff_reader.hpp"
#include "model/result.hpp"

namespace vel {

// The commands' side of the exchange format: whole files in, whole files out.

// Reads the file whole and imports it into a new document. A file that cannot be read, or is no UTF-8 text,
// fails with "openen mislukt: {}"; otherwise the import's own result.
Result<AmeffImport> import_ameff_file(const std::filesystem::path& path);

// Writes the whole repository with all its views to the file through the safe write; fails with
// "exporteren mislukt: {}" and the system's reason.
Status export_model_ameff_file(const Document& doc, const std::filesystem::path& path);

// The suggested file name of the model's export: its name made safe, with the extension xml.
std::string ameff_export_file_name(const Model& model);

}  // namespace vel
