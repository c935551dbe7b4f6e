/*
 * Exercises a single gamepad without a manager or stage: tests write its axis array, hat, ball and
 * buttons directly, then read them back through the query methods. Button states age only through
 * update, so the order of press, update and release calls decides what each query answers. The
 * axis getters apply the dead zone when read, whereas anyInput looks at the raw values. The last
 * tests separate reset, which keeps the pad usable, from destroy, which drops its members.
 */
#include "vorn/input/gamepad/VxGamepad.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/input/gamepad/VxGamepadButton.h"
#include "vorn/math/VxPoint.h"

using runtime::make;
using runtime::Ref;
using vorn::input::gamepad::VxGamepad;
using vorn::input::gamepad::VxGamepadButton;

namespace {

class VxGamepadTest : public EngineTest {
 protected:
  Ref<VxGamepad> pad;
  void SetUp() override {
    EngineTest::SetUp();
    // The id is non-zero, so a pad that failed to store its id would not pass by accident.
    pad = make<VxGamepad>(3);
  }
  // Replaces the whole array, so a test can also give the pad fewer than its initial six axes.
  void setAxes(std::vector<double> values) { pad->axis = std::make_shared<std::vector<double>>(std::move(values)); }
};

TEST_F(VxGamepadTest, ANewPadIsAtRestWithTheDefaultDeadZone) {
  EXPECT_EQ(pad->id, 3);
  EXPECT_TRUE(pad->connected);
  EXPECT_DOUBLE_EQ(pad->deadZone, 0.15);
  EXPECT_EQ(*pad->axis, std::vector<double>(6, 0.0));
  EXPECT_EQ(pad->hat->x, 0);
  EXPECT_EQ(pad->hat->y, 0);
  EXPECT_EQ(pad->ball->x, 0);
  // Two distinct points are needed, or moving the hat would move the ball as well.
  EXPECT_NE(pad->hat, pad->ball);
  EXPECT_FALSE(pad->anyInput());
  EXPECT_EQ(pad->getAxisValue(0), 0);
  EXPECT_EQ(pad->firstPressedButtonID(), -1);
  EXPECT_FALSE(pad->pressed(3));
  // A button that was never created has no state at all, so even the question whether it is
  // RELEASED gets false.
  EXPECT_FALSE(pad->checkStatus(3, VxGamepad::RELEASED));
  EXPECT_TRUE(pad->buttons->empty()) << "queries never create buttons";

  EXPECT_DOUBLE_EQ(make<VxGamepad>(0, 0.25)->deadZone, 0.25);
}

TEST_F(VxGamepadTest, GetButtonGrowsTheTableOnceAndRefusesNegativeIds) {
  Ref<VxGamepadButton> four = pad->getButton(4);
  // Id 4 needs index 4, so the table grows to 5 entries and the four below it stay null until
  // asked for.
  ASSERT_EQ(pad->buttons->size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ((*pad->buttons)[static_cast<size_t>(i)], nullptr);
  EXPECT_EQ((*pad->buttons)[4], four);
  EXPECT_EQ(four->ID.asInt(), 4);
  EXPECT_EQ(four->current, 0);
  EXPECT_EQ(four->last, 0);
  EXPECT_EQ(pad->getButton(4), four);
  // Fills the null entry at index 1; the size stays 5 because the table only has to grow for ids
  // past its end.
  EXPECT_EQ(pad->getButton(1)->ID.asInt(), 1);
  EXPECT_EQ(pad->buttons->size(), 5u);

  EXPECT_EQ(pad->getButton(-1), nullptr);
  EXPECT_FALSE(pad->pressed(-1));
  EXPECT_FALSE(pad->checkStatus(-1, 0));
  EXPECT_EQ(pad->buttons->size(), 5u);
}

TEST_F(VxGamepadTest, AxisValuesInsideTheDeadZoneReadAsZero) {
  // On reading, a magnitude must exceed the dead zone: 0.15 and -0.15 give 0 while 0.1500001
  // passes. Values that pass are returned unscaled, so 0.2 stays 0.2.
  setAxes({0.15, 0.2, -0.9, -0.15, 0.1500001, 0});
  struct Case {
    int32_t axis;
    double value;
  };
  // Axes 6 and -1 lie outside the array of six and must read as 0.
  for (Case c : {Case{0, 0}, Case{1, 0.2}, Case{2, -0.9}, Case{3, 0}, Case{4, 0.1500001}, Case{5, 0}, Case{6, 0},
                 Case{-1, 0}}) {
    EXPECT_EQ(pad->getAxisValue(c.axis), c.value) << c.axis;
    EXPECT_EQ(pad->getAxis(c.axis), c.value) << c.axis;
    EXPECT_EQ(pad->getXAxis(c.axis), c.value) << c.axis;
    // The Y getter does not flip the sign: axis 2 gives -0.9 here as well.
    EXPECT_EQ(pad->getYAxis(c.axis), c.value) << c.axis;
  }
  setAxes({0.5, 0.5, 0.5, 0.5});
  EXPECT_EQ(pad->getAxisValue(3), 0.5);
  EXPECT_EQ(pad->getAxisValue(5), 0) << "an event with four axes leaves no fifth or sixth";
}

TEST_F(VxGamepadTest, AnyInputCountsRawAxesHatBallAndPressedButtons) {
  struct Case {
    const char* what;
    // The lambdas in the table capture nothing, which is what lets them convert to this plain
    // function pointer.
    void (*apply)(VxGamepad&);
    bool input;
  };
  const Case cases[] = {
      {"axis 3 inside the dead zone", [](VxGamepad& p) { (*p.axis)[3] = 0.05; }, true},
      {"hat x", [](VxGamepad& p) { p.hat->set_x(-1); }, true},
      {"hat y", [](VxGamepad& p) { p.hat->set_y(1); }, true},
      {"ball x", [](VxGamepad& p) { p.ball->set_x(0.01); }, true},
      {"ball y", [](VxGamepad& p) { p.ball->set_y(-3); }, true},
      {"a held button", [](VxGamepad& p) { p.getButton(2)->press(); }, true},
      {"a just-released button",
       [](VxGamepad& p) {
         p.getButton(2)->press();
         p.getButton(2)->release();
       },
       false},
      {"buttons asked for, never pressed", [](VxGamepad& p) { p.getButton(7); }, false},
  };
  for (const Case& c : cases) {
    // Each case gets its own pad, so input left by one cannot make the next one pass.
    auto fresh = make<VxGamepad>(0);
    c.apply(*fresh);
    EXPECT_EQ(fresh->anyInput(), c.input) << c.what;
  }
  auto inside = make<VxGamepad>(0);
  (*inside->axis)[3] = 0.05;
  // The same 0.05 that counts as input above still reads as 0 through the dead zone.
  EXPECT_EQ(inside->getAxisValue(3), 0);
  EXPECT_FALSE(inside->anyButton());
}

TEST_F(VxGamepadTest, TheDpadFollowsTheHat) {
  struct Case {
    double x, y;
    bool up, down, left, right;
  };
  // Negative y is up and negative x is left. The directions are independent, so (1, -1) reports up
  // and right together.
  for (Case c : {Case{-1, 0, false, false, true, false}, Case{0, 1, false, true, false, false},
                 Case{1, -1, true, false, false, true}, Case{0, 0, false, false, false, false}}) {
    pad->hat->set(c.x, c.y);
    EXPECT_EQ(pad->get_dpadUp(), c.up) << c.x << "," << c.y;
    EXPECT_EQ(pad->get_dpadDown(), c.down) << c.x << "," << c.y;
    EXPECT_EQ(pad->get_dpadLeft(), c.left) << c.x << "," << c.y;
    EXPECT_EQ(pad->get_dpadRight(), c.right) << c.x << "," << c.y;
  }
  pad->hat->set(-1, 0);
  // Reading the name runs the getter, so it follows the hat's current position.
  EXPECT_TRUE(runtime::getField(pad, "dpadLeft").asBool());
  EXPECT_FALSE(runtime::getField(pad, "dpadRight").asBool());
}

TEST_F(VxGamepadTest, ButtonQueriesFollowTheStatesAsUpdatesAgeThem) {
  // Creates a button that stays at rest, so the scans below meet null entries, a resting button
  // and pressed ones.
  pad->getButton(2);
  pad->getButton(5)->press();
  EXPECT_TRUE(pad->pressed(5));
  EXPECT_TRUE(pad->justPressed(5));
  // checkStatus compares the exact state, whereas pressed also accepts a button that was just
  // pressed.
  EXPECT_FALSE(pad->checkStatus(5, VxGamepad::PRESSED));
  EXPECT_TRUE(pad->checkStatus(5, VxGamepad::JUST_PRESSED));
  EXPECT_EQ(pad->firstPressedButtonID(), 5);
  EXPECT_EQ(pad->firstJustPressedButtonID(), 5);
  EXPECT_TRUE(pad->anyButton());

  pad->getButton(1)->press();
  EXPECT_TRUE(pad->anyPressed({9, 1})) << "a missing id is skipped, not a stop";
  EXPECT_FALSE(pad->anyPressed({9, 2}));
  // The scan runs by id, so button 1 now comes before button 5 although it was pressed later.
  EXPECT_EQ(pad->firstPressedButtonID(), 1);

  pad->update();  // the step that sees the presses
  EXPECT_TRUE(pad->justPressed(5));
  pad->update();
  EXPECT_FALSE(pad->anyJustPressed({1, 5}));
  EXPECT_TRUE(pad->checkStatus(5, VxGamepad::PRESSED));
  EXPECT_EQ(pad->firstJustPressedButtonID(), -1);

  pad->getButton(5)->release();
  EXPECT_TRUE(pad->justReleased(5));
  EXPECT_TRUE(pad->anyJustReleased({2, 5}));
  EXPECT_EQ(pad->firstJustReleasedButtonID(), 5);
  // As with presses, the first update keeps the just-released state and the second brings it to
  // RELEASED.
  pad->update();
  pad->update();
  EXPECT_TRUE(pad->checkStatus(5, VxGamepad::RELEASED));
  EXPECT_EQ(pad->firstJustReleasedButtonID(), -1);
}

TEST_F(VxGamepadTest, ResetReleasesButtonsAndZeroesAxesInPlace) {
  pad->getButton(1)->press();
  setAxes({0.5, 0.5, 0.5});
  // Kept to prove that reset zeroes this very array instead of swapping in a new one. Its length
  // stays 3 and is not restored to six.
  Ref<std::vector<double>> axes = pad->axis;
  pad->hat->set(1, 0);
  pad->ball->set(2, 3);
  pad->reset();
  EXPECT_EQ(pad->getButton(1)->current, 0);
  EXPECT_EQ(pad->getButton(1)->last, 0);
  EXPECT_EQ(pad->axis, axes);
  EXPECT_EQ(*pad->axis, std::vector<double>(3, 0.0));
  EXPECT_EQ(pad->hat->x, 0);
  EXPECT_EQ(pad->ball->y, 0);
  EXPECT_FALSE(pad->anyInput());
}

TEST_F(VxGamepadTest, DestroyGivesThePointsBackAndLeavesAnInertPad) {
  pad->getButton(0)->press();
  // destroy nulls the pad's members, so the points are held here to look at their pool flags
  // afterwards.
  Ref<vorn::math::VxPoint> hat = pad->hat, ball = pad->ball;
  pad->destroy();
  EXPECT_FALSE(pad->connected);
  EXPECT_EQ(pad->hat, nullptr);
  EXPECT_EQ(pad->ball, nullptr);
  EXPECT_EQ(pad->buttons, nullptr);
  EXPECT_EQ(pad->axis, nullptr);
  EXPECT_TRUE(hat->_inPool);
  EXPECT_TRUE(ball->_inPool);
  // A destroyed pad answers as one without inputs.
  EXPECT_EQ(pad->getButton(0), nullptr);
  EXPECT_FALSE(pad->pressed(0));
  EXPECT_FALSE(pad->anyInput());
  EXPECT_EQ(pad->firstPressedButtonID(), -1);
  EXPECT_EQ(pad->getAxisValue(0), 0);
  EXPECT_FALSE(pad->get_dpadLeft());
  // Both must cope with the null tables and return quietly.
  pad->update();
  pad->reset();
}

}  // namespace
