// Start-up from the application entry to the first state, headless: the
// window request, the game's configuration, automatic pause, the first
// state, and Escape leaving full screen and then quitting.

#include <gtest/gtest.h>

#include <vector>

#include "game/DocumentClass.h"
#include "game/GameClass.h"
#include "game/Main.h"
#include "game/Reg.h"
#include "game/StartedGame.h"
#include "game/control/TmSound.h"
#include "game/states/MenuState.h"
#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/media/SoundChannel.h"
#include "vorn/VxCamera.h"
#include "vorn/VxGame.h"
#include "vorn/math/VxRect.h"
#include "vorn/system/VxSound.h"
#include "vorn/system/frontEnds/SoundFrontEnd.h"
#include "vorn/util/VxSave.h"

namespace {

using platform::Lib;
using platform::display::StageDisplayState;
using runtime::Ref;
using vorn::VxG;

// Checks the state the application entry leaves behind and how the program behaves over its first
// steps. StartupTest builds on StartedGame, so the entry has already run when a test body begins,
// and the test then moves time on with step or harness frames. RootObjectTest creates only the
// platform and makes the root objects itself, to show when they build their game object. Much of
// what is checked is static state in Lib, VxG, Reg and TmSound, so the base SetUp has to run
// first.
constexpr int ESCAPE = 27;

class StartupTest : public StartedGame {
 protected:
  // Holds one entry for each fixed step: the pause setting as it stood at that step's preUpdate
  // signal.
  std::vector<bool> autoPauseInStep;

