// The play state's trophies, headless: the meters driven by held keys, the
// award on the exact step a meter passes its mark, the torch, alternation and
// quick-pickup meters, the toast's ticks, and the eighth trophy.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Reg.h"
#include "game/control/TmSound.h"
#include "game/objects/Coin.h"
#include "game/objects/Player.h"
#include "game/objects/Torch.h"
#include "game/objects/Trophy.h"
#include "game/states/PlayFixture.h"
#include "game/states/PlayState.h"
#include "platform/display/BitmapData.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/VxSprite.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/input/keyboard/VxKey.h"
#include "vorn/text/VxText.h"
#include "vorn/util/VxTimer.h"

namespace {

using control::TmSound;
using runtime::Ref;
using states::PlayState;
using vorn::VxG;
using vorn::VxObject;
using vorn::input::keyboard::VxKey;

// Tests write the play state's meters and flags directly and then call step(). An award made by a
// meter shows up after a step, while a direct awardTrophy call takes effect at once.
class PlayTrophyTest : public PlayFixture {
 protected:
  // As the "coins" wicket leaves it: the row shown, the meters running.
  void earnable() {
    fadeIn();
    play->_canEarnTrophies = true;
    for (const auto& trophy : play->_trophyArray) trophy->revive();
  }
  // Indices come out in ascending order, so an expected list is sorted whatever order the trophies
  // were earned in.
  std::vector<int> owned() {
    std::vector<int> out;
    for (int i = 0; i < 8; ++i)
      if (!play->noTrophy(i)) out.push_back(i);
    return out;
  }
  // Steps until trophy `index` is owned; the meter before that step was at
  // most `mark` and in it passes it. Returns the steps taken, or -1.
  int stepUntilOwned(int index, double mark, int limit) {
    for (int n = 1; n <= limit; ++n) {
      // Read before the step, so that the two checks below bracket the crossing. The mark is
      // exclusive: a meter standing exactly on it has not earned the trophy yet.
      const double before = play->_trophyStatus[index];
      step();
      if (!play->noTrophy(index)) {
        EXPECT_LE(before, mark) << "trophy " << index << " came a step late";
        EXPECT_GT(play->_trophyStatus[index], mark);
        return n;
      }
    }
    // The limit ran out without an award. Callers that go on to use the count must check it is
    // positive first.
    return -1;
  }
  // Compares the full 32-bit pixel, alpha included, so a blended shade of the colour does not
  // match.
  bool hasColour(const Ref<vorn::VxSprite>& sprite, uint32_t colour) {
    auto bitmap = sprite->get_pixels();
    for (int y = 0; y < bitmap->get_height(); ++y)
      for (int x = 0; x < bitmap->get_width(); ++x)
        if (bitmap->getPixel32(x, y) == colour) return true;
    return false;
  }
};

TEST_F(PlayTrophyTest, HeldKeysEarnTheirTrophyOnTheStepTheMeterPassesItsMark) {
  struct Case {
    std::vector<int> keys;
    int trophy;
    double mark;
  };
  const Case cases[] = {
      {{VxKey::A, VxKey::D}, 5, 10},  // holding both
      {{}, 3, 60},                    // standing still
      {{VxKey::A}, 0, 29},
      {{VxKey::D}, 2, 31},
  };
  earnable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trophy);
    for (int key : c.keys) harness.keyDown(key);
    const int steps = stepUntilOwned(c.trophy, c.mark, 3000);
    ASSERT_GT(steps, 0);
    // Released before the toast is waited out, so that the next case starts with no keys held but
    // its own.
    for (int key : c.keys) harness.keyUp(key);
    EXPECT_TRUE(play->_ignoreTrophies);
    EXPECT_TRUE(TmSound::playing("Trophy"));
    // The icon's frame is one above the trophy's index: trophy 5 shows frame 6.
    EXPECT_EQ(play->_trophyArray[c.trophy]->animation->get_frameIndex(), c.trophy + 1);
    // Only the held keys' trophy, and the next toast waits for this one.
    EXPECT_EQ(play->_totalTrophies, static_cast<int>(owned().size()));
    while (play->_ignoreTrophies) step();
  }
  EXPECT_EQ(owned(), (std::vector<int>{0, 2, 3, 5}));
  EXPECT_EQ(play->completions, std::vector<std::string>(4, "trophy"));
}

