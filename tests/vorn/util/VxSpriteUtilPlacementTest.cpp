// The placement and fade shortcuts of the sprite utilities.

#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/headless/Harness.h"
#include "../tweens/TweenFixture.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/VxSprite.h"
#include "vorn/util/VxSpriteUtil.h"

namespace {

using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::VxObject;
using vorn::VxSprite;
using vorn::util::VxSpriteUtil;

class VxSpriteUtilPlacementTest : public TweenFixture<> {
 protected:
  platform::backend::headless::Harness harness;

  // The expected positions below are worked out from a 640 by 480 screen, so the size is set after
  // the base class has done its own setup.
  void SetUp() override {
    TweenFixture<>::SetUp();
    VxG::width = 640;
    VxG::height = 480;
  }
  // Static state such as VxG::width outlives the fixture object, so it is initialised again after
  // a test.
  void TearDown() override { vorn::initStatics(); }

  // The side of 16 matters: x = -16 is the first position wholly left of the screen, and 640 - 16
  // = 624 is the last one that still fits.
  static Ref<VxSprite> sprite16(double x, double y) {
    auto s = make<VxSprite>(x, y);
    s->makeGraphic(16, 16, 0xFFFFFFFFu);
    return s;
  }
};

TEST_F(VxSpriteUtilPlacementTest, AWrappedSpriteReappearsOnlyOnceWhollyPastAnEdge) {
  const struct {
    double x, y;
    bool left, right;
    double wantX, wantY;
  } cases[] = {
      {-16, 10, true, true, 640, 10},  // just left the left edge: fully off screen on the right
      {-15.9, 10, true, true, -15.9, 10},
      {640, 10, true, true, 0, 10},
      {639.9, 10, true, true, 639.9, 10},
      {-16, 10, false, true, -16, 10},
      {640, 10, true, false, 640, 10},
      {10, -16, true, true, 10, 480},
      {10, 480, true, true, 10, 0},
  };
  for (const auto& c : cases) {
    auto s = sprite16(c.x, c.y);
    EXPECT_EQ(VxSpriteUtil::screenWrap(s, c.left, c.right), s);
    EXPECT_EQ(s->get_x(), c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(s->get_y(), c.wantY) << c.x << "," << c.y;
  }
  // Past the left edge, it is not tested against the right one in the same call.
  VxG::width = -100;
  // The sprite at -16 is sent to x = width = -100. That also satisfies x >= width, so a second
  // test would carry it on to 0.
  auto s = sprite16(-16, 0);
  VxSpriteUtil::screenWrap(s);
  EXPECT_EQ(s->get_x(), -100);
}

TEST_F(VxSpriteUtilPlacementTest, BoundClampsIntoTheBoxWithTheMaximumLast) {
  // A maximum of 0 stands for the screen's size. The sprite's own size is taken off the maximum:
  // 700 becomes 640 - 16 = 624, and 90 with a maximum of 100 becomes 84. In the fourth row x is
  // first raised to 700, then brought back to 624.
  const struct {
    double x, y, minX, maxX, minY, maxY, wantX, wantY;
  } cases[] = {
      {-5, -5, 0, 0, 0, 0, 0, 0},
      {700, 500, 0, 0, 0, 0, 624, 464},
      {100, 100, 0, 0, 0, 0, 100, 100},
      {100, 100, 700, 0, 0, 0, 624, 100},  // a minimum past the maximum
      {10, 10, 20, 100, 30, 100, 20, 30},
      {90, 90, 0, 100, 0, 100, 84, 84},
  };
  for (const auto& c : cases) {
    auto s = sprite16(c.x, c.y);
    VxSpriteUtil::bound(s, c.minX, c.maxX, c.minY, c.maxY);
    EXPECT_EQ(s->get_x(), c.wantX) << c.x << " in " << c.minX << ".." << c.maxX;
    EXPECT_EQ(s->get_y(), c.wantY) << c.y << " in " << c.minY << ".." << c.maxY;
  }
}

TEST_F(VxSpriteUtilPlacementTest, SpaceLaysObjectsOutInARowAndScreenCenterUsesTheHitBox) {
  std::vector<Ref<VxObject>> row = {make<VxObject>(), make<VxObject>(), make<VxObject>()};
  // The vertical step is omitted, so y stays at 20 while x grows by 5 per object.
  VxSpriteUtil::space(row, 10, 20, 5);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(row[i]->get_x(), 10 + 5 * i);
    EXPECT_EQ(row[i]->get_y(), 20);
  }
  VxSpriteUtil::space({}, 1, 2, 3, 4);

  // The centred corner is (640 - 100) / 2 = 270 and (480 - 50) / 2 = 215.
  auto box = make<VxObject>(1, 2, 100, 50);
  EXPECT_EQ(VxSpriteUtil::screenCenter(box), box);
  EXPECT_EQ(box->get_x(), 270);
  EXPECT_EQ(box->get_y(), 215);
  box->setPosition(1, 2);
  VxSpriteUtil::screenCenter(box, false);
  EXPECT_EQ(box->get_x(), 1);
  EXPECT_EQ(box->get_y(), 215);
}

TEST_F(VxSpriteUtilPlacementTest, FadesTweenTheAlphaAndCallBackAtTheEnd) {
  auto s = sprite16(0, 0);
  s->set_alpha(0.7);
  // Without further arguments the fade starts at the current alpha and lasts 1, so a step of 0.5
  // gives 0.7 + 0.3 / 2 = 0.85.
  VxSpriteUtil::fadeIn(s);
  step(0.5);
  EXPECT_NEAR(s->get_alpha(), 0.85, 1e-9);  // from 0.7 to 1

  auto reset = sprite16(0, 0);
  reset->set_alpha(0.7);
  int completed = 0;
  // The third argument drops alpha to 0 at once, before any step. With a duration of 2, a step of
  // 1 then reaches 0.5. The callback holds completed by reference, so the counter has to live
  // until the tween has ended.
  VxSpriteUtil::fadeIn(reset, 2, true, [&completed](const Ref<vorn::tweens::VxTween>&) { ++completed; });
  EXPECT_EQ(reset->get_alpha(), 0);
  step(1);
  EXPECT_NEAR(reset->get_alpha(), 0.5, 1e-9);
  step(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(reset->get_alpha(), 1);

  auto out = sprite16(0, 0);
  VxSpriteUtil::fadeOut(out);
  step(0.25);
  EXPECT_NEAR(out->get_alpha(), 0.75, 1e-9);
  step(0.75);
  EXPECT_EQ(out->get_alpha(), 0);
}

}  // namespace
