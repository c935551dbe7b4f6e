// The play state headless, from the program's own start: the level map, the
// run and its explosion, the screen exits, pause and quit, the hand-over at
// the end, the wickets with the lock, and the display lines.

#include "game/states/PlayState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/Reg.h"
#include "game/control/TmSound.h"
#include "game/objects/BarSprite.h"
#include "game/objects/Coin.h"
#include "game/objects/Glass.h"
#include "game/objects/Medal.h"
#include "game/objects/Player.h"
#include "game/objects/SimpleBar.h"
#include "game/objects/Trophy.h"
#include "game/states/MenuState.h"
#include "game/states/PlayFixture.h"
#include "runtime/Reflect.h"
#include "support/Golden.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/input/keyboard/VxKey.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRect.h"
#include "vorn/system/VxSound.h"
#include "vorn/text/VxText.h"

namespace {

using control::TmSound;
using runtime::Ref;
using states::PlayState;
using vorn::VxG;
using vorn::input::keyboard::VxKey;

// Runs the whole play state without a window and checks it through its public fields. A test
// usually lets the fade-in pass, writes totals, positions or a wicket index straight into the
// state, advances it in fixed steps of 0.033 s and then reads fields, display lines, sounds and
// the camera. Writing fields directly puts a late stage of the game within one step's reach, but
// the order still matters: a value set before a step is judged in that step, together with the
// time the step adds. Sounds, the camera and the save are reached through statics, so they are
// checked there and not on the state.
class PlayStateTest : public PlayFixture {};

// Rebuilds the map from a short rule and compares it cell by cell with the stored list. The list
// is 30 rows of 83 cells, 30 x 83 = 2490, where 1 is wall and 0 is open.
TEST_F(PlayStateTest, LevelArrayHasTheCorridorsAndShafts) {
  const std::vector<int32_t> cells = PlayState::LEVEL_ARRAY();
  // Has to be an ASSERT: the row helper below forms iterators from the row number alone and would
  // run past the end of a shorter list.
  ASSERT_EQ(cells.size(), 2490u);
  auto row = [&](int r) { return std::vector<int32_t>(cells.begin() + r * 83, cells.begin() + (r + 1) * 83); };
  // Row 0: eight walls, four open cells, seventy-one walls.
  std::vector<int32_t> top(83, 1);
  for (int c = 8; c <= 11; ++c) top[c] = 0;
  EXPECT_EQ(row(0), top);
  // The single open run of every row, or none.
  struct Run {
    int first, last;
  };
  // The open run moves one cell to the right with each row, so the passages slant: row 0 is open
  // at 8 to 11 and row 5 at 13 to 16. Rows 6 to 8 and 21 to 23 are the long corridors, the others
  // the narrow shafts.
  auto runOf = [](int r) -> Run {
    if (r <= 5) return {8 + r, 11 + r};
    if (r <= 8) return {8 + r, 36 + r};
    if (r <= 20) return {33 + r, 36 + r};
    // The right end stops at 82, the last cell of a row, instead of moving on: row 21 is open from
    // 54 to 82 and row 23 from 56 to 82.
    if (r <= 23) return {33 + r, 82};
    // A last cell below the first makes an empty run, so the comparison finds wall in the whole
    // row.
    return {0, -1};
  };
  for (int r = 0; r < 30; ++r) {
    const Run run = runOf(r);
    for (int c = 0; c < 83; ++c)
      EXPECT_EQ(row(r)[c], c >= run.first && c <= run.last ? 0 : 1) << "row " << r << " cell " << c;
  }
  EXPECT_EQ(runOf(6).first, 14);
  EXPECT_EQ(runOf(6).last, 42);
  // A fresh list each call.
  EXPECT_NE(PlayState::LEVEL_ARRAY().data(), cells.data());
}

TEST_F(PlayStateTest, SymbolTextsAndWicketTargets) {
  struct Case {
    std::string in, letters;
  };
  // "$" becomes L and a space stays a space. "%" becomes R, and so does the unrelated "x", which
  // shows that R does not depend on the symbol being "%".
  for (const Case& c : {Case{"", ""}, Case{"$%$", "LRL"}, Case{"$ %", "L R"}, Case{"x$", "RL"}})
    EXPECT_EQ(play->decoder(c.in), c.letters) << c.in;
  // The end of the text is kept, not the start: nine characters cut to eight lose the leading 1. A
  // text no longer than the limit comes back whole.
  EXPECT_EQ(play->trimString("123456789", 8), "23456789");
  EXPECT_EQ(play->trimString("12345678", 8), "12345678");
  EXPECT_EQ(play->trimString("12", 8), "12");

  EXPECT_EQ(play->currentWicketType(), "attempts");
  EXPECT_EQ(play->currentWicketMax(), 5);
  play->_wicketsProgress = 14;
  // A wicket without a numeric target reports NaN. NaN is unequal even to itself, so an EXPECT_EQ
  // could not check it.
  EXPECT_TRUE(std::isnan(play->currentWicketMax()));
  play->_wicketsProgress = 15;
  EXPECT_TRUE(std::isnan(play->currentWicketMax()));
  // At index 15 neither the matching-looking name nor an unknown one opens anything, and the index
  // must stay where it is.
  EXPECT_FALSE(play->advanceWickets("End?", 0));
  EXPECT_FALSE(play->advanceWickets("nonsense", 0));
  EXPECT_EQ(play->_wicketsProgress, 15);
}

// The return value tells whether the line was rewritten. The second call passes the same text and
// must report no change; a number is accepted too and is written as its digits.
TEST_F(PlayStateTest, UpdateTextWritesOnlyAChange) {
  auto line = play->_hudTries;
  EXPECT_TRUE(play->updateText(line, "Attempts: 1"));
  EXPECT_FALSE(play->updateText(line, "Attempts: 1"));
  EXPECT_TRUE(play->updateText(line, 12));
  EXPECT_EQ(text(line), "12");
}

// Two clocks run side by side. Game time is the frame time x 1.75 x the global multiplier, so a
// multiplier of 2 gives 3.5, while actual time takes the plain frame time and ignores both
// factors.
TEST_F(PlayStateTest, ClockAndLimits) {
  step();
  EXPECT_DOUBLE_EQ(play->gameElapsed(), VxG::elapsed * 1.75);
  play->_globalMultiplier = 2;
  EXPECT_DOUBLE_EQ(play->gameElapsed(), VxG::elapsed * 3.5);
  // The limit varies from call to call between 25 and 1.5 times that, 37.5, so fifty calls are
  // held to the bounds and not to a value.
  for (int i = 0; i < 50; ++i) {
    const double limit = play->generateDistLimit();
    EXPECT_GE(limit, 25.0);
    EXPECT_LE(limit, 37.5);
  }
  const double before = play->_totalTime;
  const double actual = play->_totalActualTime;
  step();
  EXPECT_DOUBLE_EQ(play->_totalTime - before, VxG::elapsed * 3.5);
  EXPECT_DOUBLE_EQ(play->_totalActualTime - actual, VxG::elapsed);
}

// From rest at 480 px/s² in steps of 0.033 s the speed is 15.84 px/s per step
// up to 120 from step 8: the run grows 0.33 k for k = 1..7 (9.24), then 2.5 a
// step, so it passes 25 in step 14 (26.74), not in step 13 (24.24).
TEST_F(PlayStateTest, HoldingRightExplodesOnTheExactStepAndRespawns) {
  fadeIn();
  // Fixes the limit at the low end of its range; a drawn limit of up to 37.5 would move the
  // explosion to a later step.
  play->_thisRunDistLimit = 25;
  harness.keyDown(VxKey::D);
  for (int k = 1; k <= 13; ++k) {
    step();
    ASSERT_TRUE(play->_player->get_alive()) << "step " << k;
  }
  EXPECT_NEAR(play->_thisDist, 24.24, 1e-9);
  EXPECT_EQ(play->_totalTries, 0);
  step();
  EXPECT_FALSE(play->_player->get_alive());
  EXPECT_NEAR(play->_thisDist, 26.74, 1e-9);
  EXPECT_EQ(play->_totalTries, 1);
  EXPECT_EQ(play->_totalActualTries, 1);
  EXPECT_TRUE(play->_playerEmitter->get_alive());
  EXPECT_GT(VxG::camera->get_fxShakeIntensity(), 0);
  EXPECT_TRUE(TmSound::playing("Fail"));
  EXPECT_FALSE(TmSound::playing("Walk"));
  harness.keyUp(VxKey::D);
  // Back after 0.25 s: the eighth step of 0.033 s.
  for (int i = 0; i < 7; ++i) step();
  // Seven steps make 0.231 s, still short of the 0.25 s delay; the eighth brings 0.264 s.
  EXPECT_FALSE(play->_player->get_alive());
  step();
  ASSERT_TRUE(play->_player->get_alive());
  EXPECT_FALSE(play->_playerEmitter->get_alive());
  EXPECT_EQ(play->_thisDist, 0);
  EXPECT_GE(play->_thisRunDistLimit, 25);
  EXPECT_LE(play->_thisRunDistLimit, 37.5);
  // Respawned where every run starts, at rest, before this step's fall.
  EXPECT_DOUBLE_EQ(play->_player->get_x(), 76);
  EXPECT_NEAR(play->_player->get_y(), 56, 1);

  // The next try's respawn timer is the last one started again: the same 0.25 s.
  const auto* timer = play->_playerRespawnTimer.get();
  // A small limit makes the second run short. The 30 in the loop below is only a bound that keeps
  // a failing run from looping forever.
  play->_thisRunDistLimit = 1;
  harness.keyDown(VxKey::D);
  for (int k = 0; k < 30 && play->_player->get_alive(); ++k) step();
  ASSERT_FALSE(play->_player->get_alive());
  EXPECT_EQ(play->_totalActualTries, 2);
  // The same timer object must be started again, not replaced by a new one for each explosion.
  EXPECT_EQ(play->_playerRespawnTimer.get(), timer);
  harness.keyUp(VxKey::D);
  for (int i = 0; i < 7; ++i) step();
  EXPECT_FALSE(play->_player->get_alive());
  step();
  ASSERT_TRUE(play->_player->get_alive());
  EXPECT_DOUBLE_EQ(play->_player->get_x(), 76);
}

// The limit is almost zero, so any distance counted from time alone, about 2 s here, would set off
// the explosion.
TEST_F(PlayStateTest, StandingStillNeverExplodes) {
  fadeIn();
  play->_thisRunDistLimit = 0.001;
  for (int i = 0; i < 60; ++i) step();
  EXPECT_TRUE(play->_player->get_alive());
  EXPECT_EQ(play->_thisDist, 0);
}

TEST_F(PlayStateTest, ScreenExitsWrapAndKeepTheLastEight) {
  fadeIn();
  standAt(155);
  step();
  ASSERT_TRUE(play->_fakePlayer->get_alive());
  EXPECT_DOUBLE_EQ(play->_fakePlayer->get_x(), 155 - 161);
  EXPECT_DOUBLE_EQ(play->_fakePlayer->get_y(), play->_player->get_y());
  standAt(160.5);
  step();
  EXPECT_DOUBLE_EQ(play->_player->get_x(), 0);
  EXPECT_EQ(play->_screenExitMemory, "%");
  EXPECT_EQ(text(play->_hudParadiddle), "R");
  standAt(-0.5);
  step();
  EXPECT_DOUBLE_EQ(play->_player->get_x(), 160);
  EXPECT_EQ(play->_screenExitMemory, "%$");
  EXPECT_FALSE(play->_fakePlayer->get_alive());

  // Ten more exits: only the last eight remain, shown as letters.
  std::string all = "%$";
  for (int i = 0; i < 10; ++i) {
    // Right, left, left, repeated, gives an uneven pattern, so that a memory cut at the wrong end
    // shows. The twelve exits are "%$%$$%$$%$$%", of which "$%$$%$$%" remains, shown as LRLLRLLR.
    const bool right = i % 3 == 0;
    standAt(right ? 160.5 : -0.5);
    step();
    all += right ? "%" : "$";
  }
  const std::string last8 = all.substr(all.size() - 8);
  EXPECT_EQ(play->_screenExitMemory, last8);
  EXPECT_EQ(text(play->_hudParadiddle), play->decoder(last8));
  // In the middle of the screen there is no edge to bridge, so the second figure must be gone.
  standAt(80);
  step();
  EXPECT_FALSE(play->_fakePlayer->get_alive());
}

TEST_F(PlayStateTest, PauseFreezesTheTotalsWhileTheRespawnTimerFires) {
  fadeIn();
  // Exploding just before the pause leaves the respawn timer running into it.
  play->explodePlayer();
  ASSERT_FALSE(play->_player->get_alive());
  press(VxKey::P);
  ASSERT_TRUE(play->_paused);
  EXPECT_TRUE(play->_pauseText->get_alive());
  EXPECT_TRUE(play->_pauseDark->get_alive());
  EXPECT_EQ(text(play->_pauseText), "PAUSED");
  const double time = play->_totalTime;
  const double actual = play->_totalActualTime;
  const int tries = play->_totalTries;
  // Ten steps are 0.33 s, longer than the respawn delay of 0.25 s, so the timer has to fire within
  // the pause.
  for (int i = 0; i < 10; ++i) step();
  EXPECT_EQ(play->_totalTime, time);
  EXPECT_EQ(play->_totalActualTime, actual);
  EXPECT_EQ(play->_totalTries, tries);
  // The engine's timers go on: the runner is back although nothing updates.
  EXPECT_TRUE(play->_player->get_alive());
  // Q is not read while paused.
  press(VxKey::Q);
  step();
  EXPECT_EQ(VxG::get_state(), play);
  press(VxKey::P);
  EXPECT_FALSE(play->_paused);
  EXPECT_FALSE(play->_pauseText->get_alive());
  EXPECT_FALSE(play->_pauseDark->get_alive());
  step();
  EXPECT_GT(play->_totalTime, time);
}

// Sounds are suspended and come back on the second press, but the shake is ended for good: its
// intensity is still 0 after the pause.
TEST_F(PlayStateTest, PauseStopsAShakeAndResumesTheSounds) {
  fadeIn();
  VxG::camera->shake(0.05, 5);
  TmSound::play("Title");
  press(VxKey::P);
  EXPECT_EQ(VxG::camera->get_fxShakeIntensity(), 0);
  EXPECT_FALSE(TmSound::playing("Title"));
  EXPECT_FALSE(TmSound::playing("Ambience"));
  press(VxKey::P);
  EXPECT_TRUE(TmSound::playing("Title"));
  EXPECT_TRUE(TmSound::playing("Ambience"));
  EXPECT_EQ(VxG::camera->get_fxShakeIntensity(), 0);
}

TEST_F(PlayStateTest, QuitStopsTheAmbienceAndBothWalkSounds) {
  fadeIn();
  harness.keyDown(VxKey::D);
  step(3);
  ASSERT_TRUE(TmSound::playing("Walk"));
  // Started by hand, because the second runner it belongs with is not out at this stage.
  TmSound::play("AltWalk");
  ASSERT_TRUE(TmSound::playing("Ambience"));
  harness.keyDown(VxKey::Q);
  step();
  EXPECT_FALSE(TmSound::playing("Ambience"));
  EXPECT_FALSE(TmSound::playing("Walk"));
  EXPECT_FALSE(TmSound::playing("AltWalk"));
  // The sounds stop in the step that reads Q; the menu is checked as the current state one step
  // later.
  step();
  EXPECT_TRUE(std::dynamic_pointer_cast<states::MenuState>(VxG::get_state()));
}

// Sounds suspended by the pause are not playing, yet a resume would bring them back. Ending the
// game must therefore drop them as well, or footsteps would be heard after the end.
TEST_F(PlayStateTest, EndReachedWhilePausedLeavesNoStepsToResume) {
  fadeIn();
  harness.keyDown(VxKey::D);
  step(3);
  TmSound::play("AltWalk");
  harness.keyUp(VxKey::D);
  // The key is up, but no step has run since, so the walk sound is still on when the pause comes.
  ASSERT_TRUE(TmSound::playing("Walk"));
  press(VxKey::P);
  play->endGame();
  TmSound::resume();
  EXPECT_FALSE(TmSound::playing("Walk"));
  EXPECT_FALSE(TmSound::playing("AltWalk"));
  EXPECT_FALSE(TmSound::playing("Ambience"));
}

// The greater of the new and the stored completion is handed over: 42 over 60 gives 60. Three rows
// give one more than that: 0 over 0, 100 over 100 and 150 over 0. 255 stays 255. Time and tries go
// over unchanged.
TEST_F(PlayStateTest, EndGameHandsOverTheTotalsAndTheCompletion) {
  struct Case {
    int completion, stored, handed;
  };
  const Case cases[] = {{0, 0, 1}, {0, 7, 7}, {42, 10, 42}, {42, 60, 60}, {99, 0, 99},
                        {100, 50, 100}, {100, 100, 101}, {150, 0, 151}, {255, 0, 255}};
  for (const Case& c : cases) {
    Reg::lastCompletionPercent = c.stored;
    play->_completion = c.completion;
    play->_totalActualTime = 12.5;
    play->_totalActualTries = 7;
    play->endGame();
    EXPECT_EQ(Reg::getLastCompletion(), c.handed) << c.completion << " over " << c.stored;
    EXPECT_EQ(Reg::getGameCompleteTime(), 12.5);
    EXPECT_EQ(Reg::getTotalTries(), 7);
  }
}

// Distance and time are far beyond their first targets, but wickets open strictly in order, so
// with no attempt made the first one blocks the rest and the lock and lines stay hidden.
TEST_F(PlayStateTest, NothingOfTheDisplayBeforeTheFirstAttempt) {
  fadeIn();
  play->_totalDistance = 1000;
  play->_totalTime = 1000;
  step(3);
  EXPECT_EQ(play->_wicketsProgress, 0);
  EXPECT_FALSE(play->_lockSprite->get_alive());
  for (const auto& line : {play->_hudNext, play->_hudTries, play->_hudDist, play->_hudTime})
    EXPECT_EQ(text(line), "");
}

// Attempts and distance are both met from the start, yet each step opens one wicket only and saves
// once for it.
TEST_F(PlayStateTest, WicketsOpenInTableOrderOnePerStepWithBurstFlashAndSave) {
  fadeIn();
  play->_totalTries = 5;
  play->_totalDistance = 500;
  play->_totalTime = 137.5;
  step();
  EXPECT_EQ(play->_wicketsProgress, 1);
  EXPECT_TRUE(play->_lockEmitter->get_alive());
  EXPECT_GT(VxG::camera->get_fxFlashAlpha(), 0);
  EXPECT_EQ(play->saves, 1);
  EXPECT_TRUE(TmSound::playing("Boom_Lock"));
  step();
  EXPECT_EQ(play->_wicketsProgress, 2);
  EXPECT_EQ(play->saves, 2);
  // The seconds target follows the time at the opening of distance.
  EXPECT_EQ(play->_wickets[2][1], std::to_string(static_cast<int>(std::floor(play->_totalTime + 20.5))));
  // The seconds target was set to 158 when distance opened (137.5 plus two steps of 0.058 plus
  // 20.5, rounded down), so 1000 passes it.
  play->_totalTime = 1000;
  step();
  EXPECT_EQ(play->_wicketsProgress, 3);
  EXPECT_EQ(play->saves, 3);
  EXPECT_TRUE(play->_triesMedals[0]->get_alive());
  EXPECT_TRUE(play->_medalMedals[7]->get_alive());
  // No medals have been earned, so the next wicket stays shut, and idle steps must not save again.
  step(3);
  EXPECT_EQ(play->_wicketsProgress, 3);
  EXPECT_EQ(play->saves, 3);
  // What was saved reads back.
  Reg::SaveMap saved = Reg::loadGame();
  EXPECT_EQ(saved["tries"], "5");
  EXPECT_EQ(saved["wickettime"], play->_wickets[2][1]);
}

TEST_F(PlayStateTest, WicketsReopenedDuringTheFadeInBurstAndFlashButNeitherSaveNorSound) {
  // A save that had opened the first wicket.
  auto saved = runtime::make<runtime::Record>();
  saved->set("tries", 5);
  // The save has to be in place before the restart, since the new state reads it when it starts.
  ASSERT_TRUE(Reg::replaceSave(*saved));
  restart();
  for (int i = 0; i < 3 && play->_wicketsProgress < 1; ++i) step();
  ASSERT_TRUE(play->_fadingIn);
  EXPECT_EQ(play->_wicketsProgress, 1);
  EXPECT_TRUE(play->_lockEmitter->get_alive());
  EXPECT_GT(VxG::camera->get_fxFlashAlpha(), 0);
  // The save already holds this progress, so opening the wicket again must not write it.
  EXPECT_EQ(play->saves, 0);
  EXPECT_FALSE(TmSound::playing("Boom_Lock"));
  // One earned by play while the fade goes on is saved, as silently.
  play->_totalDistance = 500;
  step();
  ASSERT_TRUE(play->_fadingIn);
  EXPECT_EQ(play->_wicketsProgress, 2);
  EXPECT_EQ(play->saves, 1);
  EXPECT_FALSE(TmSound::playing("Boom_Lock"));
}

// The target is the time plus 20, rounded to the nearest second and capped at 4095: 137.4 + 20.5 =
// 157.9 gives 157, 137.5 + 20.5 = 158 gives 158, and 4100 hits the cap. The wicket is opened
// directly, so no step adds time to these values.
TEST_F(PlayStateTest, SecondsTargetFromTheTimeWhenDistanceOpens) {
  struct Case {
    double time;
    const char* target;
  };
  for (const Case& c : {Case{137.4, "157"}, Case{137.5, "158"}, Case{4100, "4095"}}) {
    play->_wicketsProgress = 1;
    play->_totalDistance = 500;
    play->_totalTime = c.time;
    ASSERT_TRUE(play->advanceWickets("distance", 500));
    EXPECT_EQ(play->_wickets[2][1], c.target) << c.time;
  }
  // A target that came from a save is kept when distance opens. The 4095 of the last case stays,
  // where a time of 10 would otherwise give 30.
  play->_loadedWicketTime = true;
  play->_wicketsProgress = 1;
  play->_totalTime = 10;
  ASSERT_TRUE(play->advanceWickets("distance", 500));
  EXPECT_EQ(play->_wickets[2][1], "4095");
}

TEST_F(PlayStateTest, LockMovesUpWithTheMedalsAndCoinsWickets) {
  fadeIn();
  play->_totalTries = 1;
  play->_totalMedals = 15;
  play->_totalLevels = 3;
  play->_wicketsProgress = 3;
  step();
  EXPECT_EQ(play->_wicketsProgress, 4);
  EXPECT_EQ(play->_lockSprite->get_y(), 12);
  EXPECT_EQ(play->_hudNext->get_y(), 10);
  // The experience needed is 10 x level squared: level 3 gives 90, as level 63 gives 39690 in the
  // level cap test.
  EXPECT_EQ(play->_maxExp, 90);
  EXPECT_TRUE(play->_levelBar->get_alive());
  EXPECT_TRUE(play->_levelRedBar->get_alive());
  // Jumps over one wicket so that the coins one, met by 255, is next.
  play->_wicketsProgress = 5;
  play->_totalMoney = 255;
  step();
  EXPECT_EQ(play->_wicketsProgress, 6);
  EXPECT_EQ(play->_lockSprite->get_y(), 2);
  EXPECT_EQ(play->_hudNext->get_y(), 0);
  EXPECT_EQ(play->_hudMoney->get_y(), 0);
  EXPECT_EQ(text(play->_hudTrophies), "Trophies:");
  EXPECT_TRUE(play->_canEarnTrophies);
  for (const auto& trophy : play->_trophyArray) EXPECT_TRUE(trophy->get_alive());
}

TEST_F(PlayStateTest, GoalTextsAndLineCaps) {
  fadeIn();
  play->_totalTries = 1;
  step();
  EXPECT_EQ(text(play->_hudNext), "5 attempts");
  EXPECT_EQ(text(play->_hudTries), "Attempts: 1");
  EXPECT_EQ(text(play->_hudDist), "");

  // The trophies wicket stays shut without trophies, and every line shows.
  play->_wicketsProgress = 6;
  struct Case {
    int tries;
    double distance, time;
    int level;
    double exp, maxExp;
    const char *triesText, *distText, *timeText, *levelText, *expText;
    bool triesCapped;
    int zeniths;
  };
  // Distance and experience are rounded, 12.5 to 13 and 524286.4 to 524286, while time is cut:
  // 59.9 + 0.058 still shows 59. Attempts stop at 2047 and change colour there; experience gets a
  // ">" from 524287 on.
  const Case cases[] = {
      {2046, 12.5, 59.9, 3, 12, 90, "Attempts: 2046", "Distance: 13", "Time: 59", "Level 3", "EXP 12/90", false, 0},
      {2047, 12.49, 0, 10, 524287, 1000, "Attempts: 2047", "Distance: 12", "Time: 0", "Level 10",
       "EXP >524287/1000", true, 1},
      {5000, 0, 4094.9, 10, 524286.4, 1000, "Attempts: 2047", "Distance: 0", "Time: 4094", "Level 10",
       "EXP 524286/1000", true, 1},
  };
  // Awards are 0 during the fade-in, so the lines show the totals set here.
  play->_fadingIn = true;
  for (const Case& c : cases) {
    play->_totalTries = c.tries;
    play->_totalDistance = c.distance;
    play->_totalTime = c.time;  // the step adds its own 0.058 scaled seconds first
    play->_totalLevels = c.level;
    play->_levelExp = c.exp;
    play->_maxExp = c.maxExp;
    step();
    EXPECT_EQ(text(play->_hudNext), "4 trophies");
    EXPECT_EQ(text(play->_hudTries), c.triesText);
    EXPECT_EQ(text(play->_hudDist), c.distText);
    EXPECT_EQ(text(play->_hudTime), c.timeText);
    EXPECT_EQ(text(play->_hudLevels), c.levelText);
    EXPECT_EQ(text(play->_hudExp), c.expText);
    EXPECT_EQ(play->_hudTries->get_color() == PlayState::COLOR_CAP, c.triesCapped) << c.tries;
    // The zenith is asked for in the frame the cap is reached, once.
    EXPECT_EQ(play->prestigeRequests, std::vector<std::string>(c.zeniths, "Attempts")) << c.tries;
  }
}

// At level 63 the experience is filled up to its maximum and the line reads MAX, whatever was
// there before.
TEST_F(PlayStateTest, LevelCapAndMoneyLine) {
  fadeIn();
  play->_totalTries = 1;
  play->_wicketsProgress = 6;
  play->_totalLevels = 63;
  play->_maxExp = 39690;
  play->_levelExp = 5;
  play->_totalMoney = 5;
  step();
  EXPECT_EQ(text(play->_hudLevels), "Level 63");
  EXPECT_EQ(text(play->_hudExp), "EXP MAX");
  EXPECT_EQ(play->_hudExp->get_color(), PlayState::COLOR_CAP);
  EXPECT_EQ(play->_levelExp, 39690);
  EXPECT_EQ(text(play->_hudMoney), "5");
  EXPECT_EQ(play->_hudCoin->get_x(), 143);
  // With the quick-pickup trophy owned the cap stops the coins.
  play->awardTrophy(6, true);
  play->_totalMoney = PlayState::MAX_MONEY;
  play->spawnCoinEmitter(false);
  step();
  EXPECT_EQ(text(play->_hudMoney), "1048575");
  // The coin makes room for the number, six pixels a digit: 143 for one digit, and 143 - 6 x 6 =
  // 107 for seven.
  EXPECT_EQ(play->_hudCoin->get_x(), 107);
  EXPECT_EQ(play->_hudMoney->get_color(), PlayState::COLOR_CAP);
  EXPECT_FALSE(play->_coinEmitter->get_alive());
}

// The stored exits match the unlock pattern while the last lock is next, which opens it, clears
// the memory and turns the fixed screen into one that follows the runner.
TEST_F(PlayStateTest, EndUnlockFollowsTheRunnerAndShowsTheSecondRunner) {
  fadeIn();
  play->_totalTries = 1;
  play->_wicketsProgress = 14;
  play->_screenExitMemory = PlayState::SCREEN_EXIT_UNLOCK;
  // Brought to life first, so that finding it gone afterwards proves that the unlock removes it.
  play->_fakePlayer->revive();
  play->_fakePlayer->set_x(-100);
  step();
  ASSERT_TRUE(play->_endUnlocked);
  EXPECT_EQ(play->_wicketsProgress, 15);
  EXPECT_EQ(play->_screenExitMemory, "");
  EXPECT_EQ(VxG::camera->target, play->_player);
  ASSERT_TRUE(VxG::camera->deadzone);
  EXPECT_EQ(VxG::camera->deadzone->x, 70);
  EXPECT_EQ(VxG::camera->deadzone->y, 50);
  EXPECT_EQ(VxG::camera->deadzone->width, 20);
  EXPECT_EQ(VxG::camera->deadzone->height, 30);
  EXPECT_FALSE(play->_fakePlayer->get_alive());
  EXPECT_TRUE(play->_altPlayer->get_alive());
  EXPECT_TRUE(play->_altLockSprite->get_alive());
  EXPECT_TRUE(play->_altAttemptsText->get_alive());
  EXPECT_EQ(play->_hudNext->get_color(), PlayState::COLOR_CAP);
  EXPECT_EQ(text(play->_altNextText), "500 distance");
  // The second runner runs left three pixels a step and explodes past its limit.
  const double x = play->_altPlayer->get_x();
  step();
  EXPECT_DOUBLE_EQ(play->_altPlayer->get_x(), x - 3);
  const int attempts = play->_altAttempts;
  for (int i = 0; i < 20 && play->_altPlayer->get_alive(); ++i) step();
  EXPECT_EQ(play->_altAttempts, attempts + 1);
  // In the step of the explosion the line shows the count from before it, one less than the field.
  EXPECT_EQ(text(play->_altAttemptsText), "Attempts: " + std::to_string(attempts));
  // No wrap any more, and the wicket text is the last one.
  standAt(170);
  step();
  EXPECT_GT(play->_player->get_x(), 160);
  // Seventy steps, 2.31 s, give the lock time to come back, after which the line names the new
  // wicket.
  for (int i = 0; i < 70; ++i) step();
  EXPECT_EQ(text(play->_hudNext), "The End?");
  EXPECT_EQ(play->_wicketsProgress, 15);
}

TEST_F(PlayStateTest, CrackedPaneBreaksOnlyAfterTheEndUnlock) {
  fadeIn();
  standAt(164);
  play->explodePlayer();
  EXPECT_TRUE(play->_glassTwo->get_alive());
  // Nine steps are 0.297 s, enough for the respawn at 0.25 s, so that the same runner can explode
  // at the same place again.
  step(9);
  ASSERT_TRUE(play->_player->get_alive());
  play->_endUnlocked = true;
  standAt(164);
  play->explodePlayer();
  EXPECT_FALSE(play->_glassTwo->get_alive());
  EXPECT_TRUE(play->_glassEmitter->get_alive());
}

TEST_F(PlayStateTest, TheStareAddsItsPictureOnce) {
  fadeIn();
  play->_endUnlocked = true;
  // Starts 0.01 short of the mark of 100, so that it is passed early in the loop and the remaining
  // steps can show that no second picture is added.
  play->_stareTime = 99.99;
  const int before = play->length;
  for (int i = 0; i < 10; ++i) {
    // Put back before each step, because a step lets the runner fall and would carry him off the
    // spot.
    standAt(-12);
    play->_player->set_y(56);
    step();
  }
  EXPECT_GE(play->_stareTime, 100);
  ASSERT_TRUE(play->_stareSprite);
  EXPECT_EQ(play->length, before + 1);
}

TEST_F(PlayStateTest, GhostNeedsBothTorchesInOneLife) {
  fadeIn();
  standAt(59);
  step();
  // No explosion comes between the two places, so both visits count for the same life.
  standAt(93);
  step();
  EXPECT_TRUE(play->_gotGhost);
  EXPECT_TRUE(play->_ghost->get_alive());
  for (int i = 0; i < 200 && play->_ghost->get_alive(); ++i) step();
  EXPECT_FALSE(play->_ghost->get_alive());
  EXPECT_GT(play->_ghost->get_x(), 164);
}

// Whole frames of the window, pixel for pixel.
class PlayStateGoldenTest : public PlayStateTest {};

TEST_F(PlayStateGoldenTest, TheRoomBeforeTheFirstExplosion) {
  fadeIn();
  step(5);
  EXPECT_TRUE(golden::matches(*harness.renderFrame(), "game/play_room"));
}

TEST_F(PlayStateGoldenTest, TheDisplayAfterSeveralWickets) {
  fadeIn();
  play->_totalTries = 12;
  play->_totalDistance = 640;
  play->_totalTime = 1000;
  play->_totalMedals = 15;
  play->_totalLevels = 4;
  // As a resumed game has it.
  play->_loadedWicketTime = true;
  // With the loaded flag set this target survives the opening of distance. Without it the target
  // would become 1020, the time of 1000 would fall short, and the count of four below would not be
  // reached.
  play->_wickets[2][1] = "900";
  // Attempts, distance, seconds and medals open, one a step; then the lock
  // comes back and the flash is over.
  step(4);
  ASSERT_EQ(play->_wicketsProgress, 4);
  step(70);
  EXPECT_TRUE(golden::matches(*harness.renderFrame(), "game/play_display"));
}

TEST_F(PlayStateGoldenTest, ThePauseOverlay) {
  fadeIn();
  press(VxKey::P);
  step(3);
  EXPECT_TRUE(golden::matches(*harness.renderFrame(), "game/play_paused"));
}

TEST_F(PlayStateGoldenTest, ATrophyToastRisenIntoPlace) {
  fadeIn();
  // The trophy row shown, as the "coins" wicket leaves it.
  play->_canEarnTrophies = true;
  for (const auto& trophy : play->_trophyArray) trophy->revive();
  play->_maxExp = 10;
  play->awardTrophy(2);
  // Eighteen ticks of 0.016 s bring it up to where it rests.
  step(10);
  // Checked before the picture, so that a toast still on its way is reported as a wrong position
  // and not just as differing pixels.
  ASSERT_EQ(play->_trophyAwardBG->get_y(), 103);
  ASSERT_TRUE(play->_trophyText->get_alive());
  EXPECT_TRUE(golden::matches(*harness.renderFrame(), "game/play_trophy_toast"));
}

}  // namespace
