// The whole loop headless, on the virtual clock, from the program's own
// start: the title with its credits, a release into play, real runs there,
// the end of the game, the results screen and back to a title screen that
// reads the results' save.
//
// Reaching the end of play by playing takes far longer than a test should;
// after real runs this one marks the end as unlocked and puts the runner into
// the end area, so the play state's own end check, its fade and its
// hand-over run as they do for a player who got there.

#include <gtest/gtest.h>


#include "game/Reg.h"
#include "game/control/TmSound.h"
#include "game/objects/Player.h"
#include "game/objects/SimpleBar.h"
#include "game/states/GameOverState.h"
#include "game/states/MenuState.h"
#include "game/states/PlayState.h"
#include "game/states/ScreenFixture.h"
#include "platform/display/BitmapData.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxPoint.h"
#include "vorn/text/VxText.h"

namespace {

using states::GameOverState;
using states::MenuState;
using states::PlayState;

class GameLoopTest : public ScreenFixture {};

TEST_F(GameLoopTest, StartUpTitlePlayResultsAndTitleAgain) {
  ASSERT_TRUE(Reg::loadGame().empty());

  // Start-up: the first title visit, with its credit pages.
  step();
  auto title = current<MenuState>();
  ASSERT_TRUE(title);
  EXPECT_TRUE(title->_devGroup);
  EXPECT_FALSE(title->_resetBar);
  ASSERT_GT(stepUntil([&] { return title->_ready && title->_wordTarro->get_y() >= 2; }, 200), 100);

  // A tap of right starts the game after the two-second fade.
  press(RIGHT);
  step();
  release(RIGHT);
  step();
  EXPECT_TRUE(title->_fadingOut);
  ASSERT_GT(stepUntil([] { return current<PlayState>() != nullptr; }, 70), 50);
  auto play = current<PlayState>();
  title = nullptr;
  ASSERT_GE(stepUntil([&] { return !play->_fadingIn; }, 70), 0);

  // Real runs: holding right until the runner overreaches its limit, twice.
  for (int run = 1; run <= 2; ++run) {
    press(RIGHT);
    ASSERT_GT(stepUntil([&] { return play->_totalActualTries == run; }, 600), 0) << "run " << run;
    release(RIGHT);
    ASSERT_GT(stepUntil([&] { return play->_player->get_alive(); }, 30), 0);
  }
  EXPECT_GT(play->_totalDistance, 0);

  // The end area: the play state fades for 10 s and then ends the game.
  play->_endUnlocked = true;
  play->_player->set_x(300);
  play->_player->velocity->set(0, 0);
  step();
  EXPECT_TRUE(play->_fading);
  ASSERT_GT(stepUntil([] { return current<GameOverState>() != nullptr; }, 320), 290);
  const int32_t tries = play->_totalActualTries;
  const double time = play->_totalActualTime;
  play = nullptr;

  // The results: the totals of play, and they alone in the save.
  auto results = current<GameOverState>();
  step();
  EXPECT_EQ(Reg::getTotalTries(), 2);
  EXPECT_EQ(Reg::getTotalTries(), tries);
  EXPECT_DOUBLE_EQ(Reg::getGameCompleteTime(), time);
  EXPECT_EQ(Reg::getLastCompletion(), 1);  // a game of no completion still counts as begun
  EXPECT_EQ(results->_triesText->get_text(), "Attempts: 2");
  const Reg::SaveMap saved = Reg::loadGame();
  EXPECT_EQ(saved.size(), 4u);
  EXPECT_EQ(saved.at("totaltries"), "2");
  EXPECT_EQ(saved.at("completion"), "1");

  // After the wait, 1.5 s of holding right fades back to the title.
  ASSERT_GT(stepUntil([&] { return results->_exitText->get_alive(); }, 260), 230);
  press(RIGHT);
  ASSERT_GT(stepUntil([&] { return results->_exitHoldTime > GameOverState::TIME_TO_RESET; }, 60), 40);
  release(RIGHT);
  step();  // the bar shows the hold of the step before
  EXPECT_EQ(drawnLength(*results->_exitBar), 160);
  // What the title finds comes from the slot, not from what is in memory.
  Reg::clearData();
  ASSERT_GT(stepUntil([] { return current<MenuState>() != nullptr; }, 100), 80);
  results = nullptr;

  // The title again: no credits, and the progress read back from the save.
  step();
  title = current<MenuState>();
  EXPECT_TRUE(title->_ready);
  EXPECT_FALSE(title->_devGroup);
  EXPECT_TRUE(title->_save);
  EXPECT_TRUE(title->_resetBar);
  EXPECT_EQ(title->_completion, 1);
  EXPECT_EQ(Reg::getTotalTries(), 2);
  EXPECT_NEAR(Reg::getGameCompleteTime(), time, 1e-9);  // as the save text rounds it
  EXPECT_TRUE(showsColour(*title->_wordTarro, MenuState::COL_GLD_1));
  EXPECT_FALSE(showsColour(*title->_wordTarro, MenuState::COL_BLU_1));
  EXPECT_TRUE(control::TmSound::playing("Title"));
}

}  // namespace