TEST_F(PlayTrophyTest, BothKeysWithoutAStopRunOutTheIndecisionMeterInScaledTime) {
  earnable();
  harness.keyDown(VxKey::A);
  harness.keyDown(VxKey::D);
  const int steps = stepUntilOwned(5, 10, 400);
  // Ten scaled seconds at the default clock of 1.75: 5.7 s of steps.
  EXPECT_NEAR(steps * VxG::elapsed, 10 / 1.75, VxG::elapsed);
  // With both keys down neither counts as held alone, so the left and right meters must not have
  // moved.
  EXPECT_EQ(play->_trophyStatus[0], 0);
  EXPECT_EQ(play->_trophyStatus[2], 0);
}

TEST_F(PlayTrophyTest, MetersResetByTheOtherKeyAndByDeath) {
  earnable();
  // A limit this far off keeps the run from ending by itself, so that the one death here is the
  // explodePlayer call below.
  play->_thisRunDistLimit = 1e9;
  harness.keyDown(VxKey::A);
  // Sixty steps of about 0.033 s at the clock of 1.75 give about 3.5 scaled seconds, just over the
  // 3 checked next.
  step(60);
  EXPECT_GT(play->_trophyStatus[0], 3);
  // Left is still held, so this step counts as both keys: it clears the left meter and starts
  // meter 5.
  harness.keyDown(VxKey::D);
  step();
  EXPECT_EQ(play->_trophyStatus[0], 0) << "a single step of right";
  EXPECT_GT(play->_trophyStatus[5], 0);
  harness.keyUp(VxKey::D);
  step(10);
  const double left = play->_trophyStatus[0];
  EXPECT_GT(left, 0);

  // Dead: standing and both-keys fall to 0, the one-key meters keep theirs.
  play->_trophyStatus[3] = 5;
  // Seeded by hand so that a kept value and a reset one can be told apart. Left also stays held
  // through the death, so an unchanged meter 0 means that it stopped counting.
  play->_trophyStatus[4] = 7;
  play->explodePlayer();
  step();
  ASSERT_FALSE(play->_player->get_alive());
  EXPECT_EQ(play->_trophyStatus[0], left);
  EXPECT_EQ(play->_trophyStatus[3], 0);
  EXPECT_EQ(play->_trophyStatus[4], 7);
  EXPECT_EQ(play->_trophyStatus[5], 0);
  harness.keyUp(VxKey::A);
}

TEST_F(PlayTrophyTest, TorchMeterCountsOnlyCloseAndFacingATorch) {
  earnable();
  struct Case {
    double x;
    int facing;
    bool counts;
  };
  const int R = VxObject::RIGHT, L = VxObject::LEFT;
  // Facing right counts strictly between 48 and 60, facing left strictly between 60 and 72, and
  // both windows repeat 40 pixels further on. At 60 itself neither facing counts, and 80 facing
  // left lies between two windows.
  const Case cases[] = {
      {48, R, false},  {48.5, R, true}, {59.5, R, true},  {60, R, false},  {88.5, R, true},
      {99.5, R, true}, {100, R, false}, {60, L, false},   {60.5, L, true}, {71.5, L, true},
      {72, L, false},  {100.5, L, true}, {111.5, L, true}, {112, L, false}, {80, L, false},
  };
  for (const Case& c : cases) {
    // Starting from 1 separates the outcomes: counting adds one step's time, anything else drops
    // the meter to 0.
    play->_trophyStatus[4] = 1;
    standAt(c.x);
    play->_player->set_facing(c.facing);
    step();
    // The cases sit half a pixel from the edges, so a runner moved by the step would be testing a
    // different position.
    ASSERT_DOUBLE_EQ(play->_player->get_x(), c.x);
    if (c.counts)
      EXPECT_DOUBLE_EQ(play->_trophyStatus[4], 1 + play->gameElapsed()) << c.x << " facing " << c.facing;
    else
      EXPECT_EQ(play->_trophyStatus[4], 0) << c.x << " facing " << c.facing;
  }
}

