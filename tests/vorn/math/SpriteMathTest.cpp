// The sprite operations of VxMath, VxAngle and VxVelocity: distances, angles
// and aiming between sprite anchors (position plus origin), with the hand-back
// of weak target points.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxObject.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxAngle.h"
#include "vorn/math/VxMath.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxVelocity.h"

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::VxObject;
using vorn::VxSprite;
using vorn::math::VxAngle;
using vorn::math::VxMath;
using vorn::math::VxPoint;
using vorn::math::VxVelocity;

namespace {

class SpriteMathTest : public EngineTest {
 protected:
  // The origin is set after construction because the constructor call takes just the position.
  // With the default origin of 0 the anchor equals the position, which lets many tests give
  // anchors directly.
  static Ref<VxSprite> sprite(double x, double y, double originX = 0, double originY = 0) {
    auto s = make<VxSprite>(x, y);
    s->origin->set(originX, originY);
    return s;
  }
  // Counts the entries for p in the pool's own list. A count tells more than a flag: 0 means the
  // point was not handed back, 1 that it was, and 2 would mean it was entered twice and could be
  // given to two users.
  static int64_t timesPooled(const Ref<VxPoint>& p) {
    const auto& free = VxPoint::_pool->_pool;
    return std::count(free.begin(), free.end(), p);
  }
};

// Each row is measured twice, sprite to sprite and sprite to a point placed on the second sprite's
// anchor, and both must give the same whole number. In the second row the anchors differ by 27 and
// 36, so the distance is 45.
TEST_F(SpriteMathTest, DistancesBetweenAnchors) {
  struct Case {
    // Position and origin of sprite a, then the same for sprite b.
    double ax, ay, aox, aoy, bx, by, box, boy;
    int32_t distance;
  } cases[] = {
      {0, 0, 0, 0, 3, 4, 0, 0, 5},
      {10, 20, 5, 5, 40, 60, 2, 1, 45},  // anchors (15, 25) and (42, 61)
      {0, 0, 0, 0, 1, 1, 0, 0, 1},       // 1.414... truncated
      {0, 0, 0, 0, -100.9, 0, 0, 0, 100},
  };
  for (const Case& c : cases) {
    auto a = sprite(c.ax, c.ay, c.aox, c.aoy);
    auto b = sprite(c.bx, c.by, c.box, c.boy);
    EXPECT_EQ(VxMath::distanceBetween(a, b), c.distance) << c.bx;
    EXPECT_EQ(VxMath::distanceToPoint(a, VxPoint::get(c.bx + c.box, c.by + c.boy)), c.distance) << c.bx;
  }

  // Exactly 5 apart: within only when equal counts.
  auto a = sprite(0, 0);
  auto b = sprite(3, 4);
  // The last argument decides whether a distance equal to the limit counts as within; left out, it
  // does not.
  EXPECT_TRUE(VxMath::isDistanceWithin(a, b, 5, true));
  EXPECT_FALSE(VxMath::isDistanceWithin(a, b, 5));
  EXPECT_TRUE(VxMath::isDistanceWithin(a, b, 5.001));
  EXPECT_TRUE(VxMath::isDistanceToPointWithin(a, VxPoint::get(3, 4), 5, true));
  EXPECT_FALSE(VxMath::isDistanceToPointWithin(a, VxPoint::get(3, 4), 5));
}

// The test keeps its own reference to each weak point, so it can still look the point up in the
// pool after the call has handed it back.
TEST_F(SpriteMathTest, DistanceToAPointHandsAWeakTargetBack) {
  auto a = sprite(0, 0);
  auto weak = VxPoint::weak(6, 8);
  EXPECT_EQ(VxMath::distanceToPoint(a, weak), 10);
  EXPECT_EQ(timesPooled(weak), 1);
  auto weak2 = VxPoint::weak(6, 8);
  EXPECT_TRUE(VxMath::isDistanceToPointWithin(a, weak2, 11));
  EXPECT_EQ(timesPooled(weak2), 1);
  // A plain target stays the caller's.
  auto plain = VxPoint::get(6, 8);
  // The result is dropped on purpose, since this call is made for its effect on the pool.
  VxMath::distanceToPoint(a, plain);
  EXPECT_EQ(timesPooled(plain), 0);
}

// Angles are measured with y growing downwards, so a target below gives a positive angle: (15, 35)
// lies 10 below the anchor and gives 90 degrees. The target (42, -11) lies 27 to the right and 36
// above, which gives about -53.13.
TEST_F(SpriteMathTest, AnglesBetweenAnchors) {
  auto a = sprite(10, 20, 5, 5);  // anchor (15, 25)
  struct Case {
    double bx, by, radians, degrees;
  } cases[] = {
      {15, 35, 1.5707963267948966, 90.0},             // straight down the screen
      {42, -11, -0.9272952180016122, -53.13010235415598},
      {5, 25, 3.141592653589793, 180.0},
      {15, 25, 0, 0},  // the same anchor: atan2(0, 0)
  };
  for (const Case& c : cases) {
    // This sprite has no origin, so its position is its anchor and can be passed unchanged as the
    // point below.
    auto b = sprite(c.bx, c.by);
    EXPECT_EQ(VxAngle::angleBetween(a, b), c.radians) << c.bx << "," << c.by;
    EXPECT_EQ(VxAngle::angleBetween(a, b, true), c.degrees) << c.bx << "," << c.by;
    EXPECT_EQ(VxAngle::angleBetweenPoint(a, VxPoint::get(c.bx, c.by), true), c.degrees);
  }
  // The aiming operations read a weak target after the angle, so it stays out.
  auto weak = VxPoint::weak(15, 35);
  EXPECT_EQ(VxAngle::angleBetweenPoint(a, weak), 1.5707963267948966);
  EXPECT_EQ(timesPooled(weak), 0);
  EXPECT_FALSE(weak->_inPool);
}

// The speed is split along the angle to the target. Here the offset is (27, -36) with length 45,
// so 60 splits into 60 * 0.6 = 36 and 60 * -0.8 = -48. The uneven last digits are expected
// exactly, which ties the test to the order of the floating-point steps.
TEST_F(SpriteMathTest, AimingByVelocity) {
  auto source = sprite(10, 20, 5, 5);  // anchor (15, 25)
  // Default speed 60 along the line to the dest's anchor (42, -11).
  VxVelocity::dedaTowardsObject(source, sprite(40, -12, 2, 1));
  EXPECT_EQ(source->velocity->x, 36.00000000000001);
  EXPECT_EQ(source->velocity->y, -47.99999999999999);

  // The same anchor aims along angle 0.
  VxVelocity::dedaTowardsObject(source, sprite(15, 25));
  EXPECT_EQ(source->velocity->x, 60);
  EXPECT_EQ(source->velocity->y, 0);

  // Max time 500 over anchors 100.9 apart: distance 100, speed 200.
  auto origin = sprite(0, 0);
  // With a max time the given speed of 1 is replaced by distance over time: 100 in 500
  // milliseconds is 200 per second, split as 0.6 and 0.8 into 120 and 160.
  VxVelocity::dedaTowardsObject(origin, sprite(60.54, 80.72), 1, 500);
  EXPECT_EQ(origin->velocity->x, 120.00000000000001);
  EXPECT_EQ(origin->velocity->y, 160);
  VxVelocity::dedaTowardsPoint(origin, VxPoint::get(-100.9, 0), 1, 500);
  EXPECT_EQ(origin->velocity->x, -200);
  // Without a max time the given speed of 25 is used as it is.
  VxVelocity::dedaTowardsPoint(origin, VxPoint::get(0, 30), 25);
  EXPECT_EQ(origin->velocity->y, 25);
}

TEST_F(SpriteMathTest, AimingAtAWeakPointPoolsItOnce) {
  auto source = sprite(0, 0);
  // Both settings matter because a max time needs the distance as well as the angle. The target is
  // then read for two purposes but must enter the pool once. The speeds differ too: 50 in half a
  // second is 100, against the given 60.
  for (int32_t maxTime : {0, 500}) {
    auto weak = VxPoint::weak(0, 50);
    VxVelocity::dedaTowardsPoint(source, weak, 60, maxTime);
    EXPECT_EQ(timesPooled(weak), 1) << maxTime;
    EXPECT_EQ(source->velocity->y, maxTime > 0 ? 100 : 60);
    auto weak2 = VxPoint::weak(0, 50);
    VxVelocity::accelerateTowardsPoint(source, weak2, 10, 1, 2);
    EXPECT_EQ(timesPooled(weak2), 1);
  }
}

TEST_F(SpriteMathTest, AimingByAcceleration) {
  auto source = sprite(0, 0);
  // A leftover velocity, so that the zeros below prove that accelerating towards a target first
  // stops the sprite.
  source->velocity->set(7, 9);
  VxVelocity::accelerateTowardsObject(source, sprite(0, 10), 50, 30, 40);
  EXPECT_EQ(source->velocity->x, 0);
  EXPECT_EQ(source->velocity->y, 0);
  // Straight down is a quarter turn, whose cosine in doubles is about 6.1e-17 and not 0, so a tiny
  // sideways part remains.
  EXPECT_EQ(source->acceleration->x, 50 * 6.123233995736766e-17);
  EXPECT_EQ(source->acceleration->y, 50);
  EXPECT_EQ(source->maxVelocity->x, 30);
  EXPECT_EQ(source->maxVelocity->y, 40);

  // Made non-zero again, because the previous call cleared it and the point variant has to show
  // its own reset.
  source->velocity->set(7, 9);
  VxVelocity::accelerateTowardsPoint(source, VxPoint::get(-4, 0), 8, 1, 2);
  EXPECT_EQ(source->velocity->x, 0);
  EXPECT_EQ(source->acceleration->x, -8);
  EXPECT_EQ(source->maxVelocity->y, 2);
}

// The speed of 10 is split along the angle of the facing. Near-zero parts such as
// 1.2246467991473533e-15 are the sine or cosine of a rounded pi times 10, and are compared
// exactly.
TEST_F(SpriteMathTest, VelocityFromFacing) {
  struct Case {
    int32_t facing;
    double x, y;
  } cases[] = {
      {VxObject::UP, 6.123233995736766e-16, -10},
      {VxObject::LEFT, -10, 1.2246467991473533e-15},
      {VxObject::RIGHT, 10, 0},
      {VxObject::DOWN, 6.123233995736766e-16, 10},
      {VxObject::LEFT | VxObject::UP, 10, 0},  // a combination points right
      {VxObject::NONE, 10, 0},
  };
  auto s = sprite(0, 0);
  for (const Case& c : cases) {
    s->set_facing(c.facing);
    auto p = VxVelocity::velocityFromFacing(s, 10);
    EXPECT_EQ(p->x, c.x) << c.facing;
    EXPECT_EQ(p->y, c.y) << c.facing;
    // The returned point belongs to the caller: it is neither weak nor in the pool, so the caller
    // has to put it back, as done here.
    EXPECT_FALSE(p->_weak);
    EXPECT_FALSE(p->_inPool);
    p->put();
  }
}

// The calls share sprite a, and later ones overwrite what earlier ones set, so each check has to
// follow its own call directly. Targets lie mostly along one axis, which puts the whole speed into
// one component.
TEST_F(SpriteMathTest, ReachableByName) {
  auto a = sprite(0, 0);
  auto b = sprite(3, 4);
  const runtime::ClassInfo& math = VxMath::staticClass();
  EXPECT_EQ(math.callStatic("distanceBetween", {Dynamic(a), Dynamic(b)}).asInt(), 5);
  EXPECT_TRUE(math.callStatic("isDistanceWithin", {Dynamic(a), Dynamic(b), 5.0, true}).asBool());
  EXPECT_EQ(math.callStatic("distanceToPoint", {Dynamic(a), Dynamic(VxPoint::get(0, 7))}).asInt(), 7);
  // The point is exactly 7 away and the flag for equality is left out, so the default applies by
  // name as well.
  EXPECT_FALSE(math.callStatic("isDistanceToPointWithin", {Dynamic(a), Dynamic(VxPoint::get(0, 7)), 7.0}).asBool());
  EXPECT_EQ(VxAngle::staticClass().callStatic("angleBetween", {Dynamic(a), Dynamic(b), true}).asFloat(),
            VxAngle::angleBetween(a, b, true));
  EXPECT_EQ(VxAngle::staticClass().callStatic("angleBetweenPoint", {Dynamic(a), Dynamic(VxPoint::get(0, 7))}).asFloat(),
            1.5707963267948966);

  const runtime::ClassInfo& velocity = VxVelocity::staticClass();
  velocity.callStatic("dedaTowardsObject", {Dynamic(a), Dynamic(sprite(0, 9))});  // default speed 60
  EXPECT_EQ(a->velocity->y, 60);
  velocity.callStatic("dedaTowardsPoint", {Dynamic(a), Dynamic(VxPoint::get(-9, 0)), 30.0});
  EXPECT_EQ(a->velocity->x, -30);
  velocity.callStatic("accelerateTowardsObject", {Dynamic(a), Dynamic(b), 5.0, 1.0, 2.0});
  EXPECT_EQ(a->maxVelocity->x, 1);
  velocity.callStatic("accelerateTowardsPoint", {Dynamic(a), Dynamic(VxPoint::get(0, 1)), 5.0, 3.0, 4.0});
  EXPECT_EQ(a->acceleration->y, 5);
  EXPECT_EQ(a->maxVelocity->y, 4);
  a->set_facing(VxObject::LEFT);
  EXPECT_EQ(velocity.callStatic("velocityFromFacing", {Dynamic(a), 3.0}).as<VxPoint>()->x, -3);
}

}  // namespace
