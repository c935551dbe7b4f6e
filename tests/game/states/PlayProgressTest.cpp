// Experience, levels, medals and coins of the play state, headless: what each
// event is worth, the level-up toast's ticks and burst, the medal thresholds
// one medal per row and step, and the coins' money with its rounding and cap.

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/Reg.h"
#include "game/control/TmSound.h"
#include "game/objects/Coin.h"
#include "game/objects/Medal.h"
#include "game/objects/Player.h"
#include "game/objects/SimpleBar.h"
#include "game/objects/Trophy.h"
#include "game/states/PlayFixture.h"
#include "game/states/PlayState.h"
#include "runtime/Dynamic.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/text/VxText.h"
#include "vorn/util/VxTimer.h"

namespace {

using control::TmSound;
using runtime::Ref;
using states::PlayState;
using vorn::VxG;

class PlayProgressTest : public PlayFixture {
 protected:
  // Progression runs with the given wickets open; nothing else is opened by it
  // while the totals stay below the next target.
  void openWickets(int progress) {
    play->_totalTries = 1;
    play->_wicketsProgress = progress;
  }
  // A coin launched, or a falling one, put where the runner stands.
  Ref<objects::Coin> coinAtRunner() {
    std::vector<Ref<objects::Coin>> before;
    play->_coinEmitter->forEachAlive([&](const Ref<objects::Coin>& c) { before.push_back(c); });
    play->_coinEmitter->emitParticle();
    Ref<objects::Coin> coin;
    play->_coinEmitter->forEachAlive([&](const Ref<objects::Coin>& c) {
      if (std::find(before.begin(), before.end(), c) == before.end()) coin = c;
    });
    // A full emitter launches none: one of the falling coins then.
    if (!coin && !before.empty()) coin = before.front();
    EXPECT_TRUE(coin) << "no coin to put at the runner";
    if (!coin) return nullptr;
    coin->set_x(play->_player->get_x());
    coin->set_y(play->_player->get_y());
    coin->velocity->set(0, 0);
    return coin;
  }
};

TEST_F(PlayProgressTest, AwardExpByTypeLevelAndMultiplier) {
  fadeIn();
  EXPECT_EQ(play->awardExp("medal"), 0) << "before the medals wicket";
  play->_maxExp = 10;
  struct Case {
    const char* type;
    double value;
    int level;
    double multiplier;
    double expected;
  };
  const Case cases[] = {
      {"medal", 0, 1, 1, 10},      {"coin", 0, 1, 1, 0.3},     {"trophy", 0, 1, 1, 370},
      {"level", 0, 1, 1, 5},       {"distance", 2.5, 1, 1, 0.1}, {"distance", 4.575, 3, 2, 1.098},
      {"medal", 0, 5, 1, 50},      {"medal", 0, 6, 1, 100},    {"medal", 0, 6, 1.5, 150},
      {"coin", 0, 40, 3, 9},       {"nonsense", 5, 1, 1, 0},   {"Medal", 0, 6, 1, 0},
  };
  for (const Case& c : cases) {
    play->_totalLevels = c.level;
    play->_globalMultiplier = c.multiplier;
    EXPECT_NEAR(play->awardExp(c.type, c.value), c.expected, 1e-9) << c.type << " at level " << c.level;
  }

  // Random awards: their smallest and largest of 200 draws.
  struct Spread {
    double low, high;
  };
  auto spread = [&](const char* type) {
    Spread s{1e9, -1e9};
    for (int i = 0; i < 200; ++i) {
      const double exp = play->awardExp(type);
      s.low = std::min(s.low, exp);
      s.high = std::max(s.high, exp);
    }
    return s;
  };
  // A fail is worth 1 to 10 before the level factor.
  play->_totalLevels = 1;
  play->_globalMultiplier = 1;
  const Spread fail = spread("fail");
  EXPECT_GE(fail.low, 0.1);
  EXPECT_LE(fail.high, 1.0);
  EXPECT_LT(fail.low, 0.3);
  EXPECT_GT(fail.high, 0.8);

  // The experience zenith: anything from the amount to 127 times it.
  play->_prestigedExp = true;
  play->_totalLevels = 10;
  const Spread medal = spread("medal");
  EXPECT_GE(medal.low, 100);
  EXPECT_LE(medal.high, 12700);
  EXPECT_GT(medal.high - medal.low, 6000);
  play->_prestigedExp = false;

  play->_fadingIn = true;
  EXPECT_EQ(play->awardExp("trophy"), 0) << "during the fade-in";
}

TEST_F(PlayProgressTest, TimeAwardOncePerWholeSecondSkippingTheSecondsWithoutAwards) {
  fadeIn();
  play->_totalLevels = 6;
  play->_maxExp = 100;
  struct Case {
    double time, expected;
  };
  for (const Case& c : {Case{40.6, 2}, Case{40.9, 0}, Case{41.0, 2}, Case{45.2, 2}, Case{45.3, 0}}) {
    play->_totalTime = c.time;
    EXPECT_EQ(play->awardExp("time"), c.expected) << c.time;
  }
  EXPECT_EQ(play->_lastRoundTime, 45);
}

TEST_F(PlayProgressTest, LevelUpToastRunsItsLoopsThenBursts) {
  struct Case {
    double exp;  // at the threshold 10 of level 1
    int loops;
  };
  for (const Case& c : {Case{10, 126}, Case{25, 80}}) {
    SCOPED_TRACE(c.exp);
    fadeIn();
    openWickets(4);
    play->_totalLevels = 1;
    play->_maxExp = 10;
    play->_levelExp = c.exp;
    step();
    ASSERT_EQ(play->_totalLevels, 2);
    EXPECT_EQ(play->_maxExp, 40);
    EXPECT_TRUE(play->_ignoreLevelUpRequests);
    EXPECT_TRUE(TmSound::playing("Lvl"));
    Ref<vorn::util::VxTimer> timer = play->_levelUpToastDedaTimer;
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->loops, c.loops);
    EXPECT_NEAR(timer->time, 0.016, 1e-12);

    // Down 3 a tick, resting at 48, gone on the last tick with the burst.
    double seconds = 0;
    while (play->_levelUpToast->get_alive()) {
      ASSERT_LT(seconds, 3) << "the toast never ends";
      const int ticks = timer->get_elapsedLoops();
      EXPECT_EQ(play->_levelUpToast->get_y(), std::min(-26.0 + 3 * ticks, 48.0));
      EXPECT_FALSE(play->_levelUpEmitter->get_alive());
      step();
      seconds += VxG::elapsed;
    }
    EXPECT_EQ(timer->get_elapsedLoops(), c.loops);
    EXPECT_NEAR(seconds, c.loops * 0.016, VxG::elapsed);
    EXPECT_TRUE(play->_levelUpEmitter->get_alive());
    EXPECT_FALSE(play->_ignoreLevelUpRequests);
    EXPECT_TRUE(TmSound::playing("Boom_Lvl"));
    EXPECT_EQ(VxG::camera->get_fxShakeIntensity(), 0.02);

    // Enough for the next level waits for the burst to die away.
    play->_levelExp = 1000;
    while (play->_levelUpEmitter->get_alive()) {
      EXPECT_EQ(play->_totalLevels, 2);
      step();
    }
    EXPECT_EQ(play->_totalLevels, 3);
    // The next toast runs on the same timer, started again with its own loops.
    EXPECT_EQ(play->_levelUpToastDedaTimer, timer);
    EXPECT_EQ(timer->loops, 80);  // 1000 is past the threshold 40
    EXPECT_EQ(timer->get_elapsedLoops(), 0);
    EXPECT_TRUE(play->_levelUpToast->get_alive());
    step();
    EXPECT_GT(timer->get_elapsedLoops(), 0);
    EXPECT_EQ(play->_levelUpToast->get_y(), -26.0 + 3 * timer->get_elapsedLoops());
    restart();
  }
}

