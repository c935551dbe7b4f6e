// The results screen: its timeline of booms and reveals, the background and
// texts by best completion, the totals it leaves in the save slot, and the
// hold that leads back to the title.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "game/Reg.h"
#include "game/states/GameOverState.h"
#include "game/states/MenuState.h"
#include "runtime/Dynamic.h"
#include "game/states/ScreenFixture.h"
#include "vorn/VxSprite.h"
#include "vorn/text/VxText.h"

namespace {

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using states::GameOverState;
using vorn::VxG;

class GameOverStateTest : public ScreenFixture {
 protected:
  Ref<GameOverState> screen;
  int start = 0;

  // The end of a game with these totals: the play state hands them over
  // through the registry.
  void enter(int32_t completion, int32_t tries = 12, double time = 93.5) {
    step();
    Reg::totalTries = tries;
    Reg::gameCompleteTime = time;
    Reg::lastCompletionPercent = completion;
    start = steps;
    VxG::switchState(make<GameOverState>());
    step();
    screen = std::dynamic_pointer_cast<GameOverState>(VxG::get_state());
    ASSERT_TRUE(screen);
  }
  // Runs until `n` steps of the screen have passed.
  void untilStep(int n) { step(start + n - steps); }
};

struct Timeline {
  int32_t best;
  std::vector<int> booms;  // steps of the screen
  std::string hint;
  bool randomBackground;
};

// Printed and named by the best completion, the one input of a case.
void PrintTo(const Timeline& t, std::ostream* os) { *os << "best " << t.best; }
std::string timelineName(const ::testing::TestParamInfo<Timeline>& info) {
  return "Best" + std::to_string(info.param.best);
}

class GameOverTimeline : public GameOverStateTest, public ::testing::WithParamInterface<Timeline> {};

TEST_P(GameOverTimeline, BoomsRevealsBackgroundAndTexts) {
  const Timeline& c = GetParam();
  shakeDuration = 0.25;
  enter(c.best);

  const uint32_t bg = VxG::camera->bgColor;
  if (c.randomBackground) {
    // Opaque and light, so that the black texts can be read.
    EXPECT_EQ(bg >> 24, 0xFFu);
    for (int shift : {16, 8, 0}) EXPECT_GE((bg >> shift) & 0xFF, 0x80u);
  } else {
    EXPECT_EQ(bg, 0xFFFFFFFFu);
  }
  EXPECT_EQ(screen->_triesText->get_text(), "Attempts: 12");
  EXPECT_EQ(screen->_timeText->get_text(), "Time: 00:01:33");
  EXPECT_EQ(screen->_exitText->get_text(), c.hint);
  EXPECT_EQ(screen->_triesText->get_color(), 0u);
  ASSERT_EQ(static_cast<bool>(screen->_percentComplete), c.best >= 100);
  if (screen->_percentComplete) {
    EXPECT_EQ(screen->_percentComplete->get_text(), std::to_string(c.best) + "%");
  }

  untilStep(60);
  EXPECT_FALSE(screen->_triesText->get_alive());
  untilStep(61);
  EXPECT_TRUE(screen->_triesText->get_alive());
  EXPECT_FALSE(screen->_timeText->get_alive());
  untilStep(242);
  EXPECT_FALSE(screen->_exitText->get_alive());
  untilStep(260);
  EXPECT_TRUE(screen->_timeText->get_alive());
  EXPECT_TRUE(screen->_exitText->get_alive());
  EXPECT_EQ(boomsSince(start), c.booms);
}

INSTANTIATE_TEST_SUITE_P(
    ByBestCompletion, GameOverTimeline,
    ::testing::Values(Timeline{50, {31, 61, 91, 243}, "Hold left or right to restart", false},
                      Timeline{169, {31, 61, 91, 122, 243}, "Hold left or right to restart", false},
                      Timeline{170, {31, 61, 91, 122, 243}, "Hold left or right to restart", true},
                      Timeline{255, {31, 61, 91, 122, 243}, "Please stop playing now!", true}),
    timelineName);

TEST_F(GameOverStateTest, ThePictureFallsForOneSecondAndStays) {
  enter(0);
  EXPECT_DOUBLE_EQ(screen->_gameOver->get_x(), 34);
  untilStep(30);
  EXPECT_LT(screen->_gameOver->get_y(), 1);
  EXPECT_GT(screen->_gameOver->get_y(), 0);
  untilStep(31);
  const double landed = screen->_gameOver->get_y();
  EXPECT_GE(landed, 1);
  untilStep(100);
  EXPECT_EQ(screen->_gameOver->get_y(), landed);
}

TEST_F(GameOverStateTest, TheCompletionFlickersOnceShown) {
  enter(120);
  untilStep(122);
  ASSERT_TRUE(screen->_percentComplete->get_alive());
  std::vector<uint32_t> colours;
  for (int i = 0; i < 4; ++i) {
    colours.push_back(screen->_percentComplete->get_color());
    step();
  }
  EXPECT_EQ(colours, (std::vector<uint32_t>{0xFFF080, 0xFFE224, 0xFFF080, 0xFFE224}));
}

TEST_F(GameOverStateTest, TheSlotKeepsOnlyTheFourTotals) {
  auto progress = make<runtime::Record>();
  progress->set("tries", Dynamic(40));
  progress->set("star1", Dynamic(true));
  progress->set("completion", Dynamic(3));
  ASSERT_TRUE(Reg::saveGame(*progress));
  Reg::oneHundredPercent = true;
  enter(97, 2047, 4095.25);
  const Reg::SaveMap expected = {
      {"totaltries", "2047"}, {"totaltime", "4095.25"}, {"completion", "97"}, {"100percent", "true"}};
  EXPECT_EQ(Reg::loadGame(), expected);
}

TEST_F(GameOverStateTest, HoldingCountsOnlyAfterTheWaitAndAddsUp) {
  Reg::firstLoad = false;
  enter(10);
  press(LEFT);
  untilStep(240);  // held through the wait: nothing counts
  release(LEFT);
  untilStep(245);
  EXPECT_NEAR(screen->_exitHoldTime, 1e-14, 1e-12);
  EXPECT_EQ(drawnLength(*screen->_exitBar), 0);

  press(RIGHT);
  step(30);  // about a second
  release(RIGHT);
  step(10);
  const double held = screen->_exitHoldTime;
  EXPECT_NEAR(held, 1.0, 0.07);
  // The bar reads the hold by name: 160 pixels for 1.5 s.
  EXPECT_EQ(drawnLength(*screen->_exitBar), static_cast<int32_t>(std::floor(160 * held / 1.5 + 0.5)));
  EXPECT_GT(drawnLength(*screen->_exitBar), 90);
  EXPECT_DOUBLE_EQ(VxG::camera->get_fxFadeAlpha(), 0);  // no fade to black yet

  press(LEFT);
  int fadeStep = 0;
  for (int i = 0; i < 30 && !fadeStep; ++i) {
    step();
    if (VxG::camera->get_fxFadeAlpha() > 0) fadeStep = steps;
  }
  ASSERT_GT(fadeStep, 0);
  EXPECT_GT(screen->_exitHoldTime, GameOverState::TIME_TO_RESET);
  EXPECT_LE(screen->_exitHoldTime - VxG::elapsed, GameOverState::TIME_TO_RESET);
  release(LEFT);

  // Three seconds of fade, then the title, without its credits.
  step(85);
  EXPECT_EQ(VxG::get_state(), screen);
  step(10);
  auto title = std::dynamic_pointer_cast<states::MenuState>(VxG::get_state());
  ASSERT_TRUE(title);
  EXPECT_TRUE(title->_ready);
}

TEST(GameOverTime, FloatToTime) {
  struct Case {
    double seconds;
    bool hours;
    const char* text;
  };
  for (const Case& c : {Case{3725.9, true, "01:02:05"}, Case{59.99, true, "00:00:59"},
                        Case{360000, true, "100:00:00"}, Case{0, true, "00:00:00"}, Case{3725.9, false, "02:05"},
                        Case{600, false, "10:00"}}) {
    EXPECT_EQ(GameOverState::floatToTime(c.seconds, c.hours), c.text) << c.seconds;
  }
}

}  // namespace
