#pragma once

#include <imgui.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vel {

// Where each of a list of wrapped messages begins, measured at one wrap width and font size and kept until
// the messages (by their generation) or these change.
struct MessageTops {
  std::uint64_t generation = 0;
  float wrap_width = 0.0f;
  float font_size = 0.0f;
  std::vector<float> tops;  // tops[i]: the height of the messages before message i; one more than messages
};

// The messages one under the other, each wrapped at the window's edge in the colour: only those that meet
// the window's clip rectangle are drawn, the others take their room. `generation` rises whenever the
// messages change.
void show_message_list(const std::vector<std::string>& messages, std::uint64_t generation, MessageTops& kept,
                       const ImVec4& colour);

}  // namespace vel
