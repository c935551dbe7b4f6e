// The keyboard inside the running game: platform key events reach the stage,
// the game's step settles them, and the state reads them as game code does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/VxState.h"
#include "vorn/input/keyboard/VxKey.h"
#include "vorn/input/keyboard/VxKeyList.h"
#include "vorn/input/keyboard/VxKeyboard.h"

using platform::Lib;
using platform::backend::headless::Harness;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::VxGame;
using vorn::VxState;

namespace {

std::vector<std::string>& seen() {
  static std::vector<std::string> entries;
  return entries;
}

// Writes, in every step, what game code reading the keyboard would see of A.
class ProbeState : public VxState {
  VORN_CLASS()
 public:
  void update() override {
    auto& keys = *VxG::keys;
    std::string s;
    s += keys.justPressed->get_A() ? "justPressed " : "";
    s += keys.checkKeyArrayState({"A", "LEFT"}, vorn::input::VxInputState::PRESSED) ? "pressed " : "";
    s += keys.justReleased->get_A() ? "justReleased " : "";
    s += keys.checkStatus(vorn::input::keyboard::VxKey::A, vorn::input::VxInputState::RELEASED) ? "released" : "";
    seen().push_back(s);
    VxState::update();
  }
};

const runtime::ClassInfo& ProbeState::staticClass() {
  static const runtime::ClassInfo info("test.KeyboardProbeState", &VxState::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<ProbeState>(c).creatable(); });
  return info;
}

class VxKeyboardGameTest : public EngineTest {
 protected:
  Harness harness;

  void SetUp() override {
    EngineTest::SetUp();
    seen().clear();
    Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
    auto game = make<VxGame>(160, 120, &ProbeState::staticClass(), 4.0, 30, 30, true);
    Lib::current()->addChild(game);
    harness.frame(34);  // the first step
    seen().clear();
  }
  void TearDown() override { vorn::initStatics(); }

  // One frame of one step; what its state saw.
  std::string step() {
    harness.frame(34);
    EXPECT_EQ(seen().size(), 1u);
    std::string s = seen().empty() ? "" : seen().back();
    seen().clear();
    return s;
  }
};

TEST_F(VxKeyboardGameTest, APressAndReleaseThroughTwoStepsEach) {
  harness.keyDown(65);
  EXPECT_EQ(step(), "justPressed pressed ");
  EXPECT_EQ(step(), "pressed ");
  EXPECT_EQ(VxG::keys->firstPressed(), "A");
  harness.keyUp(65);
  EXPECT_EQ(step(), "justReleased released");
  EXPECT_EQ(step(), "released");
  EXPECT_EQ(VxG::keys->getIsDown().size(), 0u);
}

TEST_F(VxKeyboardGameTest, AKeyHeldAcrossAStateSwitchIsReleasedUntilPressedAgain) {
  harness.keyDown(65);
  step();
  step();
  VxG::switchState(make<ProbeState>());
  EXPECT_EQ(step(), "justReleased released") << "the switch resets the keyboard";
  EXPECT_EQ(step(), "released");
  EXPECT_EQ(step(), "released") << "still held on the platform, but no new key-down came";
  harness.keyUp(65);
  harness.keyDown(65);
  EXPECT_EQ(step(), "justPressed pressed ");
}

TEST_F(VxKeyboardGameTest, FocusLossReleasesKeysTheWindowCannotSee) {
  // A key that is down without the platform holding it (as replay playback leaves it).
  VxG::keys->updateKeyStates(66, true);
  harness.focus(false);
  harness.frame(34);
  EXPECT_TRUE(VxG::keys->justReleased->get_B());
}

}  // namespace
