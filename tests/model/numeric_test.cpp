/*
 * Checks saturate_cast from float and double to integer types of several widths. NaN gives zero, a
 * value past either end gives the limit on that side, and a value in range loses its fraction.
 */
#include "model/numeric.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace vel {
namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

TEST(SaturateCast, NanIsZeroAndOutOfRangeIsTheNearestLimit) {
  EXPECT_EQ(saturate_cast<std::int32_t>(nan), 0);
  EXPECT_EQ(saturate_cast<std::int32_t>(inf), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(saturate_cast<std::int32_t>(-inf), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(saturate_cast<std::int32_t>(3e9f), std::numeric_limits<std::int32_t>::max());
  // 2^31 is exact in a double and one past the int32 maximum, so it must clamp. The next input is
  // the maximum itself and must come through unchanged.
  EXPECT_EQ(saturate_cast<std::int32_t>(2147483648.0), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(saturate_cast<std::int32_t>(2147483647.0), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(saturate_cast<std::int32_t>(-2147483649.0), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(saturate_cast<std::int64_t>(9.3e18), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(saturate_cast<std::uint64_t>(1e30), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(saturate_cast<std::uint32_t>(-5.0f), 0u);
  EXPECT_EQ(saturate_cast<std::uint8_t>(300.0), 255);
}

TEST(SaturateCast, InRangeTruncatesTowardZero) {
  EXPECT_EQ(saturate_cast<std::int32_t>(41.9f), 41);
  EXPECT_EQ(saturate_cast<std::int32_t>(-41.9), -41);
  EXPECT_EQ(saturate_cast<std::uint32_t>(-0.5), 0u);
  // -2^53 is exact in a double, so no digit may change.
  EXPECT_EQ(saturate_cast<std::int64_t>(-9007199254740992.0), -9007199254740992);
  // Also requires the cast to work in a constant expression.
  static_assert(saturate_cast<int>(1.5) == 1);
}

}  // namespace
}  // namespace vel
