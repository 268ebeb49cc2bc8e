#pragma once

#include <cstddef>

namespace vel {

// The program's heap keeps freed memory for its next blocks, up to a gigabyte a block and a gigabyte at its
// end, instead of handing large blocks back to the system at once. The texts of a large document, made afresh
// on every open, save and snapshot, then land in memory the program touched before: mapping a fresh page
// costs many times the writing of it. The threads that work beside the main one take their blocks from the
// same heap, so that what one frees serves the other. Called once at program start.
void use_program_heap_settings();

// Readies the heap for about `bytes` of new blocks, such as the records of a document about to be read: where
// the heap has to grow for them, its growth is asked to be backed by large pages, so that the blocks meet
// fresh memory a large page at a time instead of a small page at a time. Memory the heap already holds is
// used as it is; nothing is touched here.
void prepare_heap_growth(std::size_t bytes);

}  // namespace vel