TEST_F(PlayProgressTest, LevelUpWaitsForAZenithWicketsToast) {
  fadeIn();
  openWickets(7);
  ASSERT_EQ(play->currentWicketType(), "zenith");
  play->_maxExp = 40;
  play->_totalLevels = 2;
  play->_levelExp = 50;
  play->_ignorePrestigeRequests = true;
  step(3);
  EXPECT_EQ(play->_totalLevels, 2);
  play->_ignorePrestigeRequests = false;
  step();
  EXPECT_EQ(play->_totalLevels, 3);
}

TEST_F(PlayProgressTest, MedalThresholds) {
  const std::vector<std::vector<int32_t>> table = {
      {1, 3, 7, 11, 15, 19, 23, 31},
      {16, 48, 112, 240, 496, 1008, 2032, 4080},
      {128, 384, 896, 1920, 3968, 8064, 16256, 32640},
      {8, 24, 56, 120, 248, 504, 1016, 2040},
  };
  EXPECT_EQ(play->_medalWickets, table);
  play->_medalProgress = {0, 7, 8, 3};
  EXPECT_EQ(play->medalWicketMax(0), 1);
  EXPECT_EQ(play->medalWicketMax(1), 4080);
  EXPECT_EQ(play->medalWicketMax(2), 0) << "after the eighth medal";
  EXPECT_EQ(play->medalWicketMax(3), 120);
  EXPECT_EQ(play->medalWicketMax(4), 0);
  EXPECT_EQ(play->medalWicketMax(-1), 0);
  // A full row takes no more.
  play->increMedal(2);
  EXPECT_EQ(play->_medalProgress[2], 8);
  EXPECT_EQ(play->_totalMedals, 0);
}

