/*
 * Drives a whole game frame by frame on the headless platform and checks when it steps, draws,
 * switches state, pauses and resizes. Signal handlers and the logging state append to one shared
 * journal, so a test can compare the exact order of events. The frame helper empties that journal,
 * runs one frame and counts steps and draws from it, which means later checks see only the latest
 * frame. Tests call start first, since it puts the game on the stage and hooks the signals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/Stage.h"
#include "platform/events/FocusEvent.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "vorn/Statics.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/math/VxRect.h"
#include "vorn/system/ui/VxSoundTray.h"
#include "vorn/VxGame.h"
#include "vorn/VxState.h"
#include "vorn/system/VxSplash.h"
#include "platform/display/BitmapData.h"
#include "vorn/system/frontEnds/CameraFrontEnd.h"
#include "vorn/system/frontEnds/SignalFrontEnd.h"
#include "vorn/system/frontEnds/VCRFrontEnd.h"

using platform::Lib;
using platform::backend::headless::Harness;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::VxGame;
using vorn::VxState;

namespace {

// One list for the whole process, since the states are created by the game and cannot be handed a
// log of their own. SetUp has to clear it, or entries would leak from one test into the next.
std::vector<std::string>& journal() {
  static std::vector<std::string> entries;
  return entries;
}

// A state that writes its lifecycle calls to the journal under its label.
class LoggedState : public VxState {
  VORN_CLASS()
 public:
  // States that the game creates from the class keep "A", so any other label marks an instance a
  // test made itself.
  std::string label = "A";
  void create() override { journal().push_back(label + ".create"); }
  void destroy() override {
    journal().push_back(label + ".destroy");
    VxState::destroy();
  }
  void onFocus() override { journal().push_back(label + ".onFocus"); }
  void onFocusLost() override { journal().push_back(label + ".onFocusLost"); }
  void onResize(int32_t width, int32_t height) override {
    journal().push_back(label + ".onResize " + std::to_string(width) + "x" + std::to_string(height));
  }
};

// The game receives its initial state as a class, not as an object. Marking the class creatable
// lets it build a new instance at creation and again after each reset.
const runtime::ClassInfo& LoggedState::staticClass() {
  static const runtime::ClassInfo info("test.LoggedState", &VxState::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<LoggedState>(c).creatable(); });
  return info;
}

Ref<LoggedState> labelled(const std::string& label) {
  auto state = make<LoggedState>();
  state->label = label;
  return state;
}

class VxGameTest : public EngineTest {
 protected:
  Harness harness;

  void SetUp() override {
    EngineTest::SetUp();
    journal().clear();
    Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
  }
  void TearDown() override {
    // Drop the game and front ends while the platform still runs.
    vorn::initStatics();
  }

  // The game as the application entry makes it: 160 by 120 at zoom 4, 30
  // steps and 30 draws a second, no splash.
  Ref<VxGame> start(bool skipSplash = true) {
    auto game = make<VxGame>(160, 120, &LoggedState::staticClass(), 4.0, 30, 30, skipSplash);
    // Adding the game to the stage creates it and its first state at once, so A.create is in the
    // journal before any handler below is connected.
    Lib::current()->addChild(game);
    auto& s = *VxG::signals;
    auto log = [](const char* name) { return [name] { journal().push_back(name); }; };
    s.gameReset->add(log("gameReset"));
    s.stateSwitched->add(log("stateSwitched"));
    s.gameStarted->add(log("gameStarted"));
    s.preUpdate->add(log("preUpdate"));
    s.postDraw->add(log("postDraw"));
    s.focusGained->add(log("focusGained"));
    s.focusLost->add(log("focusLost"));
    return game;
  }

  static int count(const std::string& entry) {
    int n = 0;
    for (const auto& e : journal()) n += e == entry;
    return n;
  }
  // Steps and draws of one frame of the given length.
  std::pair<int, int> frame(double ms) {
    // Cleared before the frame runs, so whatever a test did between two frames is not counted.
    journal().clear();
    harness.frame(ms);
    // preUpdate stands for one step and postDraw for one draw, so a pair such as (0, 1) means a
    // frame that drew without stepping.
    return {count("preUpdate"), count("postDraw")};
  }
};

TEST_F(VxGameTest, FrameLengthsRunStepsOutOfTheCappedAccumulator) {
  auto game = start();
  EXPECT_EQ(game->_stepMS, 33);
  EXPECT_EQ(game->_maxAccumulation, 65);
  // The accumulator starts at one full step, so the first frame of any length over 0 ms already
  // runs a step.
  EXPECT_EQ(game->_accumulator, 33);
  EXPECT_EQ(Lib::stage()->get_frameRate(), 30);
  // Steps run while the accumulator is greater than 33. Traced from the start: 33 + 200 is capped
  // to 65, one step leaves 32; 32 + 1 = 33 is not greater, so no step; 33 + 32 = 65 steps and
  // leaves 32; 32 + 1 = 33 waits again; 33 + 34 = 67 is capped to 65 and leaves 32.
  struct Case {
    double ms;
    int steps;
    int accumulatorAfter;
  };
  // 200 ms is capped at 65: one step, not six; an accumulator equal to the
  // step carries over without a step.
  for (Case c : {Case{200, 1, 32}, Case{1, 0, 33}, Case{32, 1, 32}, Case{1, 0, 33}, Case{34, 1, 32}}) {
    auto [steps, draws] = frame(c.ms);
    EXPECT_EQ(steps, c.steps) << c.ms;
    EXPECT_EQ(draws, 1) << c.ms;
    EXPECT_EQ(game->_accumulator, c.accumulatorAfter) << c.ms;
    EXPECT_DOUBLE_EQ(VxG::elapsed, 0.033);
  }
}

TEST_F(VxGameTest, VariableStepRunsOneStepAFrameWithCappedElapsed) {
  start();
  VxG::fixedTimestep = false;
  EXPECT_EQ(frame(50).first, 1);
  EXPECT_DOUBLE_EQ(VxG::elapsed, 0.05);
  // With a fixed step a frame of 1 ms may run no step at all; here it still runs one, with a tiny
  // elapsed time.
  EXPECT_EQ(frame(1).first, 1);
  EXPECT_DOUBLE_EQ(VxG::elapsed, 0.001);
  VxG::timeScale = 2;
  EXPECT_EQ(frame(500).first, 1);
  // The cap comes before the time scale: 500 ms is cut to maxElapsed, 0.1 s, and then doubled to
  // 0.2.
  EXPECT_DOUBLE_EQ(VxG::elapsed, 0.2);
}

TEST_F(VxGameTest, CreationResetsAndSwitchesBeforeTheFirstFrameAndRequestsWaitForTheNextStep) {
  VxG::autoPause = false;
  auto game = start();
  // Signals were hooked after creation; the state's own calls show it ran.
  EXPECT_EQ(journal(), std::vector<std::string>({"A.create"}));
  EXPECT_TRUE(VxG::autoPause) << "the creation's reset turns automatic pause back on";
  // With no switch pending, the requested state and the current state are the same object.
  EXPECT_EQ(VxG::get_state(), game->_requestedState);
  EXPECT_EQ(VxG::worldBounds->x, -10);
  EXPECT_EQ(VxG::worldBounds->width, 180);
  EXPECT_EQ(VxG::worldBounds->height, 140);

  auto b = labelled("B");
  VxG::switchState(labelled("ignored"));
  VxG::switchState(b);  // a later request replaces an earlier one
  EXPECT_NE(VxG::get_state(), b);
  frame(34);
  // The signal fires before the old state is destroyed, and the new state is created before the
  // step's own update begins. Nothing from "ignored" appears, because a replaced request is never
  // created.
  EXPECT_EQ(journal(), std::vector<std::string>({"stateSwitched", "A.destroy", "B.create", "preUpdate", "postDraw"}));
  EXPECT_EQ(VxG::get_state(), b);

  VxG::resetGame();
  // Set after the request, so finding it true again below proves that the reset runs inside the
  // next step and not in the call to resetGame.
  VxG::autoPause = false;
  frame(33);
  EXPECT_EQ(journal(), std::vector<std::string>({"gameReset", "stateSwitched", "B.destroy", "A.create", "gameStarted",
                                                 "preUpdate", "postDraw"}));
  EXPECT_TRUE(VxG::autoPause);
  EXPECT_EQ(std::dynamic_pointer_cast<LoggedState>(VxG::get_state())->label, "A");

  VxG::resetState();
  frame(33);
  // Resetting the state replaces it with a new instance of its class but does not restart the
  // game, hence no start signal.
  EXPECT_EQ(count("A.destroy"), 1);
  EXPECT_EQ(count("A.create"), 1);
  EXPECT_EQ(count("gameStarted"), 0);
}

TEST_F(VxGameTest, WithoutSkipSplashTheSplashRunsFirstAndLaterResetsSkipIt) {
  auto game = start(false);
  EXPECT_NE(std::dynamic_pointer_cast<vorn::system::VxSplash>(VxG::get_state()), nullptr);
  // The splash finds the state to show after it through this static class reference.
  EXPECT_EQ(vorn::system::VxSplash::nextState, &LoggedState::staticClass());
  EXPECT_EQ(count("A.create"), 0);
  // The splash's parts, then its fade of three seconds.
  for (int i = 0; i < 110 && count("A.create") == 0; ++i) frame(34);
  // Each 34 ms frame runs one step of 0.033 s, so the loop allows about 3.6 s in all. It stops in
  // the frame that creates A, which leaves exactly that frame's journal for the next check.
  ASSERT_EQ(count("A.create"), 1);
  EXPECT_EQ(journal(), std::vector<std::string>({"stateSwitched", "A.create", "gameStarted", "preUpdate", "postDraw"}));
  VxG::resetGame();
  frame(34);
  EXPECT_EQ(count("gameStarted"), 0) << "the splash's next state is recorded: no new start signal";
  EXPECT_EQ(std::dynamic_pointer_cast<LoggedState>(VxG::get_state())->label, "A");
}

TEST_F(VxGameTest, InactiveStateFreezesEvenASwitchAndInvisibleStateDrawsNothing) {
  start();
  VxG::get_state()->set_active(false);
  VxG::switchState(labelled("B"));
  // Steps stop but drawing goes on. The switch is handled as part of a step, so it stays pending.
  EXPECT_EQ(frame(34), std::make_pair(0, 1));
  EXPECT_EQ(count("B.create"), 0);
  VxG::get_state()->set_active(true);
  VxG::get_state()->set_visible(false);
  // The switch happens in this step; the new state is visible again.
  EXPECT_EQ(frame(34), std::make_pair(1, 1));
  // Hiding the state earlier affected only A, which has since been replaced, so B must be hidden
  // itself to stop the draw.
  VxG::get_state()->set_visible(false);
  EXPECT_EQ(frame(34), std::make_pair(1, 0));
}

TEST_F(VxGameTest, EachDrawFillsTheCameraWithItsBackgroundUnlessTheStateIsInvisible) {
  start();
  VxG::cameras->set_bgColor(0xFF336699u);
  frame(34);
  // The centre of the 640 by 480 stage lies inside the camera whatever the border, so it shows the
  // last background filled.
  EXPECT_EQ(harness.renderFrame()->getPixel32(320, 240), 0xFF336699u);
  VxG::get_state()->set_visible(false);
  VxG::cameras->set_bgColor(0xFFFF0000u);
  frame(34);
  EXPECT_EQ(harness.renderFrame()->getPixel32(320, 240), 0xFF336699u) << "no background was drawn";
  VxG::get_state()->set_visible(true);
  frame(34);
  EXPECT_EQ(harness.renderFrame()->getPixel32(320, 240), 0xFFFF0000u);
}

TEST_F(VxGameTest, PausedReplayHoldsFramesButNotAPendingSwitch) {
  start();
  VxG::vcr->paused = true;
  // A paused replay holds both steps and draws, unlike an inactive state, which still draws.
  EXPECT_EQ(frame(34), std::make_pair(0, 0));
  VxG::vcr->stepRequested = true;
  EXPECT_EQ(frame(34), std::make_pair(1, 1));
  // The request is used up by one frame and must be set again for another.
  EXPECT_FALSE(VxG::vcr->stepRequested);
  VxG::switchState(labelled("B"));
  EXPECT_EQ(frame(34), std::make_pair(1, 1));
  EXPECT_EQ(count("B.create"), 1);
  // The pending switch let just one frame through; the pause itself was never lifted.
  EXPECT_EQ(frame(34), std::make_pair(0, 0));
}

TEST_F(VxGameTest, FocusLossUnderAutoPauseStopsStepsAndDrawsUntilFocusReturns) {
  start();
  harness.focus(true);  // the first focus-in changes nothing
  frame(34);
  EXPECT_EQ(count("focusGained"), 0);

  harness.focus(false);
  EXPECT_EQ(frame(34), std::make_pair(0, 0));
  EXPECT_EQ(count("focusLost"), 1);
  // While paused the stage runs at a lower rate, and the full rate of 30 comes back with the
  // focus.
  EXPECT_EQ(Lib::stage()->get_frameRate(), 10);
  EXPECT_EQ(frame(100), std::make_pair(0, 0));

  harness.focus(true);
  EXPECT_EQ(frame(34), std::make_pair(1, 1));
  EXPECT_EQ(count("focusGained"), 1);
  EXPECT_EQ(Lib::stage()->get_frameRate(), 30);
  // Under automatic pause the focus signals are sent but the state's own focus methods are not
  // called.
  EXPECT_EQ(count("A.onFocus") + count("A.onFocusLost"), 0);
}

TEST_F(VxGameTest, AFirstFocusInAfterAFocusOutResumesTheGame) {
  // A window that opens unfocused reports the loss before its first focus-in
  // (which the platform sends in the first frame): that focus-in must resume.
  auto game = start();
  Lib::stage()->dispatchEvent(make<platform::events::FocusEvent>(platform::events::FocusEvent::FOCUS_OUT));
  // The event is handled during the dispatch, so the flag is already set before any frame has run.
  EXPECT_TRUE(game->_lostFocus);
  // The focus-in arrives early enough in the frame for that same frame to step and draw.
  EXPECT_EQ(frame(34), std::make_pair(1, 1));
  EXPECT_EQ(count("focusGained"), 1);
  EXPECT_FALSE(game->_lostFocus);
  EXPECT_EQ(Lib::stage()->get_frameRate(), 30);
}

TEST_F(VxGameTest, WithoutAutoPauseFocusChangesReachOnlyTheState) {
  start();
  harness.focus(true);
  frame(34);
  VxG::autoPause = false;
  harness.focus(false);
  EXPECT_EQ(frame(34), std::make_pair(1, 1));
  harness.focus(true);
  frame(34);
  EXPECT_EQ(count("A.onFocus"), 1);
  // The rate stays at 30 because nothing was paused.
  EXPECT_EQ(Lib::stage()->get_frameRate(), 30);
}

TEST_F(VxGameTest, ResizeScalesThePlacesTheGameAndKeepsTheInputContainerUnscaled) {
  auto game = start();
  EXPECT_DOUBLE_EQ(game->get_scaleX(), 1);
  std::vector<int32_t> sizes;
  // The handler holds a reference to the local list, so no resize may be sent once this test's
  // body has ended.
  VxG::signals->gameResized->add([&sizes](int32_t w, int32_t h) {
    sizes.push_back(w);
    sizes.push_back(h);
  });
  harness.resize(1280, 1024);
  frame(34);
  EXPECT_EQ(sizes, std::vector<int32_t>({1280, 1024}));
  EXPECT_EQ(count("A.onResize 1280x1024"), 1);
  // 1280 / 640 = 2 and 1024 / 480 is about 2.13. The smaller is used for both axes, so the game is
  // 960 high and sits (1024 - 960) / 2 = 32 down.
  EXPECT_DOUBLE_EQ(game->get_scaleX(), 2);
  EXPECT_DOUBLE_EQ(game->get_scaleY(), 2);
  EXPECT_EQ(game->get_x(), 0);
  EXPECT_EQ(game->get_y(), 32);
  // The container is a child of the scaled game, so it takes the inverse, 1 / 2, to stay at window
  // size.
  EXPECT_DOUBLE_EQ(game->_inputContainer->get_scaleX(), 0.5);
  // Children from the bottom: the camera sprites, the input container, the tray.
  EXPECT_EQ(game->getChildIndex(VxG::camera->flashSprite), 0);
  EXPECT_EQ(game->getChildIndex(game->_inputContainer), 1);
  EXPECT_EQ(game->getChildIndex(game->soundTray), 2);
}

TEST_F(VxGameTest, TheVersionErrorNamesTheFeatureAndTheVersion) {
  auto game = start();
  try {
    game->checkSwfVersion();
    FAIL();
  } catch (const runtime::Error& e) {
    std::string text = e.what();
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix and ignores the text after it.
    EXPECT_EQ(text.rfind("Middle and right mouse button events are only supported in Flash Player version 11.2 or "
                         "higher. Define VX_NO_MOUSE_ADVANCED",
                         0),
              0u)
        << text;
    // The marker must have been replaced by the version number in the final message.
    EXPECT_EQ(text.find("[v]"), std::string::npos);
  }
}

}  // namespace
