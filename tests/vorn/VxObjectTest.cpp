/*
 * Exercises the motion, contact flags, overlap tests, screen-space queries and reflection access
 * of VxObject on small objects whose numbers can be worked by hand. A subclass that counts setter
 * calls stands in where a test must prove that a change went through the virtual setters and not
 * straight into the fields. Time comes from the global VxG::elapsed, so a motion test assigns it
 * before calling update, and each update then integrates velocity, writes the position and shifts
 * the contact flags. Points come from one shared pool, so the pool tests compare its length before
 * and after a call instead of expecting an absolute size.
 */
#include "vorn/VxObject.h"

#include <string>

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRect.h"

using runtime::make;
using runtime::Ref;
using vorn::VxBasic;
using vorn::VxCamera;
using vorn::VxG;
using vorn::VxObject;
using vorn::VxType;
using vorn::math::VxPoint;

namespace {

// Counts the setter calls that motion and separation must go through.
class Watched : public VxObject {
  // Declares staticClass, which is defined below, outside the class.
  VORN_CLASS()
 public:
  int xWrites = 0, yWrites = 0, angleWrites = 0;
  double set_x(double v) override {
    // The count rises before the base setter runs, and the base result is passed on, so the object
    // behaves as a plain VxObject would.
    ++xWrites;
    return VxObject::set_x(v);
  }
  double set_y(double v) override {
    ++yWrites;
    return VxObject::set_y(v);
  }
  double set_angle(double v) override {
    ++angleWrites;
    return VxObject::set_angle(v);
  }
};

// The info is a function-local static, built on the first call, and it names VxObject's info as
// its parent.
const runtime::ClassInfo& Watched::staticClass() {
  static const runtime::ClassInfo info("test.object.Watched", &VxObject::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<Watched>(c).creatable(); });
  return info;
}

using Group = vorn::group::VxTypedGroup<VxBasic>;

class VxObjectTest : public EngineTest {};

TEST_F(VxObjectTest, ConstructionGoesThroughSettersAndTakesPooledPoints) {
  auto o = make<Watched>(3, 4, 10, 20);
  // One write each means the position is set after the object has become a complete Watched. A
  // virtual call made inside the VxObject constructor would not reach these overrides, and the
  // counters would read 0.
  EXPECT_EQ(o->xWrites, 1);
  EXPECT_EQ(o->yWrites, 1);
  EXPECT_EQ(o->vornType, VxType::OBJECT);
  EXPECT_DOUBLE_EQ(o->last->x, 3);
  EXPECT_DOUBLE_EQ(o->last->y, 4);
  EXPECT_DOUBLE_EQ(o->maxVelocity->x, 10000);
  EXPECT_DOUBLE_EQ(o->scrollFactor->y, 1);
  EXPECT_EQ(o->allowCollisions, VxObject::ANY);
  EXPECT_FALSE(o->get_pixelPerfectRender().has_value());
  EXPECT_EQ(o->toString(), "(x: 3 | y: 4 | w: 10 | h: 20 | visible: true | velocity: (x: 0 | y: 0))");

  const int before = VxPoint::_pool->get_length();
  // This reference keeps the point reachable after destroy has set the field to null, so its pool
  // flag can still be read.
  auto velocity = o->velocity;
  o->destroy();
  // Destroying the object hands seven points back, velocity among them.
  EXPECT_EQ(VxPoint::_pool->get_length(), before + 7);
  EXPECT_EQ(o->velocity, nullptr);
  EXPECT_EQ(o->get_point(), nullptr);
  EXPECT_TRUE(velocity->_inPool);
  EXPECT_FALSE(o->get_exists());
}

