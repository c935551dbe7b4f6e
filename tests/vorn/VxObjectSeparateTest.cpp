#include <cmath>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/math/VxRect.h"

using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::VxObject;

namespace {

class VxObjectSeparateTest : public EngineTest {
 protected:
  // An object that moved from (lastX, lastY) to (x, y) in this step.
  static Ref<VxObject> moved(double lastX, double lastY, double x, double y, double w = 10, double h = 10) {
    auto o = make<VxObject>(x, y, w, h);
    o->last->set(lastX, lastY);
    return o;
  }
};

TEST_F(VxObjectSeparateTest, NoRelativeMovementNoSeparation) {
  auto a = moved(0, 0, 0, 0);
  auto b = moved(5, 5, 5, 5);  // deep overlap, neither moved
  EXPECT_FALSE(VxObject::separate(a, b));
  EXPECT_EQ(a->touching | b->touching, VxObject::NONE);
  EXPECT_DOUBLE_EQ(a->get_x(), 0);

  auto c = moved(0, 0, 2, 0);
  auto d = moved(3, 0, 5, 0);  // same movement
  EXPECT_FALSE(VxObject::separateX(c, d));
}

TEST_F(VxObjectSeparateTest, OverlapBeyondMovementAndBiasIsIgnored) {
  // Moved 2 right: the largest overlap handled is 2 + 0 + 4.
  auto a = moved(0, 0, 2, 0);
  auto far = moved(5, 0, 5, 0);  // overlap 7
  EXPECT_FALSE(VxObject::separateX(a, far));
  EXPECT_EQ(a->touching, VxObject::NONE);

  auto b = moved(0, 0, 2, 0);
  auto near = make<VxObject>(6, 0, 10, 10);  // overlap 6
  near->set_immovable(true);
  EXPECT_TRUE(VxObject::separateX(b, near));
  EXPECT_DOUBLE_EQ(b->get_x(), -4);
  EXPECT_DOUBLE_EQ(near->get_x(), 6);
  EXPECT_EQ(b->touching, VxObject::RIGHT);
  EXPECT_EQ(near->touching, VxObject::LEFT);

  // The bias is read on every call.
  VxObject::SEPARATE_BIAS = 5;
  auto c = moved(0, 0, 2, 0);
  EXPECT_TRUE(VxObject::separateX(c, moved(5, 0, 5, 0)));
}

TEST_F(VxObjectSeparateTest, ZeroOverlapSetsFlagsButMovesNothing) {
  auto a = moved(0, 0, 4, 0);    // right edge ends at 14
  auto b = moved(12, 0, 14, 0);  // left edge at 14
  EXPECT_FALSE(VxObject::separateX(a, b));
  EXPECT_EQ(a->touching, VxObject::RIGHT);
  EXPECT_EQ(b->touching, VxObject::LEFT);
  EXPECT_DOUBLE_EQ(a->get_x(), 4);
  EXPECT_DOUBLE_EQ(b->get_x(), 14);
}

TEST_F(VxObjectSeparateTest, BothMovableExchangeMomentum) {
  struct Case {
    double elasticity, va, vb;
  } cases[] = {{0, 0, 0}, {1, -10, 10}, {0.5, -5, 5}};
  for (const Case& c : cases) {
    auto a = moved(-5, 0, 0, 0);  // moving right
    auto b = moved(13, 0, 8, 0);  // moving left, overlap 2
    a->velocity->set_x(10);
    b->velocity->set_x(-10);
    a->elasticity = b->elasticity = c.elasticity;
    EXPECT_TRUE(VxObject::separate(a, b));
    EXPECT_DOUBLE_EQ(a->get_x(), -1);  // each pushed back by half the overlap
    EXPECT_DOUBLE_EQ(b->get_x(), 9);
    EXPECT_DOUBLE_EQ(a->velocity->x, c.va) << c.elasticity;
    EXPECT_DOUBLE_EQ(b->velocity->x, c.vb) << c.elasticity;
    EXPECT_EQ(a->touching, VxObject::RIGHT);
    EXPECT_EQ(b->touching, VxObject::LEFT);
  }

  // Unequal masses: the light one takes the heavy one's momentum.
  auto light = moved(-5, 0, 0, 0);
  auto heavy = moved(8, 0, 8, 0);
  light->velocity->set_x(10);
  heavy->mass = 4;
  EXPECT_TRUE(VxObject::separateX(light, heavy));
  // w1 = 0 (heavy still), w2 = sqrt(100 / 4) = 5: both end at the mean 2.5.
  EXPECT_DOUBLE_EQ(light->velocity->x, 2.5);
  EXPECT_DOUBLE_EQ(heavy->velocity->x, 2.5);
}

TEST_F(VxObjectSeparateTest, ImmovableSideAndBothImmovable) {
  auto a = moved(0, 0, 0, 5);  // fell 5 into a wall below
  auto wall = make<VxObject>(0, 12, 10, 10);
  wall->set_immovable(true);
  a->velocity->set_y(50);
  wall->velocity->set_y(-3);
  a->elasticity = 0.5;
  // As the second argument too: the movable one is pushed either way.
  EXPECT_TRUE(VxObject::separateY(wall, a));
  EXPECT_DOUBLE_EQ(a->get_y(), 2);
  EXPECT_DOUBLE_EQ(a->velocity->y, -3 - 50 * 0.5);
  EXPECT_EQ(a->touching, VxObject::DOWN);
  EXPECT_EQ(wall->touching, VxObject::UP);

  auto b = moved(0, 0, 0, 5);
  b->set_immovable(true);
  EXPECT_FALSE(VxObject::separate(b, wall));
  EXPECT_DOUBLE_EQ(b->get_y(), 5);
}

TEST_F(VxObjectSeparateTest, OneSidedCollisionFlags) {
  struct Case {
    int32_t firstAllows, secondAllows;
    bool separates;
  } cases[] = {
      {VxObject::ANY, VxObject::ANY, true},
      {VxObject::ANY, VxObject::RIGHT | VxObject::UP | VxObject::DOWN, false},  // no left side
      {VxObject::LEFT, VxObject::ANY, false},                                   // no right side
      {VxObject::RIGHT, VxObject::LEFT, true},
  };
  for (const Case& c : cases) {
    auto a = moved(0, 0, 3, 0);
    auto b = make<VxObject>(12, 0, 10, 10);
    b->set_immovable(true);
    a->allowCollisions = c.firstAllows;
    b->allowCollisions = c.secondAllows;
    EXPECT_EQ(VxObject::separate(a, b), c.separates);
    EXPECT_DOUBLE_EQ(a->get_x(), c.separates ? 2 : 3);
    EXPECT_EQ(a->touching, c.separates ? VxObject::RIGHT : VxObject::NONE);
    EXPECT_EQ(b->touching, c.separates ? VxObject::LEFT : VxObject::NONE);
  }
  // Jump-through platform: open below, solid on top.
  auto platform = make<VxObject>(0, 20, 30, 4);
  platform->set_immovable(true);
  platform->allowCollisions = VxObject::UP;
  auto jumper = moved(5, 26, 5, 18);  // rising through it from below
  EXPECT_FALSE(VxObject::separate(jumper, platform));
  auto lander = moved(5, 8, 5, 12);  // coming down onto it
  EXPECT_TRUE(VxObject::separate(lander, platform));
  EXPECT_DOUBLE_EQ(lander->get_y(), 10);
}

TEST_F(VxObjectSeparateTest, RidersAreCarriedByMovingPlatforms) {
  struct Case {
    bool drag, platformMoves, platformActive, riderFirst;
    double expectedX;
  } cases[] = {
      {true, true, true, true, 2},    // carried 3 left with the platform
      {true, true, true, false, 2},   // the same with the arguments swapped
      {false, true, true, true, 5},   // collisonXDrag off
      {true, false, true, true, 5},   // platform that does not move
      {true, true, false, true, 5},   // inactive platform
  };
  for (const Case& c : cases) {
    auto platform = moved(3, 100, 0, 100, 40, 8);  // moved 3 left
    platform->set_immovable(true);
    platform->set_moves(c.platformMoves);
    platform->set_active(c.platformActive);
    auto rider = moved(5, 85, 5, 92);  // came down 7, 2 into the platform
    rider->collisonXDrag = c.drag;
    EXPECT_TRUE(c.riderFirst ? VxObject::separate(rider, platform) : VxObject::separate(platform, rider));
    EXPECT_DOUBLE_EQ(rider->get_y(), 90);
    EXPECT_DOUBLE_EQ(rider->get_x(), c.expectedX) << c.drag << c.platformMoves << c.platformActive << c.riderFirst;
    EXPECT_DOUBLE_EQ(platform->get_x(), 0);
    EXPECT_TRUE(rider->isTouching(VxObject::FLOOR));
  }
  // No carrying when the rider moves up against the platform from below.
  auto ceiling = moved(3, 100, 0, 100, 40, 8);
  ceiling->set_immovable(true);
  auto head = moved(5, 112, 5, 106);
  EXPECT_TRUE(VxObject::separate(head, ceiling));
  EXPECT_DOUBLE_EQ(head->get_y(), 108);
  EXPECT_DOUBLE_EQ(head->get_x(), 5);
}

TEST_F(VxObjectSeparateTest, FallingObjectLandsOnFloorInOneStep) {
  VxG::worldBounds->set(-10, -10, 180, 140);
  auto floor = make<VxObject>(0, 100, 160, 10);
  floor->set_immovable(true);
  auto faller = make<VxObject>(20, 80, 8, 8);
  faller->acceleration->set_y(600);
  faller->velocity->set_y(120);
  VxG::elapsed = 1.0 / 30;

  int landedStep = -1;
  for (int step = 0; step < 30; ++step) {
    faller->update();
    floor->update();
    VxG::collide(faller, floor);
    if (faller->justTouched(VxObject::FLOOR)) {
      EXPECT_EQ(landedStep, -1) << "landed twice";
      landedStep = step;
    }
    if (landedStep >= 0) {
      EXPECT_TRUE(faller->isTouching(VxObject::DOWN)) << step;
      EXPECT_DOUBLE_EQ(faller->get_y(), 92) << step;
      EXPECT_DOUBLE_EQ(faller->velocity->y, 0) << step;
    }
  }
  // 80 + about 4.3 per step: the bottom passes 100 in the third step.
  EXPECT_EQ(landedStep, 2);
  EXPECT_DOUBLE_EQ(floor->get_y(), 100);
  EXPECT_TRUE(floor->isTouching(VxObject::UP));
}

TEST_F(VxObjectSeparateTest, SeparateByName) {
  auto a = moved(0, 0, 3, 0);
  auto b = make<VxObject>(12, 0, 10, 10);
  b->set_immovable(true);
  auto& info = VxObject::staticClass();
  EXPECT_TRUE(info.callStatic("separate", {runtime::Dynamic(a), runtime::Dynamic(b)}).asBool());
  EXPECT_DOUBLE_EQ(a->get_x(), 2);
  EXPECT_FALSE(info.callStatic("separateY", {runtime::Dynamic(a), runtime::Dynamic(b)}).asBool());
}

}  // namespace
