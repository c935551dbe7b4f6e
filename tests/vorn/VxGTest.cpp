/*
 * Checks the static engine state of VxG: its defaults, what building a game fills in, and how its
 * setters act on the live game. The fixture brings up a headless platform of 640 by 480, and most
 * tests then build a game of 160 by 120 at zoom 4, whose constructor registers it in VxG. Setters
 * called on VxG are then read back through the game's own fields, such as the step length in
 * milliseconds. Because this state is shared by the whole process, each fixture test ends by
 * initialising the statics again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/Stage.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/VxState.h"
#include "vorn/input/gamepad/VxGamepadManager.h"
#include "vorn/input/keyboard/VxKeyboard.h"
#include "vorn/math/VxRandom.h"
#include "vorn/math/VxRect.h"
#include "vorn/system/VxVersion.h"
#include "vorn/system/frontEnds/InputFrontEnd.h"
#include "vorn/system/frontEnds/PluginFrontEnd.h"
#include "vorn/system/scaleModes/BaseScaleMode.h"
#include "vorn/util/VxSave.h"

using platform::Lib;
using platform::backend::headless::Harness;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::VxGame;

namespace {

class VxGTest : public EngineTest {
 protected:
  Harness harness;

  void SetUp() override {
    EngineTest::SetUp();
    Lib::setPackage("ZORV", "VxGTest", "org.example.vxgtest", "1.0");
    Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
  }
  void TearDown() override { vorn::initStatics(); }

  // Constructed only: VxG::init has run, the game is not on the stage.
  static Ref<VxGame> construct(int32_t updateRate = 30, int32_t drawRate = 30) {
    return make<VxGame>(160, 120, nullptr, 4.0, updateRate, drawRate, true);
  }
};

TEST(VxGStatic, StaticInitialisationGivesTheDefaultsAndTheFrontEndsThatNeedNothing) {
  // No platform or game exists here, so this uses plain TEST. The managers expected to be null
  // below stay null until a game is constructed.
  vorn::initStatics();
  EXPECT_TRUE(VxG::autoPause);
  EXPECT_TRUE(VxG::fixedTimestep);
  EXPECT_EQ(VxG::maxElapsed, 0.1);
  EXPECT_EQ(VxG::worldDivisions, 6);
  EXPECT_EQ(VxG::VERSION->major, 4);
  EXPECT_EQ(VxG::worldBounds->width, 0);
  EXPECT_NE(VxG::inputs, nullptr);
  EXPECT_NE(VxG::cameras, nullptr);
  EXPECT_NE(VxG::signals, nullptr);
  EXPECT_NE(VxG::save, nullptr);
  EXPECT_EQ(VxG::game, nullptr);
  EXPECT_EQ(VxG::keys, nullptr);
  EXPECT_EQ(VxG::plugins, nullptr);
  EXPECT_EQ(VxG::vcr, nullptr);
  EXPECT_EQ(VxG::sound, nullptr);
}

TEST_F(VxGTest, InitTakesTheGameTheSizesAndMakesTheManagers) {
  // Negative sizes are passed on purpose: the sign is dropped, so -160 by -120 reads back as 160
  // by 120.
  auto game = make<VxGame>(-160, -120, nullptr, 4.0, 30, 30, true);
  EXPECT_EQ(VxG::game, game);
  EXPECT_EQ(VxG::width, 160);
  EXPECT_EQ(VxG::height, 120);
  EXPECT_EQ(vorn::VxCamera::defaultZoom, 4);
  ASSERT_EQ(VxG::inputs->list.size(), 2u);
  EXPECT_EQ(VxG::inputs->list[0], VxG::keys) << "the keyboard is updated before the gamepads";
  EXPECT_EQ(VxG::inputs->list[1], VxG::gamepads);
  EXPECT_NE(VxG::plugins, nullptr);
  EXPECT_NE(VxG::vcr, nullptr);
  EXPECT_NE(VxG::sound, nullptr);
}

TEST_F(VxGTest, RateSettersTruncateAndCapTheAccumulation) {
  auto game = construct(30, 30);
  EXPECT_EQ(game->_stepMS, 33);
  EXPECT_DOUBLE_EQ(game->_stepSeconds, 0.033);
  EXPECT_EQ(game->_maxAccumulation, 65);
  struct Case {
    int32_t rate;
    int32_t readBack;
  };
  // The rate is kept only as a whole number of milliseconds, so reading it back can differ from
  // what was set: 60 gives 1000 / 60 = 16 ms, and 1000 / 16 reads back as 62. The setter still
  // returns its argument unchanged, and a negative rate counts as its absolute value.
  for (Case c : {Case{30, 30}, Case{60, 62}, Case{-30, 30}, Case{1000, 1000}, Case{1, 1}}) {
    EXPECT_EQ(VxG::set_updateFramerate(c.rate), c.rate);
    EXPECT_EQ(VxG::get_updateFramerate(), c.readBack) << c.rate;
  }
  // A rate of 10 makes the step 100 ms. The cap of 65 that goes with 30 draws would never let such
  // a step run, so it is raised to the step.
  VxG::set_updateFramerate(10);
  VxG::set_drawFramerate(30);
  EXPECT_EQ(game->_maxAccumulation, 100) << "never below the step";
  VxG::set_updateFramerate(60);
  VxG::set_drawFramerate(-30);
  EXPECT_EQ(VxG::get_drawFramerate(), 30);
  EXPECT_EQ(game->_maxAccumulation, 65);
}

TEST_F(VxGTest, AnUpdateRateGivingAStepBelowOneMillisecondIsRefused) {
  auto game = construct();
  // Apart from 0, which has no step length at all, these rates truncate to a step of 0 ms: 1000 /
  // 1001 is 0, and so is 1000 / 2000 once the sign is dropped.
  for (int32_t rate : {0, 1001, -2000, 2147483647}) {
    EXPECT_THROW(VxG::set_updateFramerate(rate), runtime::Error) << rate;
    EXPECT_EQ(game->_stepMS, 33) << "a refused rate leaves the step alone";
  }
  // Writing by name goes through the same check, so reflection cannot get round the limit.
  EXPECT_THROW(runtime::findClass("vorn.VxG")->setStatic("updateFramerate", 5000), runtime::Error);
}

TEST_F(VxGTest, WritingByNameRunsTheSetters) {
  auto game = construct();
  const runtime::ClassInfo& cls = VxG::staticClass();
  cls.setStatic("updateFramerate", 60);
  EXPECT_EQ(game->_stepMS, 16);
  EXPECT_EQ(cls.getStatic("updateFramerate").asInt(), 62);
  cls.setStatic("drawFramerate", 20);  // a plain write stores the field only
  EXPECT_EQ(game->_maxAccumulation, 65);
  // The third argument makes the write run the setter, which recomputes the cap. The values here
  // fit 2000 / rate, truncated, less 1: 99 for 20 draws and 65 for 30.
  cls.setStatic("drawFramerate", 20, true);
  EXPECT_EQ(game->_maxAccumulation, 99);
  cls.setStatic("fullscreen", true);
  EXPECT_TRUE(VxG::get_fullscreen());
  EXPECT_EQ(Lib::stage()->get_displayState(), platform::display::StageDisplayState::FULL_SCREEN);
  VxG::set_fullscreen(false);
  EXPECT_FALSE(cls.getStatic("fullscreen").asBool());
}

TEST_F(VxGTest, ResetRestoresTheStepDefaultsAndTheWorldBoundsButKeepsSizesAndScaleMode) {
  construct();
  auto mode = VxG::get_scaleMode();
  // Keeps the same rectangle object, so that the checks below can tell a reset in place from a
  // replacement.
  auto bounds = VxG::worldBounds;
  VxG::autoPause = false;
  VxG::fixedTimestep = false;
  VxG::timeScale = 3;
  VxG::elapsed = 5;
  VxG::maxElapsed = 1;
  VxG::worldDivisions = 2;
  // Fixes the random number that the reset draws for the global seed: 0.5 times 2147483647,
  // truncated, is 1073741823.
  harness.pushRandom(0.5);
  VxG::reset();
  EXPECT_TRUE(VxG::autoPause);
  EXPECT_TRUE(VxG::fixedTimestep);
  EXPECT_EQ(VxG::timeScale, 1);
  EXPECT_EQ(VxG::elapsed, 0);
  EXPECT_EQ(VxG::maxElapsed, 0.1);
  EXPECT_EQ(VxG::worldDivisions, 6);
  EXPECT_EQ(VxG::worldBounds, bounds) << "written into the existing rectangle";
  // The bounds reach 10 beyond the game on every side: 160 + 20 = 180 wide and 120 + 20 = 140
  // high.
  EXPECT_EQ(bounds->x, -10);
  EXPECT_EQ(bounds->y, -10);
  EXPECT_EQ(bounds->width, 180);
  EXPECT_EQ(bounds->height, 140);
  EXPECT_EQ(VxG::width, 160);
  EXPECT_EQ(VxG::get_scaleMode(), mode);
  EXPECT_EQ(vorn::math::VxRandom::get_globalSeed(), 1073741823);
}

TEST_F(VxGTest, OpenUrlAddsAWebSchemeOnlyWhenMissing) {
  VxG::openURL("https://example.org/a");
  VxG::openURL("http://example.org/b");
  VxG::openURL("example.org/c");
  VxG::openURL("HTTP://example.org/d");  // the expression has no flags
  EXPECT_EQ(harness.openedUrls(), std::vector<std::string>({"https://example.org/a", "http://example.org/b",
                                                            "http://example.org/c", "http://HTTP://example.org/d"}));
}

TEST_F(VxGTest, SettingTheScaleModeAppliesItAtOnce) {
  auto game = construct();
  Lib::current()->addChild(game);
  harness.resize(1920, 1080);
  harness.frame(34);
  // The unscaled game covers 160 * 4 = 640 by 480. The smaller of 1920 / 640 = 3 and 1080 / 480 =
  // 2.25 is used for both axes, and the spare width is halved: (1920 - 640 * 2.25) / 2 = 240.
  EXPECT_DOUBLE_EQ(game->get_scaleX(), 2.25);
  EXPECT_EQ(game->get_x(), 240);
  // This mode scales each axis on its own and fills the window, so x returns to 0. No frame runs
  // in between, which shows that the setter applies the mode itself.
  VxG::set_scaleMode(make<vorn::system::scaleModes::BaseScaleMode>());
  EXPECT_DOUBLE_EQ(game->get_scaleX(), 3);
  EXPECT_DOUBLE_EQ(game->get_scaleY(), 2.25);
  EXPECT_EQ(game->get_x(), 0);
}

}  // namespace