// Velocity changes by acceleration times time, and the position moves by the mean of the old and
// new velocity. For y: -20 * 0.1 gives -2, the mean is -1, and the move is -0.1. The angle follows
// the same rule: 90 * 0.1 gives 9, the mean is 4.5, and the turn is 0.45.
TEST_F(VxObjectTest, HalfStepMotion) {
  auto o = make<Watched>();
  o->acceleration->set_x(10);
  o->acceleration->set_y(-20);
  o->angularAcceleration = 90;
  VxG::elapsed = 0.1;
  o->update();
  EXPECT_DOUBLE_EQ(o->velocity->x, 1.0);
  EXPECT_DOUBLE_EQ(o->get_x(), 0.05);  // mean velocity 0.5 for 0.1 s
  EXPECT_DOUBLE_EQ(o->velocity->y, -2.0);
  EXPECT_DOUBLE_EQ(o->get_y(), -0.1);
  EXPECT_DOUBLE_EQ(o->angularVelocity, 9);
  EXPECT_DOUBLE_EQ(o->get_angle(), 0.45);
  // The angle goes through its setter once per update, even though motion is worked out in parts.
  EXPECT_EQ(o->angleWrites, 1);

  // Second step: velocity 1 -> 2, position moves by the mean 1.5 * 0.1.
  o->update();
  // last holds the position from before this step, which is where the first step ended.
  EXPECT_DOUBLE_EQ(o->last->x, 0.05);
  EXPECT_DOUBLE_EQ(o->velocity->x, 2.0);
  EXPECT_DOUBLE_EQ(o->get_x(), 0.05 + 0.15);

  // Drag on a coasting object, capped by the maximum.
  auto d = make<VxObject>();
  d->velocity->set(30, 0);
  d->drag->set_x(100);
  // The cap limits the velocity after drag, not the starting one. Clipping 30 to 25 first would
  // leave 15 after drag and a move of 2 instead of 2.5.
  d->maxVelocity->set_x(25);
  d->update();  // 30 - 10 = 20 (under the cap): half-step 25, moves 2.5
  EXPECT_DOUBLE_EQ(d->velocity->x, 20);
  EXPECT_DOUBLE_EQ(d->get_x(), 2.5);
}

// With moves off, velocity and angular velocity are ignored, but update still copies the position
// into last and moves touching into wasTouching. The 7 set by hand therefore reaches last,
// replacing the 5 from construction.
TEST_F(VxObjectTest, UpdateWithoutMovesStillShiftsTouching) {
  auto o = make<VxObject>(5, 6);
  o->set_moves(false);
  o->velocity->set(100, 100);
  o->angularVelocity = 100;
  o->touching = VxObject::DOWN;
  VxG::elapsed = 0.1;
  o->set_x(7);
  o->update();
  EXPECT_DOUBLE_EQ(o->last->x, 7);
  EXPECT_DOUBLE_EQ(o->get_x(), 7);
  EXPECT_DOUBLE_EQ(o->get_angle(), 0);
  EXPECT_EQ(o->wasTouching, VxObject::DOWN);
  EXPECT_EQ(o->touching, VxObject::NONE);
}

// Both queries are bit tests in which one shared bit is enough: LEFT alone satisfies WALL.
// justTouched also needs the asked side to be absent from wasTouching.
TEST_F(VxObjectTest, TouchingAndJustTouched) {
  auto o = make<VxObject>();
  o->touching = VxObject::DOWN | VxObject::LEFT;
  EXPECT_TRUE(o->isTouching(VxObject::FLOOR));
  EXPECT_TRUE(o->isTouching(VxObject::WALL));
  EXPECT_FALSE(o->isTouching(VxObject::UP));
  EXPECT_TRUE(o->justTouched(VxObject::FLOOR));
  // DOWN now counts as an old contact, while LEFT is still new.
  o->wasTouching = VxObject::DOWN;
  EXPECT_TRUE(o->isTouching(VxObject::FLOOR));
  EXPECT_FALSE(o->justTouched(VxObject::FLOOR));
  EXPECT_TRUE(o->justTouched(VxObject::LEFT));
}

TEST_F(VxObjectTest, HurtResetAndSolid) {
  auto o = make<VxObject>();
  o->health = 3;
  o->hurt(2);
  // Health is 1 at this point, so the object lives.
  EXPECT_TRUE(o->get_alive());
  o->hurt(1);  // exactly 0 kills
  EXPECT_FALSE(o->get_alive());
  EXPECT_FALSE(o->get_exists());

  o->acceleration->set(1, 2);
  o->velocity->set(5, 5);
  o->touching = o->wasTouching = VxObject::ANY;
  // reset revives the object, moves both the position and last, stops it and clears the contact
  // flags. Acceleration is left alone, so its y is still 2.
  o->reset(40, 50);
  EXPECT_TRUE(o->get_alive() && o->get_exists());
  EXPECT_DOUBLE_EQ(o->get_x(), 40);
  EXPECT_DOUBLE_EQ(o->last->y, 50);
  EXPECT_DOUBLE_EQ(o->velocity->x, 0);
  EXPECT_DOUBLE_EQ(o->acceleration->y, 2);
  EXPECT_EQ(o->touching | o->wasTouching, VxObject::NONE);

  o->allowCollisions = VxObject::LEFT;
  // One open side is enough to count as solid.
  EXPECT_TRUE(o->get_solid());
  o->set_solid(false);
  EXPECT_EQ(o->allowCollisions, VxObject::NONE);
  // Writing by name runs the setter, and turning solid on opens all sides; the earlier LEFT is not
  // restored.
  runtime::setProperty(o, "solid", true);
  EXPECT_EQ(o->allowCollisions, VxObject::ANY);
}

