#pragma once

#include "model/result.hpp"

namespace vel {

// Makes the calling thread's default text font map one that knows the carried font and nothing else, so
// that every picture sets its text in that face whatever fonts the system has, or lacks. The font map is
// made once per thread, the font file once per process.
Status use_carried_font_map();

}  // namespace vel
