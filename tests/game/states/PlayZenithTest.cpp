// Zeniths, stars and completion in the running play state: the effect of each
// zenith by the count before it, requests held back and granted one toast at
// a time, the toast's slide, the star codes spelled by key releases, and the
// completion they raise.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/Reg.h"
#include "game/control/TmSound.h"
#include "game/objects/Coin.h"
#include "game/objects/Player.h"
#include "game/objects/SimpleBar.h"
#include "game/states/PlayFixture.h"
#include "platform/display/BitmapData.h"
#include "vorn/VxSprite.h"
#include "vorn/effects/particles/VxParticle.h"
#include "vorn/util/VxTimer.h"

namespace {

using control::TmSound;
using objects::Player;
using runtime::Ref;
using states::PlayState;

constexpr int LEFT = 37;
constexpr int RIGHT = 39;

class PlayZenithTest : public PlayFixture {
 protected:
  // Whether a bitmap holds a pixel of that colour.
  static bool holds(const Ref<vorn::VxSprite>& sprite, uint32_t colour) {
    const auto& pixels = sprite->get_pixels();
    for (int32_t y = 0; y < pixels->get_height(); ++y)
      for (int32_t x = 0; x < pixels->get_width(); ++x)
        if (pixels->getPixel32(x, y) == colour) return true;
    return false;
  }
  // The grant's toast is over and the next request may come.
  void endToast() {
    for (int i = 0; i < 200 && play->_prestigeToast->get_alive(); ++i) step();
    ASSERT_FALSE(play->_prestigeToast->get_alive());
  }
  // One release of a direction: down in one step, up in the next.
  void tap(int key) {
    harness.keyDown(key);
    step();
    harness.keyUp(key);
    step();
  }
  void spell(const std::string& code) {
    for (char c : code) tap(c == '$' ? LEFT : RIGHT);
  }
};

TEST_F(PlayZenithTest, EachZenithChangesTheGameByTheCountBeforeIt) {
  fadeIn();
  play->_completion = 1;
  const auto emitterSlot = [&] {
    for (int32_t i = 0; i < play->length; ++i)
      if ((*play->members)[static_cast<std::size_t>(i)] == play->_playerEmitter) return i;
    return -1;
  };
  const int32_t slot = emitterSlot();
  ASSERT_GE(slot, 0);

  struct Case {
    const char* name;
    std::function<void()> check;
  };
  const double tiny = 2.5, restored = 27.5, longest = 250;
  const Case cases[] = {
      {"Attempts",
       [&] {
         EXPECT_EQ(play->_player->get_armorType(), 1);
         EXPECT_TRUE(holds(play->_fakePlayer, Player::ARMOR_COLORS[1][0]));
         EXPECT_FALSE(holds(play->_fakePlayer, Player::ARMOR_COLORS[0][0]));
       }},
      {"Distance",
       [&] {
         EXPECT_EQ(play->_distanceBase, tiny);
         EXPECT_EQ(play->_distanceVariance, 5);
         EXPECT_GE(play->_thisRunDistLimit, tiny);
         EXPECT_LE(play->_thisRunDistLimit, 7.5);
       }},
      {"Time",
       [&] {
         EXPECT_EQ(play->_distanceBase, restored);
         EXPECT_EQ(play->_distanceVariance, 15);
         EXPECT_GE(play->_thisRunDistLimit, restored);
         EXPECT_LE(play->_thisRunDistLimit, 42.5);
         EXPECT_TRUE(play->_prestigedExp);
         EXPECT_EQ(play->_levelRedBar->fillColor, 0xFFF49F17u);
       }},
      {"Medals",
       [&] {
         EXPECT_TRUE(play->_prestigedCoins);
         EXPECT_TRUE(play->_coinEmitter->get_alive());
         int coins = 0;
         play->_coinEmitter->forEach([&](const Ref<objects::Coin>& coin) {
           ++coins;
           EXPECT_TRUE(coin->isJade);
         });
         EXPECT_GT(coins, 0);
         EXPECT_TRUE(play->_hudCoin->isJade);
         EXPECT_EQ(play->_hudMoney->get_color() & 0xFFFFFF, 0x347D1Fu);
       }},
      {"Levels", [&] { EXPECT_DOUBLE_EQ(play->_timeMultiplier, 1.75 * 2.5); }},
      {"Money",
       [&] {
         EXPECT_EQ(play->_player->get_armorType(), 2);
         EXPECT_TRUE(holds(play->_fakePlayer, Player::ARMOR_COLORS[2][0]));
         EXPECT_FALSE(holds(play->_fakePlayer, Player::ARMOR_COLORS[1][0]));
       }},
      {"Trophies",
       [&] {
         EXPECT_EQ(play->_distanceBase, longest);
         EXPECT_EQ(play->_distanceVariance, 125);
         EXPECT_GE(play->_thisRunDistLimit, longest);
         EXPECT_LE(play->_thisRunDistLimit, 375);
       }},
  };
  play->_ignorePrestigeRequests = false;
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(cases[k].name);
    const Ref<vorn::VxBasic> emitter = play->_playerEmitter;
    if (k == 3) {
      // A coin that fell before: it turns jade too, and the dead emitter comes back.
      play->_coinEmitter->start(false);
      play->_coinEmitter->emitParticle();
      play->_coinEmitter->kill();
    }
    play->activatePrestige(cases[k].name);
    cases[k].check();
    EXPECT_EQ(play->_totalPrestiges, k + 1);
    EXPECT_EQ(play->_prestigedNames.back(), cases[k].name);
    EXPECT_EQ(play->_completion, 1 + 8 * (k + 1));
    EXPECT_TRUE(play->_ignorePrestigeRequests);
    EXPECT_TRUE(TmSound::playing("Prestige"));
    ASSERT_TRUE(play->_prestigeToast->get_alive());
    EXPECT_EQ(play->_prestigeToast->get_x(), 160);
    EXPECT_EQ(play->_prestigeText->get_text(), cases[k].name);
    // Only an armour zenith makes a new burst, in the old one's place.
    const bool armour = k == 0 || k == 5;
    EXPECT_EQ(play->_playerEmitter != emitter, armour);
    EXPECT_EQ(emitterSlot(), slot);
    endToast();
  }
  // The new bursts stay in the armour of the last armour zenith.
  EXPECT_EQ(play->_playerEmitter->length, 79);
  const auto particle = std::dynamic_pointer_cast<vorn::VxSprite>((*play->_playerEmitter->members)[30]);
  EXPECT_EQ(particle->get_pixels()->getPixel32(0, 0), Player::ARMOR_COLORS[2][0]);