// Edges that merely meet do not overlap: a box at x -5 with width 5 ends at 0, where the other
// begins. Each pair is asked both ways, since the answer must not depend on the caller.
TEST_F(VxObjectTest, OverlapsIsStrictOnEverySide) {
  auto a = make<VxObject>(0, 0, 10, 10);
  struct Case {
    double x, y, w, h;
    bool expected;
  } cases[] = {
      {10, 0, 5, 5, false},   // shares the right edge
      {-5, 0, 5, 5, false},   // shares the left edge
      {0, 10, 5, 5, false},   // below
      {0, -5, 5, 5, false},   // above
      {9.9, 9.9, 5, 5, true},
      {2, 2, 1, 1, true},     // inside
      {-5, -5, 20, 20, true}, // around
  };
  for (const Case& c : cases) {
    auto b = make<VxObject>(c.x, c.y, c.w, c.h);
    EXPECT_EQ(a->overlaps(b), c.expected) << c.x << "," << c.y;
    EXPECT_EQ(b->overlaps(a), c.expected) << c.x << "," << c.y;
  }
  // As if a stood elsewhere.
  auto b = make<VxObject>(20, 0, 5, 5);
  // Placed at 5, the box ends at 15, short of 20; placed at 11 it ends at 21 and reaches in. The
  // object itself stays at 0.
  EXPECT_FALSE(a->overlapsAt(5, 0, b));
  EXPECT_TRUE(a->overlapsAt(11, 0, b));
  EXPECT_DOUBLE_EQ(a->get_x(), 0);
}

TEST_F(VxObjectTest, OverlapsGroupsNestedAndEmpty) {
  auto a = make<VxObject>(0, 0, 10, 10);
  auto outer = make<Group>();
  EXPECT_FALSE(a->overlaps(outer));
  outer->add(make<VxObject>(50, 50, 1, 1));
  outer->members->push_back(nullptr);  // a null slot inside the length
  // Pushing into members directly bypasses add, so the length is raised by hand to make the scan
  // meet the null slot.
  outer->length = 2;
  EXPECT_FALSE(a->overlaps(outer));
  auto inner = make<Group>();
  inner->add(make<VxObject>(5, 5, 1, 1));
  outer->add(inner);
  // The hit lies one level down, at (5, 5) in the inner group, so the search has to recurse.
  EXPECT_TRUE(a->overlaps(outer));
  EXPECT_TRUE(a->overlapsAt(0, 0, outer));
  // From (100, 100) the box misses both the member at 50 and the one at 5.
  EXPECT_FALSE(a->overlapsAt(100, 100, outer));
}

// The kind field steers which path a call takes, and a cast then checks the real class. The two
// boxes coincide, so a plain object test would have returned true; the error comes from the cast
// alone.
TEST_F(VxObjectTest, FalseKindClaimIsInvalidCast) {
  auto a = make<VxObject>(0, 0, 10, 10);
  auto liar = make<VxObject>(0, 0, 10, 10);
  liar->vornType = VxType::TILEMAP;
  try {
    a->overlaps(liar);
    // Reached only if no error was thrown. The try block is used here because the message is
    // compared as well as the type.
    FAIL() << "no error";
  } catch (const runtime::Error& e) {
    EXPECT_STREQ(e.what(), "Invalid Cast");
  }
  EXPECT_THROW(a->overlapsAt(0, 0, liar), runtime::Error);
  EXPECT_THROW(VxObject::separate(a, liar), runtime::Error);

  // A basic object that is no VxObject at all.
  auto plain = make<VxBasic>();
  EXPECT_THROW(a->overlaps(plain), runtime::Error);
  // A false group claim falls through to the object test.
  auto group = make<VxObject>(5, 5, 1, 1);
  group->vornType = VxType::GROUP;
  EXPECT_TRUE(a->overlaps(group));
}

