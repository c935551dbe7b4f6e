/*
 * Checks the geometry of a camera: its construction, following a target, scroll limits, setters,
 * copying and destruction. The fixture sets a view of 160 x 120 at zoom 4 and a target of 16 x 16
 * at (100, 80). Tests move the target or the scroll, call step to run one update, and compare the
 * scroll with worked-out values. The scroll is the world position of the view's top-left corner,
 * so a target's place in the view is its position minus the scroll.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxCamera.h"
#include "vorn/VxCameraFollowStyle.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRect.h"

using runtime::make;
using runtime::Ref;
using vorn::VxCamera;
using vorn::VxCameraFollowStyle;
using vorn::VxG;
using vorn::VxObject;
using vorn::math::VxPoint;

namespace {

class VxCameraTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    VxG::width = 160;
    VxG::height = 120;
    // The game size and default zoom are static and read by the constructor, so they must be set
    // before the camera is made.
    VxCamera::defaultZoom = 4;
    camera = make<VxCamera>();
    player = make<VxObject>(100, 80, 16, 16);
  }
  // One camera update in a step of the given length.
  void step(double elapsed = 1.0 / 30) {
    // The elapsed time is global and has to be set before the update that reads it.
    VxG::elapsed = elapsed;
    camera->update();
  }
  // The target's top-left corner in view pixels.
  double viewX() const { return player->get_x() - camera->scroll->x; }
  double viewY() const { return player->get_y() - camera->scroll->y; }

  Ref<VxCamera> camera;
  Ref<VxObject> player;
};

TEST_F(VxCameraTest, ConstructionTakesGameSizeDefaultZoomAndCentresTheDisplaySprite) {
  EXPECT_EQ(camera->get_width(), 160);
  EXPECT_EQ(camera->get_height(), 120);
  EXPECT_EQ(camera->get_zoom(), 4);
  EXPECT_EQ(camera->flashSprite->get_scaleX(), 4);
  // The sprite sits at the middle of the zoomed view, 160 * 4 / 2 = 320. The canvas is shifted
  // back by half the unzoomed view, so zoom and angle act about the centre.
  EXPECT_EQ(camera->flashSprite->get_x(), 320);
  EXPECT_EQ(camera->flashSprite->get_y(), 240);
  EXPECT_EQ(camera->canvas->get_x(), -80);
  EXPECT_EQ(camera->canvas->get_y(), -60);
  ASSERT_TRUE(camera->canvas->get_scrollRect());
  EXPECT_EQ(camera->canvas->get_scrollRect()->width, 160);
  EXPECT_EQ(camera->bgColor, 0xFF000000u);
  // With nothing drawn yet, the head of the stack is also its current item.
  EXPECT_EQ(camera->get_headOfDrawStack(), camera->get_currentStackItem());

  auto small = make<VxCamera>(10, 20, 40, 30, 2);
  // Half of the zoomed size is added to the position: 40 * 2 / 2 = 40 across and 30 * 2 / 2 = 30
  // down.
  EXPECT_EQ(small->flashSprite->get_x(), 10 + 40);
  EXPECT_EQ(small->flashSprite->get_y(), 20 + 30);
  EXPECT_EQ(VxCameraFollowStyle::TOPDOWN->toString(), "VxCameraFollowStyle.TOPDOWN");
  EXPECT_EQ(VxCameraFollowStyle::NO_DEAD_ZONE->index, 5);
}

TEST_F(VxCameraTest, DeadzoneOfEachFollowStyle) {
  struct Case {
    Ref<VxCameraFollowStyle> style;
    // An absent box stands for a style that must leave the deadzone null.
    std::optional<vorn::math::VxRect> offsetless;  // x, y, width, height; none: no deadzone
  };
  auto rect = [](double x, double y, double w, double h) {
    vorn::math::VxRect r;
    r.x = x, r.y = y, r.width = w, r.height = h;
    return std::optional<vorn::math::VxRect>(r);
  };
  // The boxes are centred across the view, (160 - 40) / 2 = 60 for TOPDOWN. LOCKON and PLATFORMER
  // sit a quarter of their height above the middle: (120 - 40) / 2 - 40 * 0.25 = 30 for
  // PLATFORMER.
  const Case cases[] = {
      {nullptr, rect(72, 48, 16, 16)},  // null style is LOCKON: 48 = (120 - 16) / 2 - 16 * 0.25
      {VxCameraFollowStyle::LOCKON, rect(72, 48, 16, 16)},
      {VxCameraFollowStyle::PLATFORMER, rect(70, 30, 20, 40)},
      {VxCameraFollowStyle::TOPDOWN, rect(60, 40, 40, 40)},
      {VxCameraFollowStyle::TOPDOWN_TIGHT, rect(70, 50, 20, 20)},
      {VxCameraFollowStyle::SCREEN_BY_SCREEN, rect(0, 0, 160, 120)},
      {VxCameraFollowStyle::NO_DEAD_ZONE, std::nullopt},
  };
  for (const Case& c : cases) {
    std::string name = c.style ? c.style->toString() : "null";
    camera->follow(player, c.style);
    EXPECT_EQ(camera->target, player) << name;
    if (!c.offsetless) {
      EXPECT_EQ(camera->deadzone, nullptr) << name;
      continue;
    }
    ASSERT_NE(camera->deadzone, nullptr) << name;
    EXPECT_DOUBLE_EQ(camera->deadzone->x, c.offsetless->x) << name;
    EXPECT_DOUBLE_EQ(camera->deadzone->y, c.offsetless->y) << name;
    EXPECT_DOUBLE_EQ(camera->deadzone->width, c.offsetless->width) << name;
    EXPECT_DOUBLE_EQ(camera->deadzone->height, c.offsetless->height) << name;
  }
  // An offset widens the lock-on box; a weak offset goes back to its pool.
  auto offset = VxPoint::weak(4, 2);
  camera->follow(player, VxCameraFollowStyle::LOCKON, offset);
  EXPECT_DOUBLE_EQ(camera->deadzone->x, 70);
  EXPECT_DOUBLE_EQ(camera->deadzone->y, 46.5);
  EXPECT_DOUBLE_EQ(camera->deadzone->width, 20);
  EXPECT_TRUE(offset->_inPool);
  // A null target stops following; the lock-on box then has no size.
  camera->follow(nullptr);
  EXPECT_EQ(camera->target, nullptr);
  EXPECT_DOUBLE_EQ(camera->deadzone->width, 0);
}

TEST_F(VxCameraTest, LockOnKeepsTheTargetAtTheDeadzoneCornerWhicheverWayItMoves) {
  camera->follow(player);
  // The lock-on box is as large as the target, so it has no room to move in it and the scroll
  // follows by the full distance. The moves cover both directions on both axes, with scrolls below
  // zero as no bounds are set.
  const double moves[][2] = {{0, 0}, {30, 0}, {-75, 12}, {5, -40}, {-200, 300}};
  for (const auto& m : moves) {
    player->set_x(player->get_x() + m[0]);
    player->set_y(player->get_y() + m[1]);
    step();
    EXPECT_DOUBLE_EQ(viewX(), 72) << m[0] << "," << m[1];
    EXPECT_DOUBLE_EQ(viewY(), 48) << m[0] << "," << m[1];
  }
}

TEST_F(VxCameraTest, TargetMovesFreelyInsideALargerDeadzone) {
  camera->follow(player, VxCameraFollowStyle::TOPDOWN);  // box (60, 40, 40, 40)
  step();
  // First update pulls the scroll so the target's right and bottom edges touch the box.
  EXPECT_DOUBLE_EQ(viewX(), 100 - 16);
  EXPECT_DOUBLE_EQ(viewY(), 80 - 16);
  double scrollX = camera->scroll->x;
  // From 84 to 64 in the view, still right of the box's left edge at 60.
  player->set_x(player->get_x() - 20);  // still inside: no scroll
  step();
  EXPECT_DOUBLE_EQ(camera->scroll->x, scrollX);
  // From 64 to 54 in the view, so the scroll goes back by 6 to put the target at 60.
  player->set_x(player->get_x() - 10);  // 6 past the left edge
  step();
  EXPECT_DOUBLE_EQ(viewX(), 60);
  EXPECT_DOUBLE_EQ(camera->scroll->x, scrollX - 6);
}

TEST_F(VxCameraTest, NoDeadZoneCentresOnTheMidpointPlusOffsetIgnoringLerp) {
  // The lerp of 5 and the lead set below must have no effect in this style, while the target
  // offset does.
  camera->follow(player, VxCameraFollowStyle::NO_DEAD_ZONE, nullptr, 5);
  camera->targetOffset->set(3, -2);
  camera->followLead->set(10, 10);
  for (double x : {100.0, 140.0, -30.0}) {
    player->set_x(x);
    step();
    // Midpoint plus offset minus half the view: for x = 100 that is 100 + 8 + 3 - 80 = 31.
    EXPECT_DOUBLE_EQ(camera->scroll->x, x + 8 + 3 - 80);
    EXPECT_DOUBLE_EQ(camera->scroll->y, 80 + 8 - 2 - 60);
  }
  // The midpoint goes into the camera's scratch point, the one getScale returns.
  EXPECT_EQ(camera->getScale(), camera->get_point());
  camera->setScale(2, 3);
  // This is the scratch point itself and not a copy, so the next update overwrites the scale it
  // holds. Callers who need the values for longer must copy them.
  Ref<VxPoint> scale = camera->getScale();
  EXPECT_EQ(scale->x, 2);
  EXPECT_EQ(scale->y, 3);
  step();
  EXPECT_DOUBLE_EQ(scale->x, -30 + 8 + 3);
}

TEST_F(VxCameraTest, ScreenByScreenMovesOneViewAtATime) {
  // The target's right edge is at 166, past the view, but its left edge at 150 is what counts, so
  // the scroll stays at 0.
  player->set_x(150);
  player->set_y(50);
  camera->follow(player, VxCameraFollowStyle::SCREEN_BY_SCREEN);
  step();
  EXPECT_EQ(camera->scroll->x, 0);
  player->set_x(161);  // crosses the right edge
  step();
  EXPECT_EQ(camera->scroll->x, 160);
  player->set_x(200);
  step();
  EXPECT_EQ(camera->scroll->x, 160);
  // 159 is left of the current view, which starts at 160, so the scroll goes back by one width. On
  // the other axis 121 lies past 120, so it goes down by one height.
  player->set_x(159);  // back over the left edge
  player->set_y(121);  // and over the bottom
  step();
  EXPECT_EQ(camera->scroll->x, 0);
  EXPECT_EQ(camera->scroll->y, 120);
}

TEST_F(VxCameraTest, OtherScrollChangesAreUndoneWhileFollowing) {
  camera->follow(player);
  step();
  double x = camera->scroll->x, y = camera->scroll->y;
  // focusOn takes effect at once and centres the view on the point, 0 - 80 = -80. The next update
  // goes back to the scroll kept for following, so such a change doesn't last while there is a
  // target.
  camera->focusOn(VxPoint::weak(0, 0));
  EXPECT_EQ(camera->scroll->x, -80);
  step();
  EXPECT_EQ(camera->scroll->x, x);
  EXPECT_EQ(camera->scroll->y, y);
}

TEST_F(VxCameraTest, LerpOneHalvesTheRemainingDistanceAtAnyRateAndAZeroStepLeavesTheScroll) {
  camera->follow(player, VxCameraFollowStyle::LOCKON, nullptr, 1);
  // Target scroll (28, 32); the scroll starts at (0, 0).
  double remaining = 28;
  // The steps differ in length on purpose: the scroll goes 14, 21, 24.5, half of what is left each
  // time, whatever the elapsed time.
  for (double elapsed : {1.0 / 30, 1.0 / 60, 0.5}) {
    step(elapsed);
    remaining /= 2;
    EXPECT_NEAR(camera->scroll->x, 28 - remaining, 1e-12) << elapsed;
  }
  double before = camera->scroll->x;
  // With no time elapsed the scroll must neither move nor turn into NaN, which would spoil the
  // updates after it.
  step(0);
  EXPECT_FALSE(std::isnan(camera->scroll->x));
  EXPECT_EQ(camera->scroll->x, before);
  step();  // and it goes on from there
  EXPECT_NEAR(camera->scroll->x, 28 - remaining / 2, 1e-12);
}

TEST_F(VxCameraTest, ScrollBoundsClampEveryUpdate) {
  // The upper limit is the far edge less the view size: -82 + 486 - 160 = 244 across and 240 - 120
  // = 120 down.
  camera->setScrollBoundsRect(-82, 0, 486, 240);
  struct Case {
    double x, y, clampedX, clampedY;
  };
  for (Case c : {Case{-500, -9, -82, 0}, Case{1000, 500, 244, 120}, Case{10, 30, 10, 30}}) {
    camera->scroll->set(c.x, c.y);
    step();
    EXPECT_EQ(camera->scroll->x, c.clampedX);
    EXPECT_EQ(camera->scroll->y, c.clampedY);
  }
  // Crossed bounds: the far edge wins. Missing bounds clamp nothing.
  camera->setScrollBounds(100, 200, std::nullopt, std::nullopt);
  EXPECT_EQ(camera->scroll->x, 40);
  camera->scroll->set(-1e9, -1e9);
  step();
  EXPECT_EQ(camera->scroll->x, 40);
  EXPECT_EQ(camera->scroll->y, -1e9);
  // Following still ends inside the bounds, and world bounds change only when asked.
  camera->setScrollBoundsRect(0, 0, 320, 240, true);
  EXPECT_EQ(VxG::worldBounds->width, 320);
  player->set_x(1000);
  camera->follow(player);
  step();
  // Following alone would ask for 1000 - 72 = 928; the bounds cut this to 320 - 160 = 160.
  EXPECT_EQ(camera->scroll->x, 160);
}

TEST_F(VxCameraTest, SettersStoreAndApplyToTheDisplay) {
  // A zoom of 0 stands for the default zoom, and the setter returns the value it really applied.
  EXPECT_EQ(camera->set_zoom(0), 4);
  EXPECT_EQ(camera->flashSprite->get_scaleY(), 4);
  camera->set_zoom(-2);  // any other value passes unchanged
  EXPECT_EQ(camera->flashSprite->get_scaleX(), -2);
  // The offset is half the zoomed view and takes the sign of the zoom: 160 * -2 / 2 = -160.
  EXPECT_EQ(camera->get_flashOffset()->x, -160);
  for (int32_t bad : {0, -5}) {
    // A size of zero or less is returned to the caller but not stored, so the returned value isn't
    // proof of a change.
    EXPECT_EQ(camera->set_width(bad), bad);
    EXPECT_EQ(camera->get_width(), 160);
  }
  camera->set_zoom(2);
  camera->setSize(100, 50);
  EXPECT_EQ(camera->canvas->get_scrollRect()->width, 100);
  EXPECT_EQ(camera->canvas->get_scrollRect()->height, 50);
  EXPECT_EQ(camera->canvas->get_x(), -50);
  // The offset follows the size as well as the zoom: 100 * 2 / 2 = 100 and 50 * 2 / 2 = 50.
  EXPECT_EQ(camera->get_flashOffset()->x, 100);
  EXPECT_EQ(camera->get_flashOffset()->y, 50);
  // The stored alpha is clamped to 1, while the return value and the canvas keep the 1.5 passed
  // in.
  EXPECT_EQ(camera->set_alpha(1.5), 1.5);
  EXPECT_EQ(camera->get_alpha(), 1);
  EXPECT_EQ(camera->canvas->get_alpha(), 1.5);
  camera->set_color(0xFF0000);
  // The colour's channels become the canvas multipliers, so pure red keeps red and removes green
  // and blue.
  const auto& ct = camera->canvas->colorTransform();
  EXPECT_EQ(ct.redMultiplier, 1);
  EXPECT_EQ(ct.greenMultiplier, 0);
  EXPECT_EQ(ct.blueMultiplier, 0);
  camera->set_angle(30);
  EXPECT_EQ(camera->flashSprite->get_rotation(), 30);
  // By name, the properties run their setters.
  runtime::setProperty(camera, "zoom", runtime::Dynamic(0.0));
  EXPECT_EQ(camera->get_zoom(), 4);
}

TEST_F(VxCameraTest, CopyFromTakesBoundsTargetAndDeadzoneOnly) {
  auto other = make<VxCamera>();
  other->setScrollBounds(0, 400, std::nullopt, 300);
  // Sets a style, a lerp and below a scroll as well, all of which the copy must leave alone.
  other->follow(player, VxCameraFollowStyle::TOPDOWN, nullptr, 3);
  other->scroll->set(7, 7);
  EXPECT_EQ(camera->copyFrom(other), camera);
  EXPECT_EQ(camera->maxScrollX, 400);
  EXPECT_FALSE(camera->minScrollY);
  EXPECT_EQ(camera->target, player);
  ASSERT_NE(camera->deadzone, nullptr);
  // The rectangle must be a separate one, because a camera returns its deadzone to the pool when
  // destroyed.
  EXPECT_NE(camera->deadzone, other->deadzone);
  EXPECT_EQ(camera->deadzone->width, 40);
  EXPECT_EQ(camera->followLerp, 0);
  EXPECT_EQ(camera->style, nullptr);
  EXPECT_EQ(camera->scroll->x, 0);
}

TEST_F(VxCameraTest, DestroyReleasesPointsAndBatches) {
  camera->follow(player);
  // The references are taken first, since destroy clears the camera's scroll field and the pool
  // state could not be read through it afterwards.
  Ref<VxPoint> scroll = camera->scroll;
  Ref<vorn::math::VxRect> deadzone = camera->deadzone;
  camera->destroy();
  EXPECT_TRUE(scroll->_inPool);
  EXPECT_TRUE(deadzone->_inPool);
  EXPECT_EQ(camera->scroll, nullptr);
  EXPECT_EQ(camera->target, nullptr);
  EXPECT_EQ(camera->canvas, nullptr);
  EXPECT_EQ(camera->get_headOfDrawStack(), nullptr);
  camera->render();  // a destroyed camera renders nothing, and does not fail
}

}  // namespace