  // A count past the seven changes nothing but the count.
  const double base = play->_distanceBase, time = play->_timeMultiplier;
  play->_ignorePrestigeRequests = false;
  play->activatePrestige("Another");
  EXPECT_EQ(play->_totalPrestiges, 8);
  EXPECT_EQ(play->_distanceBase, base);
  EXPECT_EQ(play->_timeMultiplier, time);
  EXPECT_EQ(play->_player->get_armorType(), 2);
}

TEST_F(PlayZenithTest, TheTinyLimitsNeedFewerThanTheMostAttempts) {
  fadeIn();
  play->_ignorePrestigeRequests = false;
  play->_totalPrestiges = 1;
  play->_totalTries = PlayState::MAX_TRIES;
  play->_completion = 1;
  const double limit = play->_thisRunDistLimit;
  play->activatePrestige("Attempts");
  EXPECT_EQ(play->_distanceBase, 25);
  EXPECT_EQ(play->_distanceVariance, 12.5);
  EXPECT_EQ(play->_thisRunDistLimit, limit);
  // It still counts, shows and raises the completion.
  EXPECT_EQ(play->_totalPrestiges, 2);
  EXPECT_TRUE(play->_prestigeToast->get_alive());
  EXPECT_EQ(play->_completion, 9);

  endToast();
  play->_totalTries = PlayState::MAX_TRIES - 1;
  play->_totalPrestiges = 1;
  play->activatePrestige("Distance");
  EXPECT_EQ(play->_distanceBase, 2.5);
}

