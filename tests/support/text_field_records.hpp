#pragma once

#include <optional>
#include <string>

namespace vel::test {

// What is wrong with the undo and redo records of the text field that holds the keyboard, if anything: each
// record, replayed from the last, must delete and insert within the text as the ones after it left it. A
// record that does not fit makes the field's Ctrl+Z (or Ctrl+Y) write outside its text, which the toolkit's
// assertion catches only at times.
std::optional<std::string> misfit_text_field_records();

}  // namespace vel::test
