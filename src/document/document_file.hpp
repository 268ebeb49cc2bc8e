#pragma once

#include <string>

#include "document/document_lines.hpp"
#include "model/records.hpp"
#include "model/result.hpp"

namespace vel {

// Appends one record as a compact JSON object, `type` first, and a line feed.
void write_document_line(std::string& out, const Line& line);

// The whole JSON-lines text: header, model, folders, views, elements and relationships by ascending id, then
// per view (by id) the nodes, connections and view references by their key, then the notes as stored.
std::string document_file_text(const Document& doc);

// Saves the document through the safe write, so that a failed save leaves the old file as it was. Fails with
// "opslaan mislukt: {}".
Status write_document_file(const Document& doc, const std::string& path);

}  // namespace vel