TEST_F(PlayZenithTest, RequestsWaitUntilTheTrophiesWicketAndALivingRunner) {
  fadeIn();
  // Before the trophies wicket every request waits, in order.
  play->activatePrestige("Attempts");
  play->activatePrestige("Time");
  EXPECT_TRUE(play->_pendingPrestige);
  EXPECT_EQ(play->_prestigeMemory, (std::vector<std::string>{"Attempts", "Time"}));
  step(3);
  EXPECT_EQ(play->_totalPrestiges, 0);
  EXPECT_FALSE(play->_prestigeToast->get_alive());

  // The trophies wicket frees them; the runner is dead, so they wait on.
  play->_totalTries = 1;
  play->_totalTrophies = 4;
  play->_wicketsProgress = 6;
  play->explodePlayer();
  step();
  ASSERT_EQ(play->_wicketsProgress, 7);
  ASSERT_FALSE(play->_ignorePrestigeRequests);
  EXPECT_EQ(play->_totalPrestiges, 0);
  // Granted in the first frame the runner lives again; the second waits for its toast.
  for (int i = 0; i < 10 && !play->_player->get_alive(); ++i) step();
  EXPECT_EQ(play->_totalPrestiges, 1);
  EXPECT_EQ(play->_prestigedNames, std::vector<std::string>{"Attempts"});
  EXPECT_EQ(play->_prestigeMemory, std::vector<std::string>{"Time"});
  EXPECT_TRUE(play->_pendingPrestige);

  // The second comes in the step in which the first toast ends.
  const Ref<vorn::util::VxTimer> first = play->_prestigeToastTimer;
  while (first->get_elapsedLoops() < first->loops) {
    EXPECT_EQ(play->_totalPrestiges, 1);
    step();
  }
  EXPECT_EQ(play->_totalPrestiges, 2);
  EXPECT_FALSE(play->_pendingPrestige);
  EXPECT_TRUE(play->_prestigeMemory.empty());
  EXPECT_TRUE(play->_prestigeToast->get_alive());
  EXPECT_EQ(play->_prestigeText->get_text(), "Time");

  // A name granted once is ignored from then on.
  endToast();
  play->activatePrestige("Attempts");
  EXPECT_EQ(play->_totalPrestiges, 2);
  EXPECT_TRUE(play->_prestigeMemory.empty());
  // "pending" with nothing waiting changes nothing.
  play->activatePrestige("pending");
  EXPECT_EQ(play->_totalPrestiges, 2);
  EXPECT_FALSE(play->_pendingPrestige);
}

TEST_F(PlayZenithTest, RequestsBehindATrophyToastRotateAndTheFrontOneComesFirst) {
  fadeIn();
  play->_ignorePrestigeRequests = false;
  play->_ignoreTrophies = true;
  for (const char* name : {"Attempts", "Distance", "Time"}) play->activatePrestige(name);
  EXPECT_EQ(play->_prestigeMemory, (std::vector<std::string>{"Attempts", "Distance", "Time"}));
  step();
  EXPECT_EQ(play->_prestigeMemory, (std::vector<std::string>{"Distance", "Time", "Attempts"}));
  step();
  EXPECT_EQ(play->_prestigeMemory, (std::vector<std::string>{"Time", "Attempts", "Distance"}));
  play->_ignoreTrophies = false;
  step();
  EXPECT_EQ(play->_prestigedNames, std::vector<std::string>{"Time"});
  EXPECT_EQ(play->_prestigeMemory, (std::vector<std::string>{"Attempts", "Distance"}));
}

