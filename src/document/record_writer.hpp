#pragma once

#include "document/json/json_writer.hpp"
#include "model/records.hpp"

namespace vel {

inline constexpr std::string_view document_format_tag = "quindarel";
inline constexpr std::uint32_t document_format_version = 2;

// The members of the records that both document forms write alike, without the enclosing braces, so that the
// line form can put its `type` member in front.
void write_element_members(JsonWriter& out, const Element& element);
void write_relationship_members(JsonWriter& out, const Relationship& relationship);
void write_folder_members(JsonWriter& out, const Folder& folder);

// `format` and `version` as both forms begin.
void write_format_members(JsonWriter& out);
// Empties the text and gives it room for the written form of the document, keeping any larger room it has.
// New room of a large document is asked to be backed by large pages.
void make_room_for(const Document& doc, std::string& text);

void write_optional_id(JsonWriter& out, const std::optional<Id>& id);
// Writes the member only when the id is present.
void write_id_member_if_present(JsonWriter& out, std::string_view key, const std::optional<Id>& id);

}  // namespace vel