TEST_F(PlayTrophyTest, AlternatingFailuresEarnTheirTrophyAtTheTwentySixth) {
  earnable();
  // The facing has to be set between the spawn and the explosion, because explodePlayer compares
  // it with the last one and updates the meter without a step.
  auto fail = [&](int facing) {
    play->spawnPlayer(nullptr);
    play->_player->set_facing(facing);
    play->explodePlayer();
  };
  // The first failure only records the facing; the same facing twice resets.
  struct Case {
    int facing;
    double meter;
  };
  const int R = VxObject::RIGHT, L = VxObject::LEFT;
  // A repeated facing clears the meter but is still remembered, so the left after the second right
  // counts as 1 again.
  for (const Case& c : {Case{R, 0}, Case{L, 1}, Case{R, 2}, Case{R, 0}, Case{L, 1}}) {
    fail(c.facing);
    EXPECT_EQ(play->_trophyStatus[1], c.meter);
  }
  EXPECT_EQ(play->_lastDirection, "left");

  restart();
  earnable();
  // Even turns face right, so the 25th failure does too and the meter stands at 24. The left that
  // follows alternates and brings it to 25.
  for (int i = 0; i < 25; ++i) fail(i % 2 ? L : R);
  step();
  EXPECT_TRUE(play->noTrophy(1)) << "25 alternating failures";
  fail(L);
  step();
  EXPECT_FALSE(play->noTrophy(1)) << "the 26th";
}