TEST_F(PlayZenithTest, TheToastSlidesInAPixelATickAndStopsCentred) {
  fadeIn();
  play->_ignorePrestigeRequests = false;
  play->activatePrestige("Medals");
  const Ref<vorn::util::VxTimer> timer = play->_prestigeToastTimer;
  ASSERT_TRUE(timer);
  EXPECT_EQ(timer->loops, 300);
  EXPECT_DOUBLE_EQ(timer->time, 0.016);
  EXPECT_EQ(play->_prestigeText->get_y(), 90);
  EXPECT_EQ(play->_prestigeText->get_color() & 0xFFFFFF, PlayState::COLOR_CAP);
  int steps = 0;
  while (play->_prestigeToast->get_alive()) {
    step();
    ++steps;
    if (!play->_prestigeToast->get_alive()) break;
    const double x = std::max(31, 160 - timer->get_elapsedLoops());
    ASSERT_EQ(play->_prestigeToast->get_x(), x) << "tick " << timer->get_elapsedLoops();
    ASSERT_EQ(play->_prestigeText->get_x(), x);
    ASSERT_TRUE(play->_ignorePrestigeRequests);
  }
  // 300 ticks of 0.016 s in steps of about 0.033 s: 4.8 seconds.
  EXPECT_NEAR(steps, 145, 2);
  EXPECT_FALSE(play->_prestigeText->get_alive());
  EXPECT_FALSE(play->_ignorePrestigeRequests);
}

TEST_F(PlayZenithTest, StarCodesLightTheirStarsOnTheLastRelease) {
  fadeIn();
  play->_completion = 1;
  play->_thisRunDistLimit = 1e9;
  const std::string one = PlayState::STAR_UNLOCK_CODE_ONE;
  // One symbol short of the code, after a wrong one: no star yet.
  tap(RIGHT);
  spell(one.substr(0, 23));
  EXPECT_EQ(play->_keyPressHistory, "%" + one.substr(0, 23));
  EXPECT_FALSE(play->_starSpriteOne->get_alive());
  // The 24th release lights it in its own step.
  harness.keyDown(one[23] == '$' ? LEFT : RIGHT);
  step();
  harness.keyUp(one[23] == '$' ? LEFT : RIGHT);
  step();
  EXPECT_EQ(play->_keyPressHistory, one);
  EXPECT_TRUE(play->_starSpriteOne->get_alive());
  EXPECT_DOUBLE_EQ(play->_timeMultiplier, 1.75 * 5);
  EXPECT_EQ(play->_completion, 2);
  // A 25th release shifts the history; the star stays.
  tap(LEFT);
  EXPECT_EQ(play->_keyPressHistory, one.substr(1) + "$");
  EXPECT_DOUBLE_EQ(play->_timeMultiplier, 1.75 * 5);

  // Both released in one step record only a left.
  harness.keyDown(LEFT);
  harness.keyDown(RIGHT);
  step();
  harness.keyUp(LEFT);
  harness.keyUp(RIGHT);
  step();
  EXPECT_EQ(play->_keyPressHistory.back(), '$');
  EXPECT_EQ(play->_keyPressHistory.size(), 24u);

  // Nothing is recorded while the runner is dead.
  const std::string before = play->_keyPressHistory;
  play->explodePlayer();
  tap(RIGHT);
  ASSERT_FALSE(play->_player->get_alive());
  EXPECT_EQ(play->_keyPressHistory, before);
  for (int i = 0; i < 10 && !play->_player->get_alive(); ++i) step();
  play->_thisRunDistLimit = 1e9;

  spell(PlayState::STAR_UNLOCK_CODE_TWO);
  EXPECT_TRUE(play->_starSpriteTwo->get_alive());
  EXPECT_FALSE(Reg::oneHundredPercent);
  spell(PlayState::STAR_UNLOCK_CODE_THR);
  EXPECT_TRUE(play->_starSpriteThr->get_alive());
  EXPECT_EQ(play->_completion, 4);
  EXPECT_TRUE(Reg::oneHundredPercent);
  // All three lit: the history stands still.
  const std::string full = play->_keyPressHistory;
  tap(LEFT);
  EXPECT_EQ(play->_keyPressHistory, full);
}

