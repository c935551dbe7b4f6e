/*
 * Checks point arithmetic and copying, using 3-4-5 triangles so that lengths come out whole.
 */
#include <gtest/gtest.h>

#include "platform/geom/Point.h"

using platform::geom::Point;

TEST(Point, ArithmeticLeavesOperandsAlone) {
  Point p{3, 4}, q{1, -2};
  EXPECT_EQ(p.length(), 5);
  EXPECT_EQ(p.add(q), (Point{4, 2}));
  EXPECT_EQ(p.subtract(q), (Point{2, 6}));
  EXPECT_EQ(p, (Point{3, 4}));
  EXPECT_EQ(Point::distance(Point{1, 1}, Point{4, 5}), 5);
  Point c = p.clone();
  // Changing the clone must not reach p.
  c.setTo(7, 8);
  EXPECT_TRUE(c.equals(Point{7, 8}));
  EXPECT_FALSE(c.equals(p));
}