TEST_F(PlayTrophyTest, QuickPickupsNeedTheOldestFiveOfEightWithinASecond) {
  struct Case {
    std::vector<double> clock;  // at each pickup
    bool earned;
  };
  // The first row's oldest five span 0.99 s, and the later gaps do not matter. The second has the
  // same five but only seven pickups. In the third the oldest five span exactly 1 s, which is too
  // long, although its last five fit in half a second.
  const Case cases[] = {
      {{1, 1.2, 1.5, 1.8, 1.99, 5, 9, 20}, true},
      {{1, 1.2, 1.5, 1.8, 1.99, 5, 9}, false},
      {{1, 1.2, 1.5, 1.8, 2.0, 2.1, 2.2, 2.3}, false},
      {{1, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock.size());
    restart();
    earnable();
    for (double t : c.clock) {
      // Slot 0 is the running clock, so setting it dates the pickup that follows.
      play->_coinCollectTimer[0] = t;
      play->onCoinPickUp(play->_player, runtime::make<objects::Coin>());
    }
    step();
    EXPECT_EQ(play->_trophyStatus[6], c.earned ? 1 : 0);
    EXPECT_EQ(!play->noTrophy(6), c.earned);
    // Later pickups never take it back.
    play->_coinCollectTimer.assign(9, 0.0);
    step();
    EXPECT_EQ(play->_trophyStatus[6], c.earned ? 1 : 0);
  }
}

TEST_F(PlayTrophyTest, ToastRisesEighteenPixelsAndEndsOnItsLastTick) {
  earnable();
  play->_maxExp = 10;
  const double exp = play->_levelExp;
  play->awardTrophy(2);
  EXPECT_NEAR(play->_levelExp - exp, 370, 1e-9);
  // Keeps hold of this toast's timer, because the field is given a new one when the next toast
  // starts.
  Ref<vorn::util::VxTimer> timer = play->_trophyToastTimer;
  ASSERT_TRUE(timer);
  EXPECT_EQ(timer->loops, 150);
  EXPECT_NEAR(timer->time, 0.016, 1e-12);
  EXPECT_EQ(play->_tempTrophy->animation->get_frameIndex(), 3);
  EXPECT_EQ(play->_trophyText->get_text(), "Trophy unlocked!");

  // A condition met meanwhile waits for the toast.
  play->_trophyStatus[6] = 1;
  double seconds = 0;
  while (timer->get_elapsedLoops() < 150) {
    ASSERT_LT(seconds, 4) << "the toast never ends";
    EXPECT_TRUE(play->_trophyAwardBG->get_alive());
    // The height follows ticks, not steps, since one step can hold several ticks. Tick 5 gives
    // 116, tick 18 reaches 103, and it rests there until tick 150.
    const double y = std::max(121.0 - timer->get_elapsedLoops(), 103.0);
    EXPECT_EQ(play->_trophyAwardBG->get_y(), y);
    EXPECT_EQ(play->_tempTrophy->get_y(), y + 3);
    EXPECT_EQ(play->_trophyText->get_y(), y + 1);
    EXPECT_EQ(play->_trophyAwardBG->get_x(), 27);
    EXPECT_EQ(play->_tempTrophy->get_x(), 32);
    EXPECT_EQ(play->_trophyText->get_x(), 42);
    EXPECT_TRUE(play->noTrophy(6));
    step();
    seconds += VxG::elapsed;
  }
  EXPECT_NEAR(seconds, 150 * 0.016, VxG::elapsed);
  // The waiting trophy follows in the step the toast ends, with a toast of its own.
  EXPECT_FALSE(play->noTrophy(6));
  EXPECT_NE(play->_trophyToastTimer, timer);
  EXPECT_EQ(play->_tempTrophy->animation->get_frameIndex(), 7);
  // The new timer may already have ticked within this step, so the height is worked out from its
  // own count.
  EXPECT_EQ(play->_trophyAwardBG->get_y(), 121 - play->_trophyToastTimer->get_elapsedLoops());
}

TEST_F(PlayTrophyTest, TheEighthAsksForItsZenithOnlyWhenItsToastEnds) {
  earnable();
  // Silent awards start no toast, so nothing holds back the eighth, which the next step grants for
  // owning the other seven.
  for (int i = 0; i < 7; ++i) play->awardTrophy(i, true);
  EXPECT_EQ(play->_totalTrophies, 7);
  EXPECT_FALSE(play->_trophyAwardBG->get_alive()) << "silent";
  step();
  EXPECT_FALSE(play->noTrophy(7));
  EXPECT_EQ(play->_hudTrophies->get_color(), PlayState::COLOR_CAP);
  EXPECT_TRUE(play->prestigeRequests.empty());
  while (play->_ignoreTrophies) step();
  EXPECT_EQ(play->prestigeRequests, std::vector<std::string>{"Trophies"});
  EXPECT_EQ(play->_totalTrophies, 8);
}

TEST_F(PlayTrophyTest, SilentEighthTurnsTheLabelButAsksNothing) {
  earnable();
  // The eighth is silent as well, so there is no toast whose end could send the request. The steps
  // after it give a stray request, or a second award, time to show.
  for (int i = 0; i < 8; ++i) play->awardTrophy(i, true);
  step(3);
  EXPECT_EQ(play->_hudTrophies->get_color(), PlayState::COLOR_CAP);
  EXPECT_TRUE(play->prestigeRequests.empty());
  EXPECT_EQ(play->completions, std::vector<std::string>(8, "trophy"));
}

TEST_F(PlayTrophyTest, FlameTrophyTurnsBlueFromHalfCompletion) {
  struct Case {
    int completion;
    bool blue;
  };
  // The two values sit on either side of the switch: 127 still draws fire, 128 draws blue.
  for (const Case& c : {Case{127, false}, Case{128, true}}) {
    restart();
    // Must come before the award, which picks the flame's colour from the completion at that
    // moment.
    play->_completion = c.completion;
    play->awardTrophy(4, true);
    const auto& icon = play->_trophyArray[4];
    // Both colours are checked, so a flame only partly recoloured fails too.
    EXPECT_EQ(hasColour(icon, objects::Torch::FIRE[0]), !c.blue) << c.completion;
    EXPECT_EQ(hasColour(icon, objects::Torch::BLUE[0]), c.blue) << c.completion;
  }
}

}  // namespace