TEST_F(PlayZenithTest, CompletionRisesOnlyBetweenOneAndNinetyNine) {
  struct Case {
    int32_t completion;
    const char* kind;
    int32_t after;
  };
  const Case cases[] = {
      {1, "trophy", 6},     {1, "prestige", 9}, {1, "star", 2},    {50, "other", 50},
      {99, "prestige", 107}, {99, "star", 100}, {100, "trophy", 100}, {0, "trophy", 0},
      {0, "star", 0},       {255, "prestige", 255},
  };
  for (const Case& c : cases) {
    play->_completion = c.completion;
    play->increaseCompletion(c.kind);
    EXPECT_EQ(play->_completion, c.after) << c.completion << " " << c.kind;
  }
  // Eight trophies, seven zeniths and three stars from 1 make 100 in any order.
  std::vector<std::string> events(8, "trophy");
  events.insert(events.end(), 7, "prestige");
  events.insert(events.end(), 3, "star");
  for (int order = 0; order < 3; ++order) {
    play->_completion = 1;
    for (const auto& kind : events) play->increaseCompletion(kind);
    EXPECT_EQ(play->_completion, 100) << "order " << order;
    std::rotate(events.begin(), events.begin() + 5, events.end());
    play->increaseCompletion("trophy");
    EXPECT_EQ(play->_completion, 100);
  }
  // The three stars mark the registry only while the completion can rise.
  for (const auto& star : {play->_starSpriteOne, play->_starSpriteTwo, play->_starSpriteThr}) star->revive();
  play->_completion = 0;
  play->increaseCompletion("star");
  EXPECT_FALSE(Reg::oneHundredPercent);
  play->_completion = 1;
  play->increaseCompletion("other");
  EXPECT_TRUE(Reg::oneHundredPercent);
}

// Money at its cap before the jade coins: the zenith that brings them leaves
// the capped line as it is, so the cap does not act again, neither killing
// the coins it revived nor asking for "Money" a second time.
TEST_F(PlayZenithTest, TheJadeCoinsAfterTheMoneyCapFallOnAndMoneyIsGrantedOnce) {
  auto save = runtime::make<runtime::Record>();
  save->set("tries", 600);
  save->set("distance", 10000.0);
  save->set("time", 5000.0);
  save->set("wickettime", std::string("900"));
  save->set("level", 10);
  save->set("coins", PlayState::MAX_MONEY);
  for (int i = 0; i < 8; ++i) save->set("trophy" + std::to_string(i), true);
  auto names = runtime::newArray();
  for (std::string name : {"Attempts", "Distance", "Trophies"}) names->emplace_back(std::move(name));
  save->set("prestiges", runtime::Dynamic(names));
  Reg::clearSave();
  ASSERT_TRUE(Reg::saveGame(*save));
  restart();
  fadeIn();
  // Time and money capped while the state faded in; "Time" comes fourth.
  ASSERT_EQ(play->_hudMoney->get_color(), PlayState::COLOR_CAP);
  for (int i = 0; i < 100 && play->_totalPrestiges < 4; ++i) step();
  ASSERT_EQ(play->_totalPrestiges, 4);
  EXPECT_EQ(play->_prestigedNames.back(), "Time");
  ASSERT_TRUE(play->_prestigedCoins);
  step(5);
  EXPECT_TRUE(play->_coinEmitter->get_alive());
  EXPECT_GT(play->_coinEmitter->countLiving(), 0);
  EXPECT_EQ(play->_hudMoney->get_color(), PlayState::COLOR_CAP);
  EXPECT_EQ(text(play->_hudMoney), "1048575");

  // The rest of the waiting requests, one toast each, each following the
  // one before in the step it ends.
  for (int i = 0; i < 1000 && (play->_pendingPrestige || play->_prestigeToast->get_alive()); ++i) step();
  ASSERT_FALSE(play->_prestigeToast->get_alive());
  EXPECT_EQ(std::count(play->_prestigedNames.begin(), play->_prestigedNames.end(), "Money"), 1);
  EXPECT_EQ(play->_totalPrestiges, 5);
  EXPECT_TRUE(play->_prestigeMemory.empty());
  EXPECT_TRUE(play->_coinEmitter->get_alive());
}

}  // namespace
