#pragma once

#include "document/json/json_scanner.hpp"
#include "model/records.hpp"

namespace vel {

// The records both document forms hold alike, read straight from the text in the plain shape the writer gives
// them: the members of an object after its opening brace, or after a first member already taken (the tag of a
// line). Each answers false where the tree reader may judge the text otherwise, leaving the record to it.
bool take_element_members(JsonScanner& s, bool after_member, Element& element);
bool take_relationship_members(JsonScanner& s, bool after_member, Relationship& relationship);
bool take_folder_members(JsonScanner& s, bool after_member, Folder& folder);

}  // namespace vel