  void SetUp() override {
    StartedGame::SetUp();
    // Must follow the base SetUp, which runs the application entry and hooks its own step counter
    // to the same signal.
    VxG::signals->preUpdate->add([this] { autoPauseInStep.push_back(VxG::autoPause); });
  }
};

TEST_F(StartupTest, WindowPackageAndGameConfiguration) {
  const auto& request = harness.backend().request();
  EXPECT_EQ(request.width, 640);
  EXPECT_EQ(request.height, 480);
  EXPECT_EQ(request.color, 0x000000u);
  EXPECT_EQ(request.flags, 0x9Cu);
  EXPECT_EQ(request.title, "Tarro Zedu");
  EXPECT_EQ(Lib::get_company(), "ZORV");
  EXPECT_EQ(Lib::get_file(), "TarroDeda");
  EXPECT_EQ(Lib::get_version(), "1.3.5");
  EXPECT_NE(Lib::get_packageName().find('.'), std::string::npos);

  auto stage = Lib::stage();
  EXPECT_EQ(stage->get_frameRate(), 30);
  EXPECT_EQ(stage->get_align(), platform::display::StageAlign::TOP_LEFT);
  EXPECT_EQ(stage->get_scaleMode(), platform::display::StageScaleMode::NO_SCALE);
  EXPECT_TRUE(Lib::current()->get_loaderInfo());

  // The root holds Main, and Main the engine's game object.
  auto main = std::dynamic_pointer_cast<Main>(Lib::current()->getChildAt(0));
  // The cast gives null if the first child is of another class, so the test stops before using it;
  // the game object below is guarded the same way.
  ASSERT_TRUE(main);
  auto game = std::dynamic_pointer_cast<GameClass>(main->getChildAt(0));
  ASSERT_TRUE(game);
  EXPECT_EQ(game, VxG::game);
  EXPECT_FALSE(main->hasEventListener(platform::events::Event::ADDED_TO_STAGE));

  // The game's size is the window's divided by the camera zoom: 640 / 4 = 160 and 480 / 4 = 120.
  EXPECT_EQ(VxG::width, 160);
  EXPECT_EQ(VxG::height, 120);
  EXPECT_EQ(VxG::camera->get_zoom(), 4.0);
  // Whole milliseconds: 1000 / 30 is 33.3, kept as 33.
  EXPECT_EQ(game->_stepMS, 33);
  EXPECT_EQ(VxG::get_updateFramerate(), 30);
  EXPECT_EQ(VxG::get_drawFramerate(), 30);
  EXPECT_EQ(stage->get_displayState(), StageDisplayState::FULL_SCREEN);
  EXPECT_TRUE(VxG::get_fullscreen());

  EXPECT_EQ(Reg::save->name, "TarroDeda");
  EXPECT_TRUE(Reg::save->data);
  ASSERT_TRUE(control::TmSound::_vxSoundMap);
  EXPECT_EQ(control::TmSound::_vxSoundMap->size(), 14u);
  // The engine's sounds come through the game's asset library.
  EXPECT_TRUE(platform::assets::Assets::getSound("assets/sounds/beep.ogg", false));
}

TEST_F(StartupTest, FirstStateAndAutomaticPauseOff) {
  // Checked twice: here before any step has run, and below as recorded within the first step.
  EXPECT_FALSE(VxG::autoPause);
  step();
  ASSERT_EQ(autoPauseInStep.size(), 1u);
  EXPECT_FALSE(autoPauseInStep[0]);
  auto state = std::dynamic_pointer_cast<states::MenuState>(VxG::get_state());
  ASSERT_TRUE(state);
  EXPECT_EQ(VxG::camera->bgColor, 0xFF000000u);
  EXPECT_EQ(VxG::camera->get_width(), 160);
  EXPECT_EQ(VxG::camera->get_height(), 120);
  EXPECT_EQ(VxG::worldBounds->x, 0);
  EXPECT_EQ(VxG::worldBounds->width, 160);
  // The master volume reaches the named sounds through the game's hook.
  VxG::sound->set_volume(0.5);
  EXPECT_DOUBLE_EQ(control::TmSound::getVolume("Coin"), 0.5);
  // At the same master volume Coin reads 0.5 and Ambience 0.15, so the hook does not simply copy
  // the master value into each sound.
  EXPECT_DOUBLE_EQ(control::TmSound::getVolume("Ambience"), 0.15);
}

// Escape acts on release, not on press. The first release leaves full screen and the second, now
// in the window, asks to quit; each needs one more step before its effect shows.
TEST_F(StartupTest, EscapeLeavesFullScreenThenQuits) {
  step(2);
  harness.keyDown(ESCAPE);
  step(3);  // held: nothing yet
  EXPECT_TRUE(VxG::get_fullscreen());
  harness.keyUp(ESCAPE);
  step();
  EXPECT_FALSE(VxG::get_fullscreen());
  EXPECT_EQ(Lib::stage()->get_displayState(), StageDisplayState::NORMAL);
  EXPECT_FALSE(harness.quitRequested());
  step(3);  // the game goes on in the window; a release counts once
  EXPECT_FALSE(harness.quitRequested());
  harness.keyDown(ESCAPE);
  step();
  EXPECT_FALSE(harness.quitRequested());
  harness.keyUp(ESCAPE);
  step();
  EXPECT_TRUE(harness.quitRequested());
}

TEST_F(StartupTest, LosingFocusKeepsStepsAndSoundsRunning) {
  step();
  control::TmSound::play("Title");
  step();
  harness.focus(false);
  int before = steps;
  // Read after the step that follows play and after focus is lost, so any later gain was made
  // without focus.
  double position = control::TmSound::getSound("Title")->_channel->get_position();
  harness.frames(10);
  // Ten frames may yield one step fewer. Nine steps of 33 ms come to 297 ms, which leaves room
  // above the 250 the sound must advance.
  EXPECT_GE(steps - before, 9);
  ASSERT_TRUE(control::TmSound::playing("Title"));
  EXPECT_GT(control::TmSound::getSound("Title")->_channel->get_position(), position + 250);
  EXPECT_FALSE(VxG::autoPause);
}

// Main and its fallback, without the application entry.
class RootObjectTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Sets up the stage and the root without the application entry, so no Main or game object
    // exists until a test makes one.
    Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
  }
};

TEST_F(RootObjectTest, MainWaitsForTheStage) {
  auto main = runtime::make<Main>();
  EXPECT_TRUE(main->hasEventListener(platform::events::Event::ADDED_TO_STAGE));
  EXPECT_EQ(main->get_numChildren(), 0);
  // The root is already on the stage, so adding main raises the event within this call: the
  // listener is gone and the game object is there without a frame being run.
  Lib::current()->addChild(main);
  EXPECT_FALSE(main->hasEventListener(platform::events::Event::ADDED_TO_STAGE));
  ASSERT_EQ(main->get_numChildren(), 1);
  EXPECT_TRUE(std::dynamic_pointer_cast<GameClass>(main->getChildAt(0)));
}

TEST_F(RootObjectTest, AnObjectThatHasItsStageStartsAtOnce) {
  // Nothing adds the document to a parent here; it finds its stage during construction, so it
  // never has to wait on the event and has its game object at once.
  auto document = runtime::make<DocumentClass>();
  EXPECT_FALSE(document->hasEventListener(platform::events::Event::ADDED_TO_STAGE));
  ASSERT_EQ(document->get_numChildren(), 1);
  EXPECT_TRUE(std::dynamic_pointer_cast<GameClass>(document->getChildAt(0)));
}

}  // namespace
