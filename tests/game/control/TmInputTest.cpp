// The two buttons over steps, from scripted keys and pads: held, just pressed
// and just released, the dead zone, the first active pad and a screen switch.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/control/TmInput.h"
#include "platform/Lib.h"
#include "runtime/Reflect.h"
#include "support/GameTest.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/VxState.h"
#include "vorn/system/frontEnds/SignalFrontEnd.h"
#include "vorn/util/vxsignal/VxSignal0.h"

namespace {

using control::TmInput;
using platform::Lib;
using runtime::make;
using runtime::Ref;
using vorn::VxG;

// A screen holding only the input, as each screen holds one first.
class InputState : public vorn::VxState {
  VORN_CLASS()
 public:
  void create() override { add(make<TmInput>()); }
};

// The game below is given this class info and not an object, so it makes the first state itself;
// marking the class creatable allows that.
const runtime::ClassInfo& InputState::staticClass() {
  static const runtime::ClassInfo info("test.InputState", &VxState::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<InputState>(c).creatable(); });
  return info;
}

// The six flags a reader sees, left then right.
struct Flags {
  bool pressed, justPressed, justReleased, rPressed, rJustPressed, rJustReleased;
  bool operator==(const Flags&) const = default;
};

// Bools come out as digits, so a failed comparison can be read at a glance: PRESS prints as "left
// 110 right 000".
std::ostream& operator<<(std::ostream& os, const Flags& f) {
  return os << "left " << f.pressed << f.justPressed << f.justReleased << " right " << f.rPressed << f.rJustPressed
            << f.rJustReleased;
}

// Copies the static flags as the latest step left them. The order must follow the fields of Flags:
// all six are bools, so a swapped pair would still compile.
Flags now() {
  return {TmInput::leftPressed,  TmInput::leftJustPressed,  TmInput::leftJustReleased,
          TmInput::rightPressed, TmInput::rightJustPressed, TmInput::rightJustReleased};
}

constexpr int A = 65, LEFT = 37, D = 68, RIGHT = 39;
// On the step of a press, pressed and just pressed are set together; on the step of a release,
// just released stands alone, with pressed already false.
constexpr Flags NONE{false, false, false, false, false, false}, HELD{true, false, false, false, false, false},
    PRESS{true, true, false, false, false, false}, RELEASE{false, false, true, false, false, false};
constexpr Flags BOTH_PRESS{true, true, false, true, true, false}, RIGHT_PRESS{false, false, false, true, true, false};

class TmInputTest : public GameTest {
 protected:
  int steps = 0;

  void SetUp() override {
    GameTest::SetUp();
    Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
    Lib::current()->addChild(make<vorn::VxGame>(160, 120, &InputState::staticClass(), 4.0, 30, 30, true));
    VxG::signals->preUpdate->add([this] { ++steps; });
  }

  // Runs frames until exactly one more step has run.
  void step() {
    int before = steps;
    // A frame need not run a step, so up to three are tried, ending at the first that does. No
    // step in three frames, or two in one, fails the assertion, which leaves this helper but not
    // the test that called it.
    for (int i = 0; i < 3 && steps == before; ++i) harness.frames(1);
    ASSERT_EQ(steps, before + 1);
  }

  void padAxis(double x) { harness.padAxes(0, {x, 0, 0, 0, 0, 0}, 0); }
};

TEST_F(TmInputTest, KeyScripts) {
  using Action = std::function<void(platform::backend::headless::Harness&)>;
  auto down = [](int code) { return Action([code](auto& h) { h.keyDown(code); }); };
  auto up = [](int code) { return Action([code](auto& h) { h.keyUp(code); }); };
  auto nothing = Action([](auto&) {});
  struct Step {
    // Run together ahead of a single step: with down and up both in this list, the step finds the
    // key up again.
    std::vector<Action> before;
    Flags after;
  };
  struct Script {
    const char* what;
    std::vector<Step> steps;
  };
  const Script scripts[] = {
      {"nothing held", {{{nothing}, NONE}, {{nothing}, NONE}}},
      {"A held for three steps",
       {{{down(A)}, PRESS}, {{nothing}, HELD}, {{nothing}, HELD}, {{up(A)}, RELEASE}, {{nothing}, NONE}}},
      {"A and Left as one",
       {{{down(A)}, PRESS}, {{down(LEFT)}, HELD}, {{up(A)}, HELD}, {{up(LEFT)}, RELEASE}, {{nothing}, NONE}}},
      {"a tap between two steps leaves no trace", {{{down(A), up(A)}, NONE}, {{nothing}, NONE}}},
      {"A and D together", {{{down(A), down(D)}, BOTH_PRESS}}},
      {"Right", {{{down(RIGHT)}, RIGHT_PRESS}, {{up(RIGHT)}, Flags{false, false, false, false, false, true}}}},
  };
  for (const Script& script : scripts) {
    for (std::size_t i = 0; i < script.steps.size(); ++i) {
      for (const Action& a : script.steps[i].before) a(harness);
      step();
      EXPECT_EQ(now(), script.steps[i].after) << script.what << ", step " << i + 1;
    }
    // A script may end with keys still down, as the one with A and D does. The first step then
    // reports them just released and the second clears that, so the next script starts from NONE.
    for (int code : {A, LEFT, D, RIGHT}) harness.keyUp(code);
    step();
    step();
  }
}

TEST_F(TmInputTest, FirstStickAxisBeyondTheDeadZoneAndTheHat) {
  harness.padAdded(0);
  step();
  struct Case {
    double axis, hatX;
    bool left, right;
  };
  // The limit itself counts as rest: -0.15 gives nothing, -0.16 presses left. In the last case
  // stick and hat point opposite ways and both buttons are held, so neither source overrides the
  // other.
  for (Case c : {Case{-0.1, 0, false, false}, Case{-0.15, 0, false, false}, Case{-0.16, 0, true, false},
                 Case{0.16, 0, false, true}, Case{0, -1, true, false}, Case{0, 1, false, true},
                 Case{0.5, -1, true, true}}) {
    padAxis(c.axis);
    harness.padHat(0, c.hatX, 0);
    step();
    EXPECT_EQ(TmInput::leftPressed, c.left) << c.axis << " " << c.hatX;
    EXPECT_EQ(TmInput::rightPressed, c.right) << c.axis << " " << c.hatX;
  }
}

TEST_F(TmInputTest, OnlyTheFirstActivePadCounts) {
  harness.padAdded(0);
  harness.padAdded(1);
  harness.padHat(1, -1, 0);
  step();
  EXPECT_TRUE(TmInput::leftPressed);  // pad 0 is at rest
  padAxis(-0.1);                      // inside the dead zone, but input
  step();
  // Pad 1 still has its hat to the left, but pad 0 comes first and has now given input, so pad 1
  // is no longer read and left is let go.
  EXPECT_FALSE(TmInput::leftPressed);
  EXPECT_TRUE(TmInput::leftJustReleased);
}

TEST_F(TmInputTest, AScreenSwitchReleasesWhatWasHeld) {
  harness.keyDown(A);
  step();
  ASSERT_TRUE(TmInput::leftPressed);
  VxG::switchState(make<InputState>());
  step();
  // No keyUp was sent, so the release comes from the switch alone, and the key that is still down
  // does not press again in the new screen.
  EXPECT_EQ(now(), RELEASE);
  step();
  EXPECT_EQ(now(), NONE);
}

}  // namespace
