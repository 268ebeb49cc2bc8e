#pragma once

#include <imgui.h>

namespace vel {

// Colours the toolkit's style has no slot for.
inline const ImVec4 warning_colour{1.0f, 0.78f, 0.35f, 1.0f};
inline const ImVec4 error_colour{1.0f, 0.42f, 0.42f, 1.0f};
inline const ImVec4 strong_text_colour{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace vel
