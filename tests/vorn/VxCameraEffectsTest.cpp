/*
 * Checks the flash, fade and shake effects of a camera and its fill. Each effect is advanced by
 * update, through the fixture's step, and shown by drawFX, which paints fills on the canvas and
 * moves the display sprite. Completion callbacks are counted in one shared counter, so a test can
 * tell in which step an effect ended. With a view of 160 x 120 at zoom 4 the sprite rests at (320,
 * 240).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/display/Graphics.h"
#include "support/EngineTest.h"
#include "vorn/VxCamera.h"
#include "vorn/VxCameraShakeDirection.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"

using platform::display::Graphics;
using runtime::make;
using runtime::Ref;
using vorn::VxCamera;
using vorn::VxCameraShakeDirection;
using vorn::VxG;

namespace {

class VxCameraEffectsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    VxG::width = 160;
    VxG::height = 120;
    camera = make<VxCamera>(0, 0, 160, 120, 4);
  }
  // Advances the camera by one step and returns the callbacks made in it.
  int step(double elapsed = 0.033) {
    // Callbacks run inside update, so the difference in the counter belongs to this step alone.
    int before = calls;
    VxG::elapsed = elapsed;
    camera->update();
    return calls - before;
  }
  // The callback captures the fixture, so it counts into the same counter for whichever effect it
  // is given to.
  VxCamera::Complete counter() {
    return [this] { ++calls; };
  }
  // The fills drawFX paints now, as (rgb, alpha) of each fill command.
  std::vector<std::pair<uint32_t, double>> effectFills() {
    // Clearing first leaves just the fills of this drawFX call. The call also moves the display
    // sprite while a shake is running.
    camera->canvas->get_graphics()->clear();
    camera->drawFX();
    std::vector<const Graphics::Command*> commands;
    camera->canvas->get_graphics()->commands(commands);
    std::vector<std::pair<uint32_t, double>> fills;
    for (const Graphics::Command* c : commands)
      if (c->kind == Graphics::Command::Kind::Fill) fills.emplace_back(c->fill.rgb, c->fill.alpha);
    return fills;
  }

  Ref<VxCamera> camera;
  int calls = 0;
};

TEST_F(VxCameraEffectsTest, FlashFadesByTheStepAndCallsBackOnTheThirtyFirst) {
  camera->flash(0xFFFFFFFFu, 1, counter());
  // Thirty steps of 0.033 s make 0.99 s, still short of the one second; the thirty-first reaches
  // 1.023 s and ends the flash.
  for (int n = 1; n <= 30; ++n) {
    ASSERT_EQ(step(), 0) << n;
    auto fills = effectFills();
    ASSERT_EQ(fills.size(), 1u) << n;
    EXPECT_EQ(fills[0].first, 0xFFFFFFu);
    EXPECT_NEAR(fills[0].second, 1 - 0.033 * n, 1e-9) << n;
    // A running flash is left alone unless forced.
    if (n == 5) camera->flash(0xFF00FF00u, 9, counter());
  }
  EXPECT_EQ(step(), 1);
  EXPECT_TRUE(effectFills().empty());
  EXPECT_EQ(step(), 0);

  camera->flash(0xFF0000FFu, 2);
  step();
  camera->flash(0x00FF0000u, 0.5, nullptr, true);  // forced: full strength, new colour
  EXPECT_EQ(camera->get_fxFlashAlpha(), 1);
  auto fills = effectFills();
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0], (std::pair<uint32_t, double>(0xFF0000u, 1.0)));  // no alpha byte: opaque
  // A half-transparent colour scales the strength.
  camera->flash(0x80FFFFFFu, 1, nullptr, true);
  // The alpha byte 0x80 is 128 of 255, about 0.502 of full strength.
  EXPECT_NEAR(effectFills()[0].second, 128.0 / 255, 1e-12);
}

TEST_F(VxCameraEffectsTest, ZeroDurationFlashOrFadeEndsAtTheFirstUpdateWithItsCallback) {
  camera->flash(0xFFFFFFFFu, 0, counter());
  camera->fade(0xFF000000u, -1, false, counter());
  // The fade must already count as running before the first update, or its callback would never be
  // reached.
  EXPECT_GT(camera->get_fxFadeAlpha(), 0);
  // Both callbacks come in the same update. Afterwards the flash is gone, while the fade out
  // covers the view fully.
  EXPECT_EQ(step(), 2);
  EXPECT_LE(camera->get_fxFlashAlpha(), 0);
  EXPECT_EQ(camera->get_fxFadeAlpha(), 1);
}

TEST_F(VxCameraEffectsTest, FadeOutCoversForGoodUntilStoppedOrForced) {
  camera->fade(0xFF000000u, 1, false, counter());
  int steps = 0, callbackStep = 0;
  while (steps < 40) {
    ++steps;
    if (step() > 0) callbackStep = steps;
  }
  EXPECT_EQ(callbackStep, 31);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(camera->get_fxFadeAlpha(), 1);
  // Still covering in every later frame.
  for (int frame = 0; frame < 3; ++frame) {
    auto fills = effectFills();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0], (std::pair<uint32_t, double>(0, 1.0)));
  }
  // A new fade is refused; a forced one fades back in over one second.
  camera->fade(0xFF000000u, 1, true, counter());
  EXPECT_EQ(camera->get_fxFadeAlpha(), 1);
  camera->fade(0xFF000000u, 1, true, counter(), true);
  // A forced fade in starts just below 1, the value at which a finished fade out rests. Thirty
  // steps take off 0.99 and leave 0.009999, so the thirty-first ends it and the alpha is held at
  // 0.
  EXPECT_EQ(camera->get_fxFadeAlpha(), 0.999999);
  calls = 0;
  steps = 0;
  while (calls == 0 && steps < 100) {
    ++steps;
    step();
  }
  EXPECT_EQ(steps, 31);
  EXPECT_EQ(camera->get_fxFadeAlpha(), 0);
  EXPECT_TRUE(effectFills().empty());
}

TEST_F(VxCameraEffectsTest, StopFxEndsEverythingWithoutCallbacks) {
  camera->fade(0xFF000000u, 1, false, counter());
  camera->flash(0xFFFFFFFFu, 1, counter());
  camera->shake(0.05, 0.5, counter());
  step();
  camera->drawFX();
  // Makes sure the shake has really moved the sprite, or the check after stopFX would prove
  // nothing.
  ASSERT_NE(camera->flashSprite->get_x(), 320);
  camera->stopFX();
  EXPECT_EQ(camera->flashSprite->get_x(), 320);
  EXPECT_EQ(camera->flashSprite->get_y(), 240);
  EXPECT_TRUE(effectFills().empty());
  // Forty steps of 0.033 s are 1.32 s, longer than any of the three effects, so a callback that
  // survived the stop would show up.
  for (int n = 0; n < 40; ++n) EXPECT_EQ(step(), 0);
  // Nothing runs any more, so a non-forced shake may start.
  camera->shake(0.1, 1, nullptr, false);
  EXPECT_EQ(camera->get_fxShakeIntensity(), 0.1);
}

TEST_F(VxCameraEffectsTest, ShakeDisplacesWithinTheIntensityForItsDurationThenRests) {
  camera->shake(0.05, 0.5, counter());
  double maxX = 0, maxY = 0;
  int shaken = 0;
  for (int n = 1; n <= 12; ++n) {
    int done = step(0.0625);  // exact in binary: the half second ends in the eighth step
    double ox = camera->get_fxShakeOffset()->x, oy = camera->get_fxShakeOffset()->y;
    if (n < 8) {
      ASSERT_EQ(done, 0) << n;
      // Up to 0.05 of the view, in display pixels at zoom 4.
      EXPECT_GE(ox, -32);
      EXPECT_LT(ox, 32);
      EXPECT_GE(oy, -24);
      EXPECT_LT(oy, 24);
      // Counts the steps displaced on both axes; all seven before the end must be.
      shaken += ox != 0 && oy != 0;
      maxX = std::max(maxX, std::abs(ox));
      maxY = std::max(maxY, std::abs(oy));
      // drawFX moves the display sprite by the offset, from rest.
      camera->flashSprite->set_x(320);
      camera->flashSprite->set_y(240);
      camera->drawFX();
      EXPECT_EQ(camera->flashSprite->get_x(), 320 + ox);
      EXPECT_EQ(camera->flashSprite->get_y(), 240 + oy);
    } else {
      // The callback comes once, in the step that ends the shake, and the offset is zero from that
      // same step on.
      EXPECT_EQ(done, n == 8 ? 1 : 0) << n;
      EXPECT_EQ(ox, 0);
      EXPECT_EQ(oy, 0);
    }
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(shaken, 7);
  // A quarter of the largest possible offset has to be reached on each axis, which rules out a
  // shake that hardly moves.
  EXPECT_GT(maxX, 8);  // the offsets really spread
  EXPECT_GT(maxY, 6);
}

TEST_F(VxCameraEffectsTest, ShakeDirectionsAndRestarts) {
  camera->shake(0.05, 1, nullptr, true, VxCameraShakeDirection::X_AXIS);
  for (int n = 0; n < 5; ++n) {
    step();
    EXPECT_NE(camera->get_fxShakeOffset()->x, 0);
    EXPECT_EQ(camera->get_fxShakeOffset()->y, 0);
  }
  // Refused while shaking unless forced (the default).
  camera->shake(0.2, 3, nullptr, false, VxCameraShakeDirection::Y_AXIS);
  EXPECT_EQ(camera->get_fxShakeDirection(), VxCameraShakeDirection::X_AXIS);
  // A null direction means both axes. The forced restart also zeroes the offset until the next
  // update.
  camera->shake(0.2, 3, counter(), true, nullptr);
  EXPECT_EQ(camera->get_fxShakeDirection(), VxCameraShakeDirection::BOTH_AXES);
  EXPECT_EQ(camera->get_fxShakeDuration(), 3);
  EXPECT_EQ(camera->get_fxShakeOffset()->x, 0);
  // A shake of no duration never runs.
  camera->shake(0.2, 0, counter());
  EXPECT_EQ(step(), 0);
  EXPECT_EQ(camera->get_fxShakeOffset()->x, 0);
}

TEST_F(VxCameraEffectsTest, ShakeWhileFollowingPutsTheSpriteBackEachStep) {
  auto player = make<vorn::VxObject>(10, 10, 8, 8);
  camera->follow(player);
  camera->shake(0.05, 1);
  step();
  camera->drawFX();
  // The second update alone must undo the displacement drawFX made, as nothing here resets the
  // sprite by hand.
  step();
  EXPECT_EQ(camera->flashSprite->get_x(), 320);
  EXPECT_EQ(camera->flashSprite->get_y(), 240);
}

TEST_F(VxCameraEffectsTest, ACallbackMayStartTheNextEffect) {
  // The inner fade has to be forced, since the finished fade out would refuse it.
  camera->fade(0xFF000000u, 0.1, false, [this] {
    ++calls;
    camera->fade(0xFFFFFFFFu, 0.1, true, counter(), true);
  });
  int steps = 0;
  while (calls < 2 && steps < 20) {
    ++steps;
    step();
  }
  EXPECT_EQ(calls, 2);
  // Three steps reach only 0.099 s, so each fade needs a fourth. The fade in doesn't advance in
  // the step that starts it, which makes 4 + 4.
  EXPECT_EQ(steps, 8);  // 4 steps out (0.132 s), then 4 in
  EXPECT_EQ(camera->get_fxFadeAlpha(), 0);
}

TEST_F(VxCameraEffectsTest, FillPaintsTheViewUnlessItsAlphaIsZero) {
  auto graphics = camera->canvas->get_graphics();
  // Zero alpha adds no command at all, not even an invisible fill.
  camera->fill(0xFF123456u, true, 0);
  std::vector<const Graphics::Command*> commands;
  graphics->commands(commands);
  EXPECT_TRUE(commands.empty());
  camera->fill(0xFF123456u);
  graphics->commands(commands);
  ASSERT_EQ(commands.size(), 1u);
  // The top byte of the colour is left out of the fill; its strength comes from the alpha
  // argument, 1 by default.
  EXPECT_EQ(commands[0]->fill.rgb, 0x123456u);
  EXPECT_EQ(commands[0]->fill.alpha, 1);
  auto bounds = graphics->bounds();
  ASSERT_TRUE(bounds);
  EXPECT_EQ(bounds->width, 160);
  EXPECT_EQ(bounds->height, 120);
  // Into other graphics when given.
  auto other = make<Graphics>();
  camera->fill(0x00FF00u, false, 0.5, other);
  std::vector<const Graphics::Command*> more;
  other->commands(more);
  ASSERT_EQ(more.size(), 1u);
  EXPECT_EQ(more[0]->fill.alpha, 0.5);
}

}  // namespace
