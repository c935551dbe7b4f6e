/*
 * Pins VxRect: its pool, overlap and containment tests, union, edge setters, rounding, copies and
 * access by name. A rectangle stores x, y, width and height, and the four edges are computed from
 * these, so moving an edge also changes a size. Rectangles taken by get or weak return to a shared
 * static pool through put or, if marked weak, through putWeak. The tests compare absolute pool
 * lengths and therefore rely on an empty pool at the start.
 */
#include "vorn/math/VxRect.h"

#include <cmath>
#include <string>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/math/VxPoint.h"

using runtime::Ref;
using vorn::math::VxPoint;
using vorn::math::VxRect;

namespace {

struct Box {
  double x, y, w, h;
};

// Compares the four stored fields exactly. A NaN field would fail even against NaN, so results
// that hold NaN need separate checks.
void expectBox(const Ref<VxRect>& r, Box b, const std::string& what) {
  EXPECT_EQ(r->x, b.x) << what;
  EXPECT_EQ(r->y, b.y) << what;
  EXPECT_EQ(r->width, b.w) << what;
  EXPECT_EQ(r->height, b.h) << what;
}

class VxRectTest : public EngineTest {
 protected:
  static int32_t pooled() { return VxRect::_pool->get_length(); }
};

TEST_F(VxRectTest, PutAndGetRecycleTheSameRectangle) {
  Ref<VxRect> r = VxRect::get(9, 9, 9, 9);
  r->put();
  // The second put finds the rectangle already in the pool and must not append it again.
  r->put();
  EXPECT_EQ(pooled(), 1);
  Ref<VxRect> again = VxRect::get(1, 2, 3, 4);
  EXPECT_EQ(again, r);
  // The old 9s must be gone: get overwrites all four fields of a recycled rectangle.
  expectBox(again, {1, 2, 3, 4}, "recycled");
  EXPECT_FALSE(again->_inPool);
}

// A weak rectangle returned by putWeak sits in the pool still marked weak; it
// must come out plain, and a stale put must not append it a second time.
TEST_F(VxRectTest, ReturnedWeakRectangleIsNeverHandedOutTwice) {
  Ref<VxRect> w = VxRect::weak(1, 1, 1, 1);
  EXPECT_TRUE(w->_weak);
  w->putWeak();
  // After the first putWeak, neither a second one nor the put below may add another entry,
  // although the weak mark is still set.
  w->putWeak();
  w->put();
  EXPECT_EQ(pooled(), 1);

  Ref<VxRect> taken = VxRect::get();
  ASSERT_EQ(taken, w);
  EXPECT_FALSE(taken->_weak);
  // putWeak acts only on a weak rectangle, and get has cleared the mark on this one.
  taken->putWeak();
  EXPECT_EQ(pooled(), 0);  // plain now: stays with its holder
  taken->put();
  taken->put();
  EXPECT_EQ(pooled(), 1);
}

TEST_F(VxRectTest, OverlapsIsStrictOnEverySide) {
  struct Case {
    Box a, b;
    bool overlaps;
  };
  // Sharing only an edge is no overlap: x = 10 against a right edge of 10 fails, while -5 + 5.01 =
  // 0.01 is enough. An empty rectangle strictly inside another still overlaps it, but two empty
  // ones at the same place do not.
  for (Case c : {Case{{0, 0, 10, 10}, {9.5, 0, 5, 5}, true}, Case{{0, 0, 10, 10}, {10, 0, 5, 5}, false},
                 Case{{0, 0, 10, 10}, {0, 10, 5, 5}, false}, Case{{0, 0, 10, 10}, {-5, -5, 5.01, 5.01}, true},
                 Case{{0, 0, 10, 10}, {0, 0, 10, 10}, true}, Case{{0, 0, 0, 0}, {0, 0, 0, 0}, false},
                 Case{{0, 0, 10, 10}, {5, 5, 0, 0}, true}, Case{{0, 0, 10, 10}, {10, 0, 0, 10}, false}}) {
    Ref<VxRect> a = VxRect::get(c.a.x, c.a.y, c.a.w, c.a.h), b = VxRect::get(c.b.x, c.b.y, c.b.w, c.b.h);
    EXPECT_EQ(a->overlaps(b), c.overlaps) << a->toString() << " / " << b->toString();
    // Asks again with the roles exchanged, because the answer must not depend on which rectangle
    // is the receiver.
    EXPECT_EQ(b->overlaps(a), c.overlaps) << b->toString() << " / " << a->toString();
  }
}

TEST_F(VxRectTest, ContainsCountsTheEdges) {
  Ref<VxRect> r = VxRect::get(0, 0, 10, 10);
  struct Case {
    double x, y;
    bool inside;
  };
  for (Case c : {Case{0, 0, true}, Case{10, 10, true}, Case{10.01, 5, false}, Case{5, -1, false}}) {
    EXPECT_EQ(r->containsVxPoint(VxPoint::get(c.x, c.y)), c.inside) << c.x << "," << c.y;
  }
  // The result is ignored. The empty point pool afterwards shows that containsVxPoint does not
  // return a weak point.
  r->containsVxPoint(VxPoint::weak(1, 1));
  EXPECT_EQ(VxPoint::_pool->get_length(), 0);
}

TEST_F(VxRectTest, UnionGrowsToTheBoundingBox) {
  struct Case {
    Box a, b, result;
  };
  // In the second case the left edge becomes min(0, -5) = -5 and the right edge stays max(10, -5 +
  // 1) = 10, so the width is 15. union_ changes and returns its receiver.
  for (Case c : {Case{{0, 0, 10, 10}, {5, 5, 10, 10}, {0, 0, 15, 15}},
                 Case{{0, 0, 10, 10}, {-5, 2, 1, 1}, {-5, 0, 15, 10}},
                 Case{{0, 0, 10, 10}, {2, 2, 1, 1}, {0, 0, 10, 10}}}) {
    Ref<VxRect> b = VxRect::get(c.b.x, c.b.y, c.b.w, c.b.h);
    Ref<VxRect> a = VxRect::get(c.a.x, c.a.y, c.a.w, c.a.h)->union_(b);
    expectBox(a, c.result, a->toString());
    expectBox(b, c.b, "argument unchanged");
  }
  // A NaN in x spoils x and width only; the vertical side is worked out separately and stays 0 and
  // 10.
  Ref<VxRect> n = VxRect::get(0, 0, 10, 10)->union_(VxRect::get(std::nan(""), 0, 1, 1));
  EXPECT_TRUE(std::isnan(n->x));
  EXPECT_TRUE(std::isnan(n->width));
  EXPECT_EQ(n->y, 0);
  EXPECT_EQ(n->height, 10);
}

TEST_F(VxRectTest, EdgeSettersKeepTheOppositeEdge) {
  struct Case {
    const char* edge;
    double (VxRect::*set)(double);
    Box start;
    double value;
    Box result;
  };
  // Setting left to 2 moves x to 2 and cuts the width from 10 to 8, so the right edge stays at 10.
  // Setting it to 12 passes that edge and gives width -2; the width is not held at 0.
  for (Case c : {Case{"left", &VxRect::set_left, {0, 0, 10, 10}, 2, {2, 0, 8, 10}},
                 Case{"left", &VxRect::set_left, {0, 0, 10, 10}, 12, {12, 0, -2, 10}},
                 Case{"right", &VxRect::set_right, {2, 0, 8, 10}, 4, {2, 0, 2, 10}},
                 Case{"top", &VxRect::set_top, {0, 0, 10, 10}, 3, {0, 3, 10, 7}},
                 Case{"bottom", &VxRect::set_bottom, {0, 0, 10, 10}, 4, {0, 0, 10, 4}}}) {
    Ref<VxRect> r = VxRect::get(c.start.x, c.start.y, c.start.w, c.start.h);
    // A setter returns the value it was given, not the size that results from it.
    EXPECT_EQ(((*r).*c.set)(c.value), c.value);
    expectBox(r, c.result, std::string(c.edge) + " = " + std::to_string(c.value));
  }
  Ref<VxRect> r = VxRect::get(2, 3, 4, 5);
  EXPECT_EQ(r->get_left(), 2);
  // The far edges are sums: 2 + 4 = 6 here, and 3 + 5 = 8 for the bottom.
  EXPECT_EQ(r->get_right(), 6);
  EXPECT_EQ(r->get_top(), 3);
  EXPECT_EQ(r->get_bottom(), 8);
}

TEST_F(VxRectTest, FloorAndCeilGoThroughInt) {
  expectBox(VxRect::get(0.5, -0.5, 1.5, 2.5)->floor(), {0, -1, 1, 2}, "floor");
  expectBox(VxRect::get(0.5, -0.5, 1.5, 2.5)->ceil(), {1, 0, 2, 3}, "ceil");
  // 4294967296 is 2^32 and wraps to 0 in a 32-bit Int, while NaN becomes the lowest Int.
  expectBox(VxRect::get(4294967296.5, std::nan(""), 0, 0)->floor(), {0, -2147483648.0, 0, 0}, "wrapped");
}

TEST_F(VxRectTest, CopiesAndSizes) {
  // set and setSize return the rectangle, so they can be chained; setSize leaves x and y alone.
  Ref<VxRect> r = VxRect::get()->set(1, 2, 3, 4)->setSize(5, 6);
  expectBox(r, {1, 2, 5, 6}, "set, setSize");
  Ref<VxRect> target = VxRect::get();
  EXPECT_EQ(r->copyTo(target), target);
  expectBox(target, {1, 2, 5, 6}, "copyTo");
  Ref<VxRect> w = VxRect::weak(7, 8, 9, 10);
  target->copyFrom(w);
  expectBox(target, {7, 8, 9, 10}, "copyFrom");
  // The weak w is still out of the pool, so copyFrom did not consume it.
  EXPECT_EQ(pooled(), 0);

  platform::geom::Rectangle flash{-1, -2, 3, 4};
  r->copyFromFlash(flash);
  expectBox(r, {-1, -2, 3, 4}, "copyFromFlash");
  platform::geom::Rectangle out;
  target->copyToFlash(out);
  EXPECT_EQ(out.x, 7);
  // 8 + 10 = 18, from the y and height just copied.
  EXPECT_EQ(out.bottom(), 18);
}

TEST_F(VxRectTest, ToStringListsXYWidthHeight) {
  // Values are rounded to three decimals, so 2.00049 prints as 2.
  EXPECT_EQ(VxRect::get(1, 2.00049, 3.5, -4)->toString(), "(x: 1 | y: 2 | w: 3.5 | h: -4)");
}

TEST_F(VxRectTest, ByName) {
  Ref<runtime::Object> r = VxRect::get(0, 0, 10, 10);
  // Writing "left" by name runs the setter: the width drops to 8 and the right edge stays at 10.
  runtime::setField(r, "left", 2.0);
  EXPECT_EQ(runtime::getField(r, "width").asFloat(), 8);
  EXPECT_EQ(runtime::getField(r, "right").asFloat(), 10);
  runtime::setProperty(r, "bottom", 4.0);
  EXPECT_EQ(runtime::getField(r, "height").asFloat(), 4);
  // The method is union_ in C++ but goes by "union" here. The rectangle becomes (-5, 0, 15, 4),
  // which the next check needs in order to overlap (0, 0, 1, 1).
  runtime::callMethod(r, "union", {runtime::Dynamic(VxRect::get(-5, 0, 1, 1))});
  EXPECT_EQ(runtime::getField(r, "x").asFloat(), -5);
  EXPECT_TRUE(runtime::callMethod(r, "overlaps", {runtime::Dynamic(VxRect::get(0, 0, 1, 1))}).asBool());

  const runtime::ClassInfo& cls = VxRect::staticClass();
  EXPECT_EQ(runtime::findClass("vorn.math.VxRect"), &cls);
  // Only three arguments are given, so the height takes its default of 0.
  Ref<VxRect> made = cls.callStatic("get", {1.0, 2.0, 3.0}).as<VxRect>();
  ASSERT_TRUE(made);
  expectBox(made, {1, 2, 3, 0}, "get by name");
}

}  // namespace
