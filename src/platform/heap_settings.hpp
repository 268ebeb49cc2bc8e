#pragma once

namespace vel {

// The program's heap keeps freed memory for its next blocks, up to a gigabyte a block and a gigabyte at its
// end, instead of handing large blocks back to the system at once. The texts of a large document, made afresh
// on every open, save and snapshot, then land in memory the program touched before: mapping a fresh page
// costs many times the writing of it. Called once at program start.
void use_program_heap_settings();

}  // namespace vel