TEST_F(VxObjectTest, ScreenSpaceTests) {
  VxG::width = 160;
  VxG::height = 120;
  auto camera = make<VxCamera>(0, 0, 160, 120, 1);
  // In the world the boxes span 100 to 110 and 5 to 15 and stay apart. After the scroll of 100 the
  // first spans 0 to 10 on screen and meets the second, which ignores scrolling.
  camera->scroll->set(100, 0);
  auto a = make<VxObject>(100, 0, 10, 10);  // on screen at 0, 0
  auto hud = make<VxObject>(5, 0, 10, 10);  // fixed to the screen
  hud->scrollFactor->set(0, 0);
  EXPECT_FALSE(a->overlaps(hud));
  EXPECT_TRUE(a->overlaps(hud, true, camera));
  // On screen the given position plays no part.
  EXPECT_TRUE(a->overlapsAt(1000, 1000, hud, true, camera));
  EXPECT_TRUE(a->overlapsAt(-1000, 0, hud, true, camera));

  EXPECT_TRUE(a->isOnScreen(camera));
  // On screen this is 200, past the camera's width of 160.
  a->set_x(300);
  EXPECT_FALSE(a->isOnScreen(camera));
  a->set_x(100);
  auto screen = a->getScreenXY(nullptr, camera);
  EXPECT_DOUBLE_EQ(screen->x, 0);

  // A weak point goes back to the pool in screen space only.
  auto& pool = *VxPoint::_pool;
  auto weak = VxPoint::weak(105, 5);
  // Read after the weak point is taken, because taking one can itself change the pool's length.
  int before = pool.get_length();
  // The point is given in world units; less the scroll, 105 becomes 5, inside the span 0 to 10.
  EXPECT_TRUE(a->overlapsPoint(weak, true, camera));
  EXPECT_EQ(pool.get_length(), before + 1);
  auto weak2 = VxPoint::weak(105, 5);
  before = pool.get_length();
  EXPECT_TRUE(a->overlapsPoint(weak2));
  EXPECT_EQ(pool.get_length(), before);
  EXPECT_FALSE(a->overlapsPoint(VxPoint::get(110, 5)));  // on the edge

  // While the object has no setting of its own the camera decides; once set, the object's value
  // wins over the camera's false.
  EXPECT_TRUE(a->isPixelPerfectRender(camera));
  camera->pixelPerfectRender = false;
  EXPECT_FALSE(a->isPixelPerfectRender(camera));
  a->set_pixelPerfectRender(true);
  EXPECT_TRUE(a->isPixelPerfectRender(camera));
}

TEST_F(VxObjectTest, WorldBoundsAndMidpoint) {
  // The bounds span -10 to 170 across and -10 to 130 down. At -20 the box ends exactly at -10,
  // which does not count; at -19 it ends at -9.
  VxG::worldBounds->set(-10, -10, 180, 140);
  auto a = make<VxObject>(-20, -20, 10, 10);
  EXPECT_FALSE(a->inWorldBounds());  // touches the corner only
  a->set_x(-19);
  a->set_y(-19);
  EXPECT_TRUE(a->inWorldBounds());
  auto mid = a->getMidpoint();
  EXPECT_DOUBLE_EQ(mid->x, -14);
  auto rect = a->toRect();
  EXPECT_DOUBLE_EQ(rect->height, 10);
}

TEST_F(VxObjectTest, MembersByName) {
  auto o = make<VxObject>(1, 2, 3, 4);
  EXPECT_DOUBLE_EQ(runtime::getField(o, "SEPARATE_BIAS").asFloat(), 4.0);
  // Reflection and the C++ static share one value, so a write by name shows in the variable.
  VxObject::staticClass().setStatic("SEPARATE_BIAS", 2.5);
  EXPECT_DOUBLE_EQ(VxObject::SEPARATE_BIAS, 2.5);
  EXPECT_EQ(VxObject::staticClass().getStatic("ANY").asInt(), 0x1111);
  EXPECT_EQ(runtime::getField(o, "collisonXDrag").asBool(), true);
  // Null stands for the state in which the object has no setting of its own.
  EXPECT_TRUE(runtime::getField(o, "pixelPerfectRender").isNull());
  runtime::setProperty(o, "x", 9.0);
  EXPECT_DOUBLE_EQ(o->get_x(), 9);
  auto other = make<VxObject>(9, 2, 3, 4);
  // The earlier write of x by name matters here: at 9 the boxes coincide, whereas at 1 the first
  // would end at 4.
  EXPECT_TRUE(runtime::callMethod(o, "overlaps", {runtime::Dynamic(other)}).asBool());
  EXPECT_EQ(runtime::findClass("vorn.VxObject"), &VxObject::staticClass());
}

}  // namespace
