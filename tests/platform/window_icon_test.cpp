#include "platform/window_icon.hpp"

#include <gtest/gtest.h>

namespace vel {
namespace {

TEST(WindowIcon, TheCarriedIconDecodesTo256By256StraightPixels) {
  auto icon = window_icon();
  ASSERT_TRUE(icon.ok()) << icon.error();
  EXPECT_EQ(icon->width, 256);
  EXPECT_EQ(icon->height, 256);
  ASSERT_EQ(icon->rgba.size(), 256u * 256u * 4u);
  // The corner lies outside the rounded tile: fully transparent, and then all zero.
  for (int channel = 0; channel < 4; ++channel) EXPECT_EQ(icon->rgba[channel], 0);
  // The centre is opaque.
  std::size_t centre = (128u * 256u + 128u) * 4u;
  EXPECT_EQ(icon->rgba[centre + 3], 255);
}

TEST(WindowIcon, RefusesBytesThatAreNoImage) {
  const unsigned char bytes[] = {'n', 'i', 'e', 't', 's'};
  EXPECT_FALSE(decode_icon(bytes).ok());
}

}  // namespace
}  // namespace vel
