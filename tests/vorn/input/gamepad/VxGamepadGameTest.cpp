// The gamepad manager inside a running game: pad events queued on the
// headless platform reach VxG::gamepads through the stage, and the game's
// steps and focus changes drive it.

#include <gtest/gtest.h>

#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/VxState.h"
#include "vorn/input/gamepad/VxGamepad.h"
#include "vorn/input/gamepad/VxGamepadButton.h"
#include "vorn/input/gamepad/VxGamepadManager.h"
#include "vorn/input/gamepad/XboxButtonID.h"
#include "vorn/math/VxPoint.h"

using platform::Lib;
using platform::backend::headless::Harness;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::input::gamepad::VxGamepad;
using vorn::input::gamepad::XboxButtonID;

namespace {

// Each test queues pad events on the harness, then runs a step that delivers them before it reads
// any state.
class VxGamepadGameTest : public EngineTest {
 protected:
  Harness harness;

  void SetUp() override {
    EngineTest::SetUp();
    // The 640 x 480 window is four times the 160 x 120 game, matching the zoom of 4.0. At 30 steps
    // a second a step lasts about 33.3 ms, so a frame of 34 ms covers one.
    Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
    Lib::current()->addChild(make<vorn::VxGame>(160, 120, &vorn::VxState::staticClass(), 4.0, 30, 30, true));
    harness.frame(34);
  }
  // VxG keeps the gamepad manager in a static, so the statics are set up afresh for whatever test
  // runs next.
  void TearDown() override { vorn::initStatics(); }

  // One frame of one step.
  void step() { harness.frame(34); }
  // Indexes the manager's list directly, so the pad must have been added and a step run before
  // this is called.
  Ref<VxGamepad> pad(int32_t device) { return (*VxG::gamepads->_gamepads)[static_cast<size_t>(device)]; }
};

TEST_F(VxGamepadGameTest, APressAndReleaseAreEachSeenForExactlyOneStep) {
  harness.padAdded(0);
  harness.padButton(0, XboxButtonID::A, true);
  step();
  // Stops the test here if no pad arrived, before the list is indexed.
  ASSERT_EQ(VxG::gamepads->get_numActiveGamepads(), 1);
  Ref<VxGamepad> p = pad(0);
  EXPECT_TRUE(p->justPressed(XboxButtonID::A)) << "the step after the press sees it as new";
  step();
  EXPECT_FALSE(p->justPressed(XboxButtonID::A));
  EXPECT_TRUE(p->pressed(XboxButtonID::A));

  harness.padButton(0, XboxButtonID::A, false);
  step();
  EXPECT_TRUE(p->justReleased(XboxButtonID::A));
  step();
  EXPECT_TRUE(p->checkStatus(XboxButtonID::A, VxGamepad::RELEASED));

  harness.padHat(0, -1, 0);
  // Axis 0 at 0.1 is small enough to read as 0, while axis 1 at 0.7 comes through unscaled.
  harness.padAxes(0, {0.1, 0.7, 0, 0, 0, 0}, 1);
  step();
  EXPECT_TRUE(p->get_dpadLeft());
  EXPECT_EQ(p->getAxisValue(XboxButtonID::LEFT_ANALOGUE_X), 0);
  EXPECT_EQ(p->getAxisValue(XboxButtonID::LEFT_ANALOGUE_Y), 0.7);
  EXPECT_EQ(VxG::gamepads->getFirstActiveGamepad(), p);

  // The reference p outlives the removal, so the pad can still be asked whether it is connected.
  harness.padRemoved(0);
  step();
  EXPECT_FALSE(p->connected);
  EXPECT_EQ(VxG::gamepads->get_numActiveGamepads(), 0);
}

TEST_F(VxGamepadGameTest, FocusLossLeavesEveryPadAtRest) {
  harness.focus(true);
  harness.padAdded(0);
  harness.padAdded(1);
  harness.padButton(0, XboxButtonID::B, true);
  harness.padBall(1, 3, -2);
  harness.padAxes(1, {0, 0, 0.9, 0, 0, 0}, 2);
  step();
  // Confirms there is input to clear; otherwise the checks after the focus loss would pass without
  // a reset.
  ASSERT_TRUE(VxG::gamepads->anyInput());

  harness.focus(false);
  step();
  // The platform's own releases would leave B just released and the ball
  // where it was; the manager's reset brings everything to rest.
  EXPECT_EQ(pad(0)->getButton(XboxButtonID::B)->current, VxGamepad::RELEASED);
  EXPECT_EQ(pad(1)->ball->x, 0);
  EXPECT_EQ(pad(1)->ball->y, 0);
  // This includes axis 2, which stood at 0.9.
  EXPECT_EQ(*pad(1)->axis, std::vector<double>(6, 0.0));
  EXPECT_FALSE(VxG::gamepads->anyInput());
}

TEST_F(VxGamepadGameTest, AStateSwitchResetsThePads) {
  harness.padAdded(0);
  harness.padButton(0, XboxButtonID::X, true);
  step();
  ASSERT_TRUE(pad(0)->pressed(XboxButtonID::X));
  // No release is queued for X, so only the reset that comes with the switch can clear it. The
  // next step carries the switch out.
  VxG::switchState(make<vorn::VxState>());
  step();
  EXPECT_FALSE(pad(0)->pressed(XboxButtonID::X));
}

}  // namespace
