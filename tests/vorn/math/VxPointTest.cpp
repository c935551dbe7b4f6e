/*
 * Pins how VxPoint behaves: recycling through a shared static pool, in-place arithmetic, inside
 * tests, rotation, angles and access by name. A point leaves the pool through get or weak and goes
 * back through put, or through a method that consumes weak arguments; the tests follow this with
 * the _inPool and _weak flags and the pool length. The pool is static state and the lengths are
 * compared as absolute numbers, so a test that counts must start with an empty pool.
 */
#include "vorn/math/VxPoint.h"

#include <cmath>
#include <limits>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/Statics.h"
#include "vorn/math/VxRect.h"

using runtime::Ref;
using vorn::math::VxPoint;
using vorn::math::VxRect;

namespace {

class VxPointTest : public EngineTest {
 protected:
  // Looks up the static pool on each call, so the count follows the new pool after
  // vorn::initStatics replaces it.
  static int32_t pooled() { return VxPoint::_pool->get_length(); }
};

TEST_F(VxPointTest, PutAndGetRecycleTheSamePoint) {
  Ref<VxPoint> p = VxPoint::get(1, 1);
  p->put();
  EXPECT_TRUE(p->_inPool);
  // A repeated put must change nothing. A duplicate entry would let two later calls of get hand
  // out the same point.
  p->put();
  EXPECT_EQ(pooled(), 1);

  Ref<VxPoint> again = VxPoint::get(3, 4);
  EXPECT_EQ(again, p);
  EXPECT_EQ(again->x, 3);
  EXPECT_EQ(again->y, 4);
  EXPECT_FALSE(again->_inPool);
  EXPECT_EQ(pooled(), 0);
}

TEST_F(VxPointTest, StaticsResetGivesAFreshPool) {
  // Leaves one point in the old pool, so the count of 0 after the reset shows that the contents
  // were not carried over.
  VxPoint::get()->put();
  auto old = VxPoint::_pool;
  vorn::initStatics();
  EXPECT_NE(VxPoint::_pool, old);
  EXPECT_EQ(pooled(), 0);
}

TEST_F(VxPointTest, ConsumersReturnWeakArgumentsOthersLeaveThem) {
  Ref<VxPoint> p = VxPoint::get();
  p->addPoint(VxPoint::weak(1, 2));
  EXPECT_EQ(pooled(), 1);
  p->subtractPoint(VxPoint::weak(1, 1));
  EXPECT_EQ(pooled(), 1);  // the same weak point, taken and returned again
  // (0, 0) + (1, 2) - (1, 1) leaves (0, 1).
  EXPECT_EQ(p->x, 0);
  EXPECT_EQ(p->y, 1);

  // Takes the single pooled point, so the count of 0 after the next calls shows that copyFrom,
  // copyTo and equal do not give a weak argument back.
  Ref<VxPoint> w = VxPoint::weak(5, 6);
  p->copyFrom(w);
  w->copyTo(p);
  EXPECT_TRUE(VxPoint::equal(w, p));
  EXPECT_EQ(pooled(), 0);

  // A plain argument is never returned.
  Ref<VxPoint> plain = VxPoint::get(1, 1);
  p->addPoint(plain);
  p->rotate(plain, 10);
  p->angleBetween(plain);
  EXPECT_EQ(pooled(), 0);
}

TEST_F(VxPointTest, DistanceReturnsBothWeakPointsThisOneFirst) {
  // Both points are plain and stay out of the pool, so the count of 2 below comes from a and b
  // alone.
  EXPECT_EQ(VxPoint::get(0, 0)->distanceTo(VxPoint::get(3, 4)), 5);
  Ref<VxPoint> a = VxPoint::weak(0, 0), b = VxPoint::weak(3, 4);
  EXPECT_EQ(a->distanceTo(b), 5);
  ASSERT_EQ(pooled(), 2);
  EXPECT_EQ(VxPoint::_pool->_pool[0], a);
  EXPECT_EQ(VxPoint::_pool->_pool[1], b);
}

// A weak point that a consumer has returned sits in the pool still marked
// weak. The next holder must get a plain point, and no later put may append it
// a second time.
TEST_F(VxPointTest, ReturnedWeakPointIsNeverHandedOutTwice) {
  Ref<VxPoint> holder = VxPoint::get();
  Ref<VxPoint> w = VxPoint::weak(1, 2);
  holder->addPoint(w);
  w->put();  // a stale put of the consumed point
  EXPECT_EQ(pooled(), 1);

  Ref<VxPoint> taken = VxPoint::get(7, 8);
  ASSERT_EQ(taken, w);
  EXPECT_FALSE(taken->_weak);
  // This is the same object that addPoint returned above, but get cleared its weak mark, so this
  // time it must stay out of the pool.
  holder->addPoint(taken);
  EXPECT_EQ(pooled(), 0);  // still with its holder
  taken->put();
  taken->put();
  EXPECT_EQ(pooled(), 1);
}

TEST_F(VxPointTest, CopyToNullMakesAPooledPoint) {
  // Puts one point in the pool for p to take. The pool is then empty when copyTo runs, and the
  // copy has to be a different object.
  VxPoint::get()->put();
  Ref<VxPoint> p = VxPoint::get(2, 3);
  Ref<VxPoint> copy = p->copyTo();
  ASSERT_NE(copy, p);
  EXPECT_EQ(copy->x, 2);
  EXPECT_EQ(copy->y, 3);
  EXPECT_FALSE(copy->_inPool);
  EXPECT_EQ(pooled(), 0);
  EXPECT_EQ(p->x, 2);
  EXPECT_EQ(p->y, 3);
}

TEST_F(VxPointTest, ArithmeticAndPlatformCopies) {
  Ref<VxPoint> p = VxPoint::get(1, 2);
  p->add(3, 4)->subtract(1, 1);
  EXPECT_EQ(p->x, 3);
  EXPECT_EQ(p->y, 5);

  platform::geom::Point flash{-1.5, 2.25};
  p->copyFromFlash(flash);
  EXPECT_EQ(p->x, -1.5);
  EXPECT_EQ(p->y, 2.25);
  platform::geom::Point out;
  // copyToFlash hands back the very object it filled, hence the comparison of addresses. The
  // values are exact in binary, so plain equality works.
  EXPECT_EQ(&p->add(1, 1)->copyToFlash(out), &out);
  EXPECT_EQ(out.x, -0.5);
  EXPECT_EQ(out.y, 3.25);
}

TEST_F(VxPointTest, EqualComparesBothCoordinates) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(VxPoint::equal(VxPoint::get(1, 2), VxPoint::get(1, 2)));
  EXPECT_FALSE(VxPoint::equal(VxPoint::get(1, 2), VxPoint::get(1, 3)));
  // NaN differs from itself, so two points with the same NaN coordinate are not equal.
  EXPECT_FALSE(VxPoint::equal(VxPoint::get(nan, 0), VxPoint::get(nan, 0)));
  Ref<VxPoint> w = VxPoint::weak(1, 2);
  // The result is ignored; the call only shows that equal leaves a weak argument out of the pool,
  // even when it is passed twice.
  VxPoint::equal(w, w);
  EXPECT_EQ(pooled(), 0);
}