TEST_F(PlayProgressTest, AttemptsMedalsAtExactlyTheirThresholds) {
  fadeIn();
  struct Case {
    int tries, medals;
  };
  for (const Case& c : {Case{7, 0}, Case{8, 1}, Case{23, 1}, Case{24, 2}, Case{2039, 7}, Case{2040, 8}}) {
    play->_medalProgress = {0, 0, 0, 0};
    play->_totalMedals = 0;
    openWickets(3);
    play->_totalTries = c.tries;
    step(9);
    EXPECT_EQ(play->_medalProgress[3], c.medals) << c.tries;
  }
}

TEST_F(PlayProgressTest, OneMedalPerRowAndStepAndTheMedalRowLagsByAStep) {
  fadeIn();
  openWickets(3);
  play->_totalTries = 2040;
  play->_totalTime = 4080;
  play->_totalDistance = 32640;
  // The medals row after each step, and all medals together.
  const int row0[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 8};
  const int total[] = {3, 7, 11, 15, 19, 23, 27, 31, 32, 32};
  for (int s = 0; s < 10; ++s) {
    step();
    const int others = std::min(s + 1, 8);
    EXPECT_EQ(play->_medalProgress, (std::vector<int32_t>{row0[s], others, others, others})) << "step " << s + 1;
    EXPECT_EQ(play->_totalMedals, total[s]) << "step " << s + 1;
  }
  // Earned medals show frames 2 to 9 in order; the rows' sprites match.
  for (const auto* row : {&play->_medalMedals, &play->_timeMedals, &play->_distMedals, &play->_triesMedals})
    for (int j = 0; j < 8; ++j) EXPECT_EQ((*row)[j]->animation->get_frameIndex(), j + 2);
  EXPECT_TRUE(TmSound::playing("Medal"));
  // The cap acts once, at 31.
  EXPECT_EQ(std::count(play->prestigeRequests.begin(), play->prestigeRequests.end(), "Medals"), 1);
  EXPECT_EQ(text(play->_hudMedals), "Medals: 31");
  EXPECT_EQ(play->_hudMedals->get_color(), PlayState::COLOR_CAP);
}

TEST_F(PlayProgressTest, MedalsDuringTheFadeInAreSilentAndWorthNothing) {
  ASSERT_TRUE(play->_fadingIn);
  openWickets(3);
  play->_maxExp = 10;
  play->_totalTries = 8;
  step();
  EXPECT_EQ(play->_medalProgress[3], 1);
  EXPECT_EQ(play->_levelExp, 0);
  EXPECT_FALSE(TmSound::playing("Medal"));
}

TEST_F(PlayProgressTest, CoinMoneyRoundsHalvesUpAndSaturates) {
  fadeIn();
  constexpr int32_t INT_MAX32 = std::numeric_limits<int32_t>::max();
  struct Case {
    double multiplier;
    bool jade;
    int32_t money, expected;
  };
  const Case cases[] = {
      {1, false, 0, 1},
      {1.49, false, 0, 1},
      {1.5, false, 7, 9},
      {2.5, false, 0, 3},
      // Plain coins at the cap still fall, and add nothing.
      {1, false, PlayState::MAX_MONEY, PlayState::MAX_MONEY},
      {3, false, PlayState::MAX_MONEY - 1, PlayState::MAX_MONEY + 2},
      // Jade coins past the cap stop at the largest Int instead of wrapping.
      {1, true, INT_MAX32 - 1, INT_MAX32},
      {20, true, INT_MAX32, INT_MAX32},
  };
  for (const Case& c : cases) {
    play->_globalMultiplier = c.multiplier;
    play->_prestigedCoins = c.jade;
    play->_totalMoney = c.money;
    auto coin = runtime::make<objects::Coin>();
    coin->revive();
    play->onCoinPickUp(play->_player, coin);
    EXPECT_EQ(play->_totalMoney, c.expected) << c.multiplier << " from " << c.money;
    EXPECT_FALSE(coin->get_alive());
  }
  EXPECT_TRUE(TmSound::playing("Coin"));
}

