/*
 * Checks how a system button reacts to pressing, releasing and hovering, and what changing its
 * icon or destroying it leaves behind. A press arms the button, and a release over it runs the
 * handler and uses the press up; the fixture's handler counts these runs in fired. The helpers at
 * and click send pointer input and then run a frame of 0 ms, so no time passes between the steps
 * of a test.
 */
#include <gtest/gtest.h>

#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/events/MouseEvent.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/system/ui/VxSystemButton.h"

using platform::Lib;
using platform::backend::headless::Harness;
using platform::events::MouseEvent;
using runtime::make;
using runtime::Ref;
using vorn::system::ui::VxSystemButton;

namespace {

// A 10 by 10 button at (20, 20) on the stage; presses and releases go
// through the platform's pointer like a user's.
class VxSystemButtonTest : public EngineTest {
 protected:
  Harness harness;
  int fired = 0;

  void SetUp() override {
    EngineTest::SetUp();
    Lib::create(nullptr, 100, 100, 30, 0, 0, "t");
  }
  void TearDown() override { vorn::initStatics(); }

  // The button covers 20 to 30 on both axes, so the tests use (25, 25) to be over it and (60, 60)
  // to be clear of it.
  Ref<VxSystemButton> button(bool toggleMode) {
    auto b = make<VxSystemButton>(make<platform::display::BitmapData>(10, 10), [this] { ++fired; }, toggleMode);
    b->set_x(20);
    b->set_y(20);
    Lib::current()->addChild(b);
    return b;
  }
  void at(double x, double y) {
    harness.pointerMove(x, y);
    harness.frame(0);
  }
  void click() {
    harness.pointerDown();
    harness.pointerUp();
    harness.frame(0);
  }
};

TEST_F(VxSystemButtonTest, AReleaseAfterAPressOnItFiresItAndFlipsItsToggle) {
  auto b = button(true);
  at(25, 25);
  EXPECT_DOUBLE_EQ(b->get_alpha(), 0.8) << "hovering takes 0.2 off";
  click();
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(b->get_toggled());
  EXPECT_EQ(b->get_alpha(), 0.3) << "toggled, in toggle mode";
  // Untoggling sets the alpha to 1.0 outright although the pointer is still over the button, which
  // is why leaving it afterwards ends at 1.2.
  click();
  EXPECT_FALSE(b->get_toggled());
  EXPECT_EQ(b->get_alpha(), 1.0);
  at(60, 60);
  EXPECT_DOUBLE_EQ(b->get_alpha(), 1.2) << "leaving adds 0.2 back, without a limit";

  // Armed by a press on it, it fires on the next release over it, even after leaving.
  at(25, 25);
  harness.pointerDown();
  harness.frame(0);
  at(60, 60);
  harness.pointerUp();  // released elsewhere: not over the button
  harness.frame(0);
  EXPECT_EQ(fired, 2);
  at(25, 25);
  harness.pointerUp();
  harness.frame(0);
  EXPECT_EQ(fired, 3) << "the press was still armed";
  harness.pointerUp();
  harness.frame(0);
  EXPECT_EQ(fired, 3) << "a release without a press does nothing";
}

TEST_F(VxSystemButtonTest, OutsideToggleModeTheAlphaOnlyFollowsTheHover) {
  auto b = button(false);
  EXPECT_TRUE(b->set_toggled(true));
  EXPECT_TRUE(b->get_toggled());
  // The 0.3 of a toggled button belongs to toggle mode, so here the flag changes without touching
  // the alpha.
  EXPECT_EQ(b->get_alpha(), 1.0);
  runtime::setProperty(b, "toggled", false);  // by name, through the setter
  EXPECT_FALSE(b->get_toggled());
}

TEST_F(VxSystemButtonTest, ADisabledButtonIgnoresReleases) {
  auto b = button(true);
  b->enabled = false;
  at(25, 25);
  click();
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(b->get_toggled());
  // enabled is looked at on release, not on press.
  EXPECT_EQ(b->_mouseDown, true) << "the press still arms it";
}

TEST_F(VxSystemButtonTest, ChangingTheIconAndDestroyingIt) {
  auto b = button(false);
  // Kept for comparison: changing the icon makes a new bitmap and swaps it in as the only child,
  // rather than giving the old one new pixels.
  Ref<platform::display::Bitmap> first = b->_icon;
  b->changeIcon(make<platform::display::BitmapData>(4, 4));
  EXPECT_EQ(b->get_numChildren(), 1);
  EXPECT_NE(b->_icon, first);
  EXPECT_EQ(b->getChildAt(0), b->_icon);

  b->destroy();
  EXPECT_EQ(b->_icon, nullptr);
  EXPECT_FALSE(b->upHandler);
  EXPECT_EQ(b->get_numChildren(), 1) << "the icon bitmap stays a child";
  for (const char* type : {MouseEvent::MOUSE_UP, MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT})
    EXPECT_FALSE(b->hasEventListener(type)) << type;
  // The 4 by 4 icon covers 20 to 24, so this point is still over what remains visible, yet neither
  // the hover nor the click has an effect.
  at(22, 22);
  click();
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(b->get_alpha(), 1.0);
}

}  // namespace