TEST_F(VxPointTest, FloorAndCeilGoThroughInt) {
  struct Case {
    double x, y, floorX, floorY, ceilX, ceilY;
  };
  for (Case c : {Case{-0.5, 2.5, -1, 2, 0, 3}, Case{3, -3, 3, -3, 3, -3},
                 // beyond the Int range the value wraps, NaN becomes the lowest Int
                 Case{2147483648.5, std::nan(""), -2147483648.0, -2147483648.0, -2147483647.0, -2147483648.0}}) {
    // For 2147483648.5, floor gives 2147483648, which wraps to -2147483648, and ceil gives
    // 2147483649, which wraps to -2147483647.
    Ref<VxPoint> f = VxPoint::get(c.x, c.y)->floor();
    Ref<VxPoint> e = VxPoint::get(c.x, c.y)->ceil();
    EXPECT_EQ(f->x, c.floorX) << c.x;
    EXPECT_EQ(f->y, c.floorY) << c.y;
    EXPECT_EQ(e->x, c.ceilX) << c.x;
    EXPECT_EQ(e->y, c.ceilY) << c.y;
  }
}

TEST_F(VxPointTest, InsideTestsCountTheEdges) {
  Ref<VxRect> r = VxRect::get(0, 0, 10, 10);
  struct Case {
    double x, y;
    bool inside;
  };
  for (Case c : {Case{0, 0, true}, Case{10, 10, true}, Case{5, 5, true}, Case{10.01, 5, false},
                 Case{5, -0.01, false}, Case{std::nan(""), 5, false}}) {
    Ref<VxPoint> p = VxPoint::get(c.x, c.y);
    EXPECT_EQ(p->inCoords(0, 0, 10, 10), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(p->inVxRect(r), c.inside) << c.x << "," << c.y;
  }
  Ref<VxRect> weakRect = VxRect::weak(0, 0, 1, 1);
  // Unlike addPoint, inVxRect does not return its weak argument, so the rectangle pool stays
  // empty.
  VxPoint::get()->inVxRect(weakRect);
  EXPECT_EQ(VxRect::_pool->get_length(), 0);
}

TEST_F(VxPointTest, RotateUsesTheFastSineAndCosine) {
  Ref<VxPoint> origin = VxPoint::get(0, 0);
  Ref<VxPoint> p = VxPoint::get(1, 0)->rotate(origin, 90);
  // The exact digits pin the sine and cosine approximation; the library functions would give
  // slightly different values.
  EXPECT_EQ(p->x, -0.000000014822872334160088);
  EXPECT_EQ(p->y, 0.9999999895868142);
  // Even a turn by 0 degrees is not an identity: the approximate cosine of 0 is just under 1, so x
  // shrinks by about 1e-8.
  p->set(1, 0)->rotate(origin, 0);
  EXPECT_EQ(p->x, 0.9999999895868142);
  EXPECT_EQ(p->y, 0);

  struct Case {
    double a, b;
  };
  // Each pair differs by whole turns, such as -450 + 360 = -90, and must land on the same point up
  // to a few rounding steps.
  for (Case c : {Case{360, 0}, Case{270, -90}, Case{-450, -90}, Case{45, 405}}) {
    Ref<VxPoint> pa = VxPoint::get(3, -2)->rotate(VxPoint::get(1, 1), c.a);
    Ref<VxPoint> pb = VxPoint::get(3, -2)->rotate(VxPoint::get(1, 1), c.b);
    EXPECT_DOUBLE_EQ(pa->x, pb->x) << c.a << " vs " << c.b;
    EXPECT_DOUBLE_EQ(pa->y, pb->y) << c.a << " vs " << c.b;
  }

  // About a pivot other than the origin, with the pivot given weak.
  Ref<VxPoint> q = VxPoint::get(2, 1)->rotate(VxPoint::weak(1, 1), 90);
  // The offset from the pivot is (1, 0), so the result is the first case of this test moved by (1,
  // 1).
  EXPECT_DOUBLE_EQ(q->x, 1 - 0.000000014822872334160088);
  EXPECT_DOUBLE_EQ(q->y, 1 + 0.9999999895868142);
  EXPECT_EQ(pooled(), 1);
}

TEST_F(VxPointTest, AngleBetweenMeasuresFromUpClockwise) {
  struct Case {
    double x, y, degrees;
  };
  // The angles are approximate between multiples of 45 degrees: (3, -4) gives 45 - 45 * (4 - 3) /
  // (4 + 3) = 38.571..., where the exact angle is about 36.87. An exact arctangent would fail
  // here. Coinciding points give 0.
  for (Case c : {Case{0, -1, 0}, Case{1, 0, 90}, Case{0, 1, 180}, Case{-1, 0, -90}, Case{1, -1, 45},
                 Case{1, 1, 135}, Case{-1, 1, -135}, Case{-1, -1, -45}, Case{0, 0, 0},
                 Case{3, -4, 38.57142857142857}, Case{2, 1, 120}}) {
    EXPECT_EQ(VxPoint::get(0, 0)->angleBetween(VxPoint::get(c.x, c.y)), c.degrees) << c.x << "," << c.y;
  }
  // From a point other than the origin, to a weak target that goes back.
  EXPECT_EQ(VxPoint::get(1, 1)->angleBetween(VxPoint::weak(4, -3)), 38.57142857142857);
  // The offset (4 - 1, -3 - 1) is the (3, -4) of the table. Only the weak target comes back; the
  // receiver is plain.
  EXPECT_EQ(pooled(), 1);
}

TEST_F(VxPointTest, ToStringRoundsThroughTheDebugString) {
  // Three decimals are kept, and trailing zeros are dropped. In the next check -0.0005 lies
  // halfway and rounds up to 0, printed without a sign.
  EXPECT_EQ(VxPoint::get(1.23456, 2)->toString(), "(x: 1.235 | y: 2)");
  // Values too large to round through a 32-bit Int print unrounded.
  EXPECT_EQ(VxPoint::get(-0.0005, 1e9)->toString(), "(x: 0 | y: 1000000000)");
}

TEST_F(VxPointTest, ByName) {
  Ref<runtime::Object> p = VxPoint::get(1, 2);
  EXPECT_EQ(runtime::getField(p, "x").asFloat(), 1);
  runtime::setProperty(p, "y", 5.5);
  EXPECT_EQ(runtime::getField(p, "y").asFloat(), 5.5);
  runtime::callMethod(p, "add", {1.0, 1.0});
  EXPECT_EQ(runtime::getField(p, "x").asFloat(), 2);
  EXPECT_EQ(runtime::callMethod(p, "set_x", {4.0}).asFloat(), 4);
  // The calls above leave p at (4, 6.5), so the distance to (4, 2.5) is 4.
  EXPECT_EQ(runtime::callMethod(p, "distanceTo", {runtime::Dynamic(VxPoint::get(4, 2.5))}).asFloat(), 4);

  const runtime::ClassInfo& cls = VxPoint::staticClass();
  EXPECT_EQ(runtime::findClass("vorn.math.VxPoint"), &cls);
  Ref<VxPoint> made = cls.callStatic("get", {7.0, 8.0}).as<VxPoint>();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->y, 8);
  // put leaves the coordinates as they are, which is why toString below still prints 7 and 8.
  runtime::callMethod(made, "put");
  EXPECT_TRUE(runtime::getField(made, "_inPool").asBool());
  EXPECT_EQ(cls.getStatic("_pool").as<vorn::util::VxPool<VxPoint>>(), VxPoint::_pool);
  EXPECT_EQ(runtime::callMethod(made, "toString").asString(), "(x: 7 | y: 8)");
}

}  // namespace
