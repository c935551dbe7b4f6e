/*
 * Checks how color transforms combine and what counts as identity.
 */
#include <gtest/gtest.h>

#include "platform/geom/ColorTransform.h"

using platform::geom::ColorTransform;

TEST(ColorTransform, ConcatAppliesThisThenTheSecond) {
  // Four multipliers, then four offsets. First channel: (c * 2 + 10) * 3 + 1 = 6c + 31.
  ColorTransform first(2, 1, 0.5, 0.5, 10, 0, -20, 4);
  ColorTransform second(3, 0.5, 1, 2, 1, 8, 0, -2);
  ColorTransform both = first;
  both.concat(second);
  // For each channel: (c * m1 + o1) * m2 + o2.
  EXPECT_EQ(both, ColorTransform(6, 0.5, 0.5, 1, 31, 8, -20, 6));
  EXPECT_FALSE(both.isIdentity());
  ColorTransform id;
  EXPECT_TRUE(id.isIdentity());
  id.concat(first);
  EXPECT_EQ(id, first);
}
