/*
 * Checks rectangle edges, emptiness, overlap, containment and in-place changes. One rule links the
 * tests: a rectangle covers its left and top edges but not its right and bottom ones. So touching
 * rectangles do not intersect, and one without a positive width and height covers nothing.
 */
#include <gtest/gtest.h>

#include "platform/geom/Rectangle.h"

using platform::geom::Point;
using platform::geom::Rectangle;

TEST(Rectangle, EdgesAndCorners) {
  Rectangle r{1, 2, 10, 20};
  EXPECT_EQ(r.left(), 1);
  EXPECT_EQ(r.right(), 11);
  EXPECT_EQ(r.top(), 2);
  EXPECT_EQ(r.bottom(), 22);
  EXPECT_EQ(r.topLeft(), (Point{1, 2}));
  EXPECT_EQ(r.bottomRight(), (Point{11, 22}));
}

TEST(Rectangle, EmptinessCoversZeroNegativeAndNaNSizes) {
  // NaN needs its own case: width <= 0 is false for it, yet the rectangle must count as empty.
  const Rectangle empty[] = {{0, 0, 0, 5}, {0, 0, 5, 0}, {0, 0, -1, 5}, {0, 0, 5, -3}, {0, 0, NAN, 5}};
  for (const Rectangle& r : empty) EXPECT_TRUE(r.isEmpty()) << r.width << "x" << r.height;
  EXPECT_FALSE((Rectangle{-5, -5, 0.5, 0.5}).isEmpty());
}

TEST(Rectangle, IntersectionAndUnion) {
  struct Case {
    Rectangle a, b, intersection, union_;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}, {0, 0, 15, 15}},
      {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}},
      // Touching edges share no area.
      {{0, 0, 10, 10}, {10, 0, 5, 5}, {0, 0, 0, 0}, {0, 0, 15, 10}},
      {{0, 0, 10, 10}, {20, 20, 1, 1}, {0, 0, 0, 0}, {0, 0, 21, 21}},
      // An empty rectangle contributes nothing, wherever it is.
      {{0, 0, 10, 10}, {-50, -50, 0, 100}, {0, 0, 0, 0}, {0, 0, 10, 10}},
      {{-50, -50, 100, 0}, {1, 2, 3, 4}, {0, 0, 0, 0}, {1, 2, 3, 4}},
      {{-50, -50, 100, 0}, {7, 7, -1, -1}, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.b.x << "," << c.b.y << "," << c.b.width << "," << c.b.height);
    EXPECT_EQ(c.a.intersection(c.b), c.intersection);
    // Both operations are run with the operands swapped as well, since the order must not matter.
    EXPECT_EQ(c.b.intersection(c.a), c.intersection);
    EXPECT_EQ(c.a.intersects(c.b), !c.intersection.isEmpty());
    EXPECT_EQ(c.a.union_(c.b), c.union_);
    EXPECT_EQ(c.b.union_(c.a), c.union_);
  }
}

TEST(Rectangle, ContainmentIsHalfOpen) {
  Rectangle r{0, 0, 10, 5};
  EXPECT_TRUE(r.contains(0, 0));
  EXPECT_TRUE(r.contains(9.999, 4.999));
  EXPECT_FALSE(r.contains(10, 0));
  EXPECT_FALSE(r.contains(0, 5));
  EXPECT_FALSE(r.contains(-0.001, 2));
  EXPECT_TRUE(r.containsPoint(Point{5, 2}));
  EXPECT_FALSE(r.containsPoint(Point{5, 5}));
  // A rectangle contains itself, although its own bottom right corner is not a contained point.
  EXPECT_TRUE(r.containsRect(Rectangle{0, 0, 10, 5}));
  EXPECT_TRUE(r.containsRect(Rectangle{2, 1, 3, 3}));
  // The right edge is 2 + 9 = 11, past 10.
  EXPECT_FALSE(r.containsRect(Rectangle{2, 1, 9, 3}));
  // An empty rectangle is not contained, even with its corner inside.
  EXPECT_FALSE(r.containsRect(Rectangle{2, 1, 0, 0}));
}

TEST(Rectangle, OffsetInflateAndCopies) {
  Rectangle r{1, 2, 3, 4};
  Rectangle c = r.clone();
  c.offset(10, 20);
  EXPECT_EQ(c, (Rectangle{11, 22, 3, 4}));
  // Each side moves outwards, so sizes grow by twice the amount: x 11 - 1 = 10, width 3 + 2 = 5.
  c.inflate(1, 2);
  EXPECT_EQ(c, (Rectangle{10, 20, 5, 8}));
  EXPECT_TRUE(r.equals(Rectangle{1, 2, 3, 4}));
  r.setTo(-1, -2, 0, 7);
  EXPECT_TRUE(r.equals(Rectangle{-1, -2, 0, 7}));
  EXPECT_FALSE(r.equals(c));
}