TEST_F(PlayProgressTest, JadeCoinsAreWorthOneToTheRoundedRange) {
  fadeIn();
  play->_prestigedCoins = true;
  struct Case {
    double multiplier;
    int32_t top;
  };
  for (const Case& c : {Case{1, 8190}, Case{1.5, 12285}}) {
    play->_globalMultiplier = c.multiplier;
    int32_t low = INT32_MAX, high = 0;
    for (int i = 0; i < 300; ++i) {
      play->_totalMoney = 0;
      play->onCoinPickUp(play->_player, runtime::make<objects::Coin>());
      low = std::min(low, play->_totalMoney);
      high = std::max(high, play->_totalMoney);
    }
    EXPECT_GE(low, 1);
    EXPECT_LE(high, c.top);
    EXPECT_LT(low, c.top / 10);
    EXPECT_GT(high, c.top - c.top / 10);
  }
}

TEST_F(PlayProgressTest, CoinsFallAfterTheLevelsWicketAndArePickedUp) {
  fadeIn();
  openWickets(4);
  play->_totalLevels = 10;
  play->_maxExp = 1000;
  step();
  ASSERT_EQ(play->_wicketsProgress, 5);
  ASSERT_TRUE(play->_coinEmitter->get_alive());
  EXPECT_TRUE(play->_hudCoin->get_alive());
  // About 9 coins in 100 steps, never more than the emitter holds.
  step(100);
  const int falling = play->_coinEmitter->countLiving();
  EXPECT_GT(falling, 0);
  EXPECT_LE(falling, 15);

  const double exp = play->_levelExp;
  const int32_t money = play->_totalMoney;
  auto coin = coinAtRunner();
  step();
  EXPECT_FALSE(coin->get_alive());
  EXPECT_EQ(play->_totalMoney, money + 1);
  EXPECT_GT(play->_levelExp, exp);
  EXPECT_EQ(text(play->_hudMoney), std::to_string(money + 1));

  // A burst launches a full load at once.
  play->spawnCoinEmitter(true);
  EXPECT_EQ(play->_coinEmitter->countLiving(), 15);
}

TEST_F(PlayProgressTest, ASaveAtTheMoneyCapWithoutTheQuickPickupTrophyStillSeesCoinsFallAndEarnsIt) {
  // Every wicket up to the trophies one opens again from these totals.
  auto save = runtime::make<runtime::Record>();
  save->set("tries", 600);
  save->set("distance", 10000.0);
  save->set("time", 1000.0);
  save->set("wickettime", std::string("900"));
  save->set("level", 10);
  save->set("coins", PlayState::MAX_MONEY);
  for (int i = 0; i < 8; ++i) save->set("trophy" + std::to_string(i), i < 6);
  Reg::clearSave();
  ASSERT_TRUE(Reg::saveGame(*save));
  restart();
  fadeIn();
  ASSERT_GE(play->_wicketsProgress, 6);
  EXPECT_EQ(text(play->_hudMoney), "1048575");
  EXPECT_EQ(play->_hudMoney->get_color(), PlayState::COLOR_CAP);
  EXPECT_EQ(std::count(play->prestigeRequests.begin(), play->prestigeRequests.end(), "Money"), 1);
  ASSERT_TRUE(play->noTrophy(6));
  ASSERT_TRUE(play->_coinEmitter->get_alive());
  step(100);
  EXPECT_TRUE(play->_coinEmitter->get_alive());
  EXPECT_GT(play->_coinEmitter->countLiving(), 0) << "no coin fell";

  // Coins picked up a step apart: at the eighth pickup at the latest the
  // first five came within a second.
  for (int i = 0; i < 8 && play->noTrophy(6); ++i) {
    auto coin = coinAtRunner();
    ASSERT_TRUE(coin);
    step();
    EXPECT_FALSE(coin->get_alive()) << "coin " << i;
    EXPECT_TRUE(play->_coinEmitter->get_alive());
  }
  EXPECT_FALSE(play->noTrophy(6));
  EXPECT_EQ(play->_totalMoney, PlayState::MAX_MONEY);
  EXPECT_EQ(text(play->_hudMoney), "1048575");
  // Owned now, so the cap stops the coins.
  step();
  EXPECT_FALSE(play->_coinEmitter->get_alive());
}

}  // namespace
