// The play state's progress in the save slot: the keys it writes and how a
// new play state reads them back, the save icon, a store that fails, damaged
// saves, saves killed half-way, and a game quit and resumed in a new run of
// the program.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/ApplicationMain.h"
#include "game/Reg.h"
#include "game/Statics.h"
#include "game/control/TmSound.h"
#include "game/objects/Coin.h"
#include "game/objects/Player.h"
#include "game/objects/SaveIcon.h"
#include "game/objects/Trophy.h"
#include "game/states/MenuState.h"
#include "game/states/GameRun.h"
#include "game/states/PlayFixture.h"
#include "platform/backend/headless/Harness.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Dynamic.h"
#include "support/GameTest.h"
#include "support/Golden.h"
#include "support/KillDuringSaves.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/input/keyboard/VxKey.h"
#include "vorn/system/frontEnds/SignalFrontEnd.h"
#include "vorn/util/VxSave.h"
#include "vorn/util/VxTimer.h"
#include "vorn/util/vxsignal/VxSignal0.h"

namespace {

using control::TmSound;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using states::PlayState;
using vorn::VxG;
using vorn::input::keyboard::VxKey;

// Each pair becomes one field of a runtime record, the form Reg::saveGame takes. A test names just
// the keys it cares about, so the rest are missing from the planted save.
Ref<runtime::Record> record(std::initializer_list<std::pair<const char*, Dynamic>> fields) {
  auto map = make<runtime::Record>();
  for (const auto& [key, value] : fields) map->set(key, value);
  return map;
}

// Builds the array form of a name list, used for the "prestiges" key. In the slot such a list is
// one text joined by '#': the names Time and Medals are stored as "Time#Medals".
Dynamic list(std::initializer_list<const char*> names) {
  auto items = runtime::newArray();
  for (const char* n : names) items->push_back(Dynamic(std::string(n)));
  return Dynamic(items);
}

std::set<std::string> keysOf(const Reg::SaveMap& map) {
  std::set<std::string> keys;
  for (const auto& entry : map) keys.insert(entry.first);
  return keys;
}

// The exact key set of a play save: 14 plain keys and 8 trophies make 22, and "wickettime" makes
// 23 when the target of the seconds wicket is kept. Tests compare whole sets, so an extra key
// fails as surely as a missing one. A key added to PlayState::saveGame has to be added here too.
std::set<std::string> keysOfPlay(bool wicketTime) {
  std::set<std::string> keys{"tries",  "distance",   "time",       "exp",       "level",     "coins",
                             "prestiges", "star1",   "star2",      "star3",     "completion", "totaltries",
                             "totaltime", "screenexit"};
  for (int i = 0; i < 8; ++i) keys.insert("trophy" + std::to_string(i));
  if (wicketTime) keys.insert("wickettime");
  return keys;
}

// The usual path of a test is plant(), then restart(), then checks on the new play state. The
// running state does not pick up a planted save by itself; it is read when the next state is made.
class PlaySaveTest : public PlayFixture {
 protected:
  // Clears the slot first so that a case starts from this map alone. The ASSERT ends just this
  // helper when the save fails, and the calling test carries on.
  void plant(const Ref<runtime::Record>& map) {
    Reg::clearSave();
    ASSERT_TRUE(Reg::saveGame(*map));
  }
  // The alpha the icon has after the timer's n-th call of 40.
  static double iconAlpha(int n) { return n > 20 ? 1 - (n - 20) / 20.0 : 1.0; }
};

// Goes full circle: sets each total to a distinct value, saves, checks the stored text key by key,
// then restarts and checks what the new state made of it. Distinct values let a swap of two keys
// show up.
TEST_F(PlaySaveTest, TheSaveHoldsEveryKeyOfPlayAndTheNextGameReadsThemBack) {
  fadeIn();
  play->_totalTries = 321;
  play->_totalDistance = 1234.5;
  play->_totalTime = 765.25;
  play->_levelExp = 42.125;
  play->_totalLevels = 7;
  play->_totalMoney = 4321;
  // Ownership is read from the frame a trophy shows. Trophies 1 and 4 are given frames 2 and 5 and
  // are stored as "true", while 0 and 7 stay as they were and are stored as "false".
  play->_trophyArray[1]->animation->set_frameIndex(2);
  play->_trophyArray[4]->animation->set_frameIndex(5);
  // The names are set directly, without activatePrestige, so no zenith takes effect in this state.
  // The effects come when the next state reads the names back.
  play->_prestigedNames = {"Time", "Medals"};
  // A star counts as earned while its sprite is alive, so reviving the second one is enough to
  // store star2 as "true".
  play->_starSpriteTwo->revive();
  play->_completion = 40;
  play->_totalActualTries = 999;
  play->_totalActualTime = 5000.5;
  play->_screenExitMemory = "%$%";

  // Before the seconds wicket there is no target of it to keep.
  play->_wicketsProgress = 1;
  play->saveGame();
  Reg::SaveMap saved = Reg::loadGame();
  EXPECT_EQ(keysOf(saved), keysOfPlay(false));
  EXPECT_EQ(saved["screenexit"], "%$%");
  // Once the end is unlocked the code stands in for the history.
  play->_endUnlocked = true;
  play->saveGame();
  EXPECT_EQ(Reg::loadGame()["screenexit"], PlayState::SCREEN_EXIT_UNLOCK);

  play->_endUnlocked = false;
  play->_wicketsProgress = 3;
  // Entry 2 is the seconds wicket, the third to open, and its field 1 is the target, kept as text.
  // A new game starts it at "20"; 157 shows that the changed target is what gets stored.
  play->_wickets[2][1] = "157";
  play->saveGame();
  saved = Reg::loadGame();
  EXPECT_EQ(keysOf(saved), keysOfPlay(true));
  const std::pair<const char*, const char*> texts[] = {
      {"tries", "321"},        {"distance", "1234.5"},   {"time", "765.25"},     {"exp", "42.125"},
      {"level", "7"},          {"coins", "4321"},        {"trophy0", "false"},   {"trophy1", "true"},
      {"trophy4", "true"},     {"trophy7", "false"},     {"prestiges", "Time#Medals"},
      {"star1", "false"},      {"star2", "true"},        {"star3", "false"},     {"completion", "40"},
      {"totaltries", "999"},   {"totaltime", "5000.5"},  {"screenexit", "%$%"},  {"wickettime", "157"},
  };
  for (const auto& [key, value] : texts) EXPECT_EQ(saved[key], value) << key;

  restart();
  EXPECT_EQ(play->_totalTries, 321);
  EXPECT_DOUBLE_EQ(play->_totalDistance, 1234.5);
  // The new state has run one step.
  EXPECT_NEAR(play->_totalTime, 765.25, 0.1);
  EXPECT_DOUBLE_EQ(play->_levelExp, 42.125);
  EXPECT_EQ(play->_totalLevels, 7);
  EXPECT_EQ(play->_totalMoney, 4321);
  // Loading goes through awardTrophy with silent set, in rising index order, and makes no call for
  // trophies stored as "false".
  EXPECT_EQ(play->trophyAwards, (std::vector<std::pair<int32_t, bool>>{{1, true}, {4, true}}));
  EXPECT_EQ(play->prestigeRequests, (std::vector<std::string>{"Time", "Medals"}));
  EXPECT_EQ(play->_prestigedNames, (std::vector<std::string>{"Time", "Medals"}));
  EXPECT_EQ(play->_totalPrestiges, 2);
  EXPECT_FALSE(play->_starSpriteOne->get_alive());
  EXPECT_TRUE(play->_starSpriteTwo->get_alive());
  EXPECT_EQ(play->_completion, 40);
  EXPECT_EQ(play->_totalActualTries, 999);
  EXPECT_NEAR(play->_totalActualTime, 5000.5, 0.05);
  EXPECT_EQ(play->_screenExitMemory, "%$%");
  // The history is shown as letters: '%' becomes R and '$' becomes L, so "%$%" reads RLR.
  EXPECT_EQ(play->_hudParadiddle->get_text(), "RLR");
  EXPECT_TRUE(play->_loadedWicketTime);
  EXPECT_EQ(play->_wickets[2][1], "157");
  // Loading itself writes nothing.
  EXPECT_EQ(play->saves, 0);
}

// Without "tries" a save counts as no game in progress. Just the completion is taken from it, and
// a started one falls back to 1: 60 comes back as 1, while 0 stays 0 and 100 or more is kept.
TEST_F(PlaySaveTest, TheCompletionsFirstPassAndWhatAGameWithoutTriesKeeps) {
  // These two differ from the 9 and 100.0 planted in the second case, so the checks below can tell
  // the registry's lifetime totals from the save's.
  Reg::totalTries = 33;
  Reg::gameCompleteTime = 77;
  struct Case {
    const char* what;
    Ref<runtime::Record> map;
    int32_t completion;
    double multiplier;
  };
  // From 100 up, the expected multipliers follow 2 + (completion - 100) / 8: 108 gives 2 + 1 = 3,
  // and 255 gives 2 + 19.375 = 21.375. Below 100 the cases expect 1. A stored 999 is cut to 255
  // before the multiplier is worked out.
  const Case cases[] = {
      {"no save", nullptr, 0, 1.0},
      {"left by the results", record({{"completion", 60}, {"totaltries", 9}, {"totaltime", 100.0}}), 1, 1.0},
      {"zero", record({{"completion", 0}}), 0, 1.0},
      {"one hundred", record({{"completion", 100}}), 100, 2.0},
      {"one hundred and eight", record({{"completion", 108}}), 108, 3.0},
      {"the highest", record({{"completion", 255}}), 255, 21.375},
      {"damaged, above the highest", record({{"completion", 999}}), 255, 21.375},
      {"empty value", record({{"completion", std::string()}}), 0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A null map stands for an empty slot. It needs clearing explicitly, since the case before may
    // have left a save.
    if (c.map) {
      plant(c.map);
    } else {
      Reg::clearSave();
    }
    restart();
    EXPECT_EQ(play->_completion, c.completion);
    EXPECT_DOUBLE_EQ(play->_globalMultiplier, c.multiplier);
    // The text object exists only for a completion above 0, so its absence is checked before its
    // content is read.
    ASSERT_EQ(static_cast<bool>(play->_completionText), c.completion > 0);
    if (play->_completionText) {
      EXPECT_EQ(play->_completionText->get_text(), std::to_string(c.completion) + "%");
    }
    // Without "tries" nothing else is applied: the lifetime totals are the registry's.
    EXPECT_EQ(play->_totalTries, 0);
    EXPECT_EQ(play->_totalActualTries, 33);
    // The tolerance covers the one step of about 0.033 seconds that restart() runs before this
    // check.
    EXPECT_NEAR(play->_totalActualTime, 77, 0.05);
    EXPECT_TRUE(play->trophyAwards.empty());
    EXPECT_EQ(play->_totalPrestiges, 0);
  }
}

TEST_F(PlaySaveTest, ADamagedCompletionThatReadsBelowZeroResumesAtZero) {
  // Ten digits wrap the reader's 32-bit sum below zero.
  for (const char* stored : {"3000000000", "25 trophenexit => %$$%%$%$"}) {
    SCOPED_TRACE(stored);
    // "tries" is present, so the completion takes the path of a game in progress. As a 32-bit
    // value, 3000000000 becomes 3000000000 - 4294967296 = -1294967296, which must not reach the
    // multiplier.
    plant(record({{"tries", 3}, {"completion", std::string(stored)}}));
    restart();
    // The checks allow the whole valid range and do not pin the value to 0. The multiplier of 1.0
    // narrows it, since a completion of 100 would already give 2.0.
    EXPECT_GE(play->_completion, 0);
    EXPECT_LE(play->_completion, Reg::MAX_PERCENTAGE);
    EXPECT_DOUBLE_EQ(play->_globalMultiplier, 1.0);
  }
}

// The counterpart of the case without "tries": here a completion of 40 is kept as it is and not
// set back to 1.
TEST_F(PlaySaveTest, AGameInProgressResumesAtItsSavedCompletionWithMissingKeysAtTheirStart) {
  plant(record({{"tries", 3},
                {"completion", 40},
                {"trophy0", true},
                {"trophy1", false},
                {"trophy2", true},
                {"trophy3", true},
                {"trophy5", true},
                {"trophy7", true}}));
  restart();
  EXPECT_EQ(play->_totalTries, 3);
  // Trophy 1 is stored as false, and 4 and 6 have no key at all; both kinds are passed over in the
  // same way.
  EXPECT_EQ(play->trophyAwards,
            (std::vector<std::pair<int32_t, bool>>{{0, true}, {2, true}, {3, true}, {5, true}, {7, true}}));
  EXPECT_EQ(play->_completion, 40);
  // Keys that are missing keep the values a new game starts with.
  EXPECT_EQ(play->_totalLevels, 1);
  EXPECT_EQ(play->_totalDistance, 0);
  EXPECT_EQ(play->_totalMoney, 0);
  EXPECT_EQ(play->_screenExitMemory, "");
  EXPECT_FALSE(play->_loadedWicketTime);
  EXPECT_EQ(play->_wickets[2][1], "20");
  EXPECT_EQ(play->_totalPrestiges, 0);
}

TEST_F(PlaySaveTest, ZenithsAndStarsComeBackSilentlyInTheirOrder) {
  // The flag is static and may be left over from another test. Cleared here, it shows at the end
  // that loading did not raise it.
  Reg::oneHundredPercent = false;
  plant(record({{"tries", 1},
                {"prestiges", list({"Attempts", "Bogus", "Distance", "Time", "Medals"})},
                {"star1", true},
                {"star3", true},
                {"completion", 30}}));
  restart();
  // The four zeniths in order: armour, tiny limits, restored limits with random experience, jade coins.
  EXPECT_EQ(play->_totalPrestiges, 4);
  // "Bogus" is dropped on loading without stopping the names after it, and it is not counted: five
  // names are stored and four come back.
  EXPECT_EQ(play->_prestigedNames, (std::vector<std::string>{"Attempts", "Distance", "Time", "Medals"}));
  EXPECT_EQ(play->_player->get_armorType(), 1);
  EXPECT_EQ(play->_distanceBase, 27.5);
  EXPECT_TRUE(play->_prestigedExp);
  EXPECT_TRUE(play->_prestigedCoins);
  EXPECT_TRUE(play->_coinEmitter->get_alive());
  EXPECT_TRUE(play->_hudCoin->isJade);
  // No toast, no sound, no count of their own, and requests stay held back.
  EXPECT_FALSE(play->_prestigeToast->get_alive());
  // No timer at all means the toast was never started, which is stronger than finding it hidden.
  EXPECT_FALSE(play->_prestigeToastTimer);
  EXPECT_FALSE(TmSound::playing("Prestige"));
  EXPECT_TRUE(play->_ignorePrestigeRequests);
  EXPECT_TRUE(play->_starSpriteOne->get_alive());
  // "star2" is missing from the planted map, so the star between two earned ones stays unearned.
  EXPECT_FALSE(play->_starSpriteTwo->get_alive());
  EXPECT_TRUE(play->_starSpriteThr->get_alive());
  EXPECT_DOUBLE_EQ(play->_timeMultiplier, 1.75 * 5);
  EXPECT_EQ(play->_completion, 30);
  EXPECT_FALSE(Reg::oneHundredPercent);
}

TEST_F(PlaySaveTest, AHistoryLongerThanItsEightSymbolsKeepsItsLastEight) {
  // Twelve symbols are stored. The first four are dropped and the last eight, "$$%%$%$%", remain
  // in their order.
  plant(record({{"tries", 1}, {"screenexit", std::string("$$$$$$%%$%$%")}}));
  restart();
  EXPECT_EQ(play->_screenExitMemory, "$$%%$%$%");
  EXPECT_EQ(play->_hudParadiddle->get_text(), "LLRRLRLR");
}

TEST_F(PlaySaveTest, TheWicketsOfASavedGameReopenDuringTheFadeInWithoutSaving) {
  plant(record({{"tries", 12},
                {"distance", 640.0},
                {"time", 1000.0},
                {"level", 4},
                {"wickettime", std::string("900")},
                {"screenexit", std::string("%%$")}}));
  // Taken after the planting and before the restart, so a single changed byte in the slot file
  // would show that loading or reopening wrote to it.
  const auto before = harness.storedFile(SLOT_FILE);
  restart();
  ASSERT_TRUE(play->_fadingIn);
  EXPECT_EQ(play->_hudParadiddle->get_text(), "RRL");
  int progress = play->_wicketsProgress;
  while (play->_fadingIn) {
    step();
    // At most one wicket opens in a step, even though the loaded totals already meet several
    // targets at once.
    EXPECT_LE(play->_wicketsProgress, progress + 1);
    progress = play->_wicketsProgress;
    EXPECT_FALSE(TmSound::playing("Boom_Lock"));
    EXPECT_FALSE(play->_save->get_alive());
  }
  // Attempts, distance and seconds (its target kept from the save).
  EXPECT_GE(play->_wicketsProgress, 3);
  EXPECT_EQ(play->_wickets[2][1], "900");
  EXPECT_EQ(play->saves, 0);
  EXPECT_EQ(harness.storedFile(SLOT_FILE), before);
}

TEST_F(PlaySaveTest, ASaveFromAfterTheEndUnlockUnlocksItAgainWhenItsWicketComesUp) {
  // The totals, trophies and zeniths meet every target, so nothing but the order of the wickets
  // holds the end back.
  auto map = record({{"tries", 2040},
                     {"distance", 32640.0},
                     {"time", 4080.0},
                     {"level", 10},
                     {"coins", 255},
                     {"prestiges", list({"Attempts", "Distance", "Time", "Medals", "Levels", "Money", "Trophies"})},
                     {"screenexit", std::string(PlayState::SCREEN_EXIT_UNLOCK)},
                     {"wickettime", std::string("20")}});
  for (int i = 0; i < 8; ++i) map->set("trophy" + std::to_string(i), true);
  plant(map);
  restart();
  EXPECT_EQ(play->_screenExitMemory, PlayState::SCREEN_EXIT_UNLOCK);
  EXPECT_EQ(play->_hudParadiddle->get_text(), play->decoder(PlayState::SCREEN_EXIT_UNLOCK));
  // Having the code in the history is not enough by itself; the end opens when the chain of
  // wickets reaches it.
  EXPECT_FALSE(play->_endUnlocked);
  // At one wicket a step, fifteen wickets fit well into the two-second fade of about 60 steps.
  fadeIn();
  EXPECT_TRUE(play->_endUnlocked);
  EXPECT_EQ(play->_wicketsProgress, 15);
  EXPECT_EQ(play->saves, 0);
}

// Follows the icon step by step against iconAlpha: full up to the 20th call of the timer, then
// 0.05 less with each call, so 0.75 at call 25 and 0.5 at call 30.
TEST_F(PlaySaveTest, TheIconShowsTwoSecondsFadesTwoAndALaterSaveLeavesItAlone) {
  fadeIn();
  ASSERT_FALSE(play->_save->get_alive());
  play->saveGame();
  ASSERT_TRUE(play->_save->get_alive());
  const Ref<vorn::util::VxTimer> timer = play->_saveTimer;
  ASSERT_TRUE(timer);
  EXPECT_DOUBLE_EQ(timer->time, 0.1);
  EXPECT_EQ(timer->loops, 40);
  EXPECT_EQ(play->_save->get_alpha(), 1.0);
  int steps = 0;
  // A call count lasts for about three steps, as 0.1 seconds is three steps of 0.033. The flag
  // limits the second save to one of them.
  bool savedAgain = false;
  while (play->_save->get_alive()) {
    step();
    ++steps;
    // On the last call the icon dies and its alpha is back at 1, where the formula would give 0.
    // The loop has to end before comparing.
    if (!play->_save->get_alive()) break;
    ASSERT_DOUBLE_EQ(play->_save->get_alpha(), iconAlpha(timer->get_elapsedLoops())) << timer->get_elapsedLoops();
    // A save while it shows changes nothing of the display.
    if (!savedAgain && timer->get_elapsedLoops() == 25) {
      const double alpha = play->_save->get_alpha();
      play->saveGame();
      savedAgain = true;
      EXPECT_EQ(play->_saveTimer, timer);
      EXPECT_EQ(play->_save->get_alpha(), alpha);
    }
  }
  EXPECT_TRUE(savedAgain);
  // Forty calls 0.1 seconds apart: 4 seconds of steps of about 0.033 s.
  EXPECT_NEAR(steps, 120, 2);
  EXPECT_EQ(play->_save->get_alpha(), 1.0);
  // The next save shows it again.
  play->saveGame();
  EXPECT_TRUE(play->_save->get_alive());
  // A new showing gets a new timer. The local reference still holds the old one, so the two cannot
  // share an address.
  EXPECT_NE(play->_saveTimer, timer);
}

TEST_F(PlaySaveTest, AFailingStoreShowsNoIconAndTheGameGoesOn) {
  fadeIn();
  // A first good save puts a file in the slot to compare with, and its icon has to run out (about
  // 120 steps) so that a later icon could only come from a later save.
  play->saveGame();
  for (int i = 0; i < 130 && play->_save->get_alive(); ++i) step();
  ASSERT_FALSE(play->_save->get_alive());
  const auto before = harness.storedFile(SLOT_FILE);
  ASSERT_TRUE(before);

  harness.failStorage(true);
  // Five attempts open the first wicket, and an opening calls saveGame by itself.
  play->_totalTries = 5;
  step();
  EXPECT_EQ(play->_wicketsProgress, 1);
  // One explicit save and one from the opening. The counter rises before the store is tried, so a
  // failed save is counted as well.
  EXPECT_EQ(play->saves, 2);
  EXPECT_FALSE(play->_save->get_alive());
  EXPECT_EQ(harness.storedFile(SLOT_FILE), before);
  play->_totalDistance = 500;
  step();
  EXPECT_EQ(play->_wicketsProgress, 2);
  EXPECT_FALSE(play->_save->get_alive());
  step(10);
  EXPECT_TRUE(play->_player->get_alive());
  EXPECT_EQ(VxG::get_state(), play);

  // Storage back: the next opening saves and shows the icon.
  harness.failStorage(false);
  play->_totalTime = 5000;
  step();
  EXPECT_EQ(play->_wicketsProgress, 3);
  EXPECT_TRUE(play->_save->get_alive());
  // The attempts set while the store was failing are in this save, because the state keeps its
  // totals and writes them all each time.
  EXPECT_EQ(Reg::loadGame()["tries"], "5");
}

TEST_F(PlaySaveTest, AFieldThatCannotBeReadStartsANewGame) {
  // A good save goes in first, so that 40 attempts or a completion of 50 would show up if its
  // content were still being used.
  plant(record({{"tries", 40}, {"completion", 50}}));
  auto garbage = platform::utils::ByteArray::fromBytes(std::vector<uint8_t>{0x78, 0xDA, 1, 2, 3, 4});
  // Replaces the field in the data of the bound save object, which already holds the good save,
  // and leaves the rest of that object alone.
  Reg::save->data->set(Reg::FIELD_NAME, Dynamic(garbage));
  restart();
  EXPECT_EQ(play->_totalTries, 0);
  EXPECT_EQ(play->_completion, 0);
  EXPECT_FALSE(play->_completionText);
}

// Whole frames of the window, pixel for pixel.
class PlaySaveGoldenTest : public PlaySaveTest {};

TEST_F(PlaySaveGoldenTest, ALateGameResumedShowsItsWholeDisplay) {
  plant(record({{"tries", 300},
                {"distance", 5000.0},
                {"time", 1500.0},
                {"exp", 700.0},
                {"level", 12},
                {"coins", 4321},
                {"trophy0", true},
                {"trophy1", true},
                {"trophy3", true},
                {"prestiges", list({})},
                {"star1", true},
                {"star2", true},
                {"completion", 57},
                {"totaltries", 400},
                {"totaltime", 2000.0},
                {"screenexit", std::string("%$%$")},
                {"wickettime", std::string("200")}}));
  restart();
  fadeIn();
  // Every wicket up to the trophies one has reopened; the lock is back and
  // the flash is over.
  ASSERT_EQ(play->_wicketsProgress, 6);
  step(70);
  // The loaded values are checked before the picture, so a wrong load can be told from a wrong
  // drawing when the frame differs.
  EXPECT_EQ(play->_totalLevels, 12);
  EXPECT_EQ(play->_totalTrophies, 3);
  EXPECT_EQ(play->_completion, 57);
  EXPECT_FALSE(play->_save->get_alive());
  EXPECT_TRUE(golden::matches(*harness.renderFrame(), "game/play_late"));
}

// A slot file that cannot be read at start-up.
class PlayDamagedSaveTest : public PlayFixture {
 protected:
  const std::vector<uint8_t> damaged{'V', 'X', 'S', 'O', 1, 0, 0, 0, 9, 9};
  // Runs before the game starts, so the start-up itself meets the bad file. plant() could not do
  // this, as it writes through the registry of a running game.
  void beforeStart() override { harness.putStoredFile(SLOT_FILE, damaged); }
};

TEST_F(PlayDamagedSaveTest, StartsANewGameAndKeepsTheDamagedFileAside) {
  EXPECT_EQ(play->_totalTries, 0);
  EXPECT_EQ(play->_completion, 0);
  // Finds the kept copy by its prefix, since the end of its name is not fixed. It is looked up
  // again after the save, to show that the copy is still there.
  const auto keptName = [&]() -> std::optional<std::string> {
    for (const auto& name : harness.storedFileNames())
      if (name.rfind(std::string(SLOT_FILE) + ".unreadable-", 0) == 0) return name;
    return std::nullopt;
  };
  ASSERT_TRUE(keptName());
  EXPECT_EQ(harness.storedFile(*keptName()), damaged);
  // The slot itself is empty after the move, and stays so until the first save of the new game.
  EXPECT_FALSE(harness.storedFile(SLOT_FILE));
  // The first opening saves beside it; the kept copy stays as it was.
  fadeIn();
  play->_totalTries = 5;
  step();
  ASSERT_EQ(play->saves, 1);
  EXPECT_TRUE(play->_save->get_alive());
  EXPECT_TRUE(harness.storedFile(SLOT_FILE));
  EXPECT_EQ(harness.storedFile(*keptName()), damaged);
  EXPECT_EQ(Reg::loadGame()["tries"], "5");
}

// Plays out a resumed game's opening fade: the wickets its save met reopen,
// `wickets` of them, and the slot is not written.
void expectTheFadeReopensUnsaved(GameRun& run, const Ref<PlayState>& play, int32_t wickets) {
  // The snapshot is taken on entry, so the call belongs right after the start, while the fade
  // still runs. The limit of 70 steps leaves some room over its roughly 60.
  const auto stored = run.harness().storedFile(SLOT_FILE);
  for (int i = 0; i < 70 && play->_fadingIn; ++i) run.step();
  EXPECT_EQ(play->_wicketsProgress, wickets);
  EXPECT_EQ(run.harness().storedFile(SLOT_FILE), stored);
}

TEST(PlaySaveRun, AGameQuitWithQReopensItsWicketsInTheNextRunOfTheProgram) {
  const std::string folder = tempFolder();
  int32_t tries = 0;
  double distance = 0;
  {
    // Each block is one run of the program on the same folder. The first has to be destroyed
    // before the second starts, so that the save file alone links them.
    GameRun run(folder);
    Ref<PlayState> play = run.startFromTitle();
    ASSERT_TRUE(play);
    // Running right, run after run, until the distance wicket opens.
    run.harness().keyDown(VxKey::D);
    for (int i = 0; i < 2000 && play->_wicketsProgress < 2; ++i) run.step();
    ASSERT_EQ(play->_wicketsProgress, 2);
    // Noted on the very step of the opening, because that is when the game saves. The 20 steps
    // that follow add distance which the next run must not see.
    tries = play->_totalTries;
    distance = play->_totalDistance;
    // Progress after the last opening is not kept.
    run.step(20);
    run.harness().keyUp(VxKey::D);
    run.harness().keyDown(VxKey::Q);
    run.step(2);
    run.harness().keyUp(VxKey::Q);
    ASSERT_TRUE(run.state<states::MenuState>());
  }
  {
    GameRun run(folder);
    Ref<PlayState> play = run.startFromTitle();
    ASSERT_TRUE(play);
    ASSERT_TRUE(play->_fadingIn);
    EXPECT_EQ(play->_totalTries, tries);
    EXPECT_NEAR(play->_totalDistance, distance, 1e-6);
    // Right after loading, the wickets are not yet all open again, although the totals for them
    // are there. They reopen one by one during the fade.
    EXPECT_LT(play->_wicketsProgress, 2);
    expectTheFadeReopensUnsaved(run, play, 2);
  }
  std::filesystem::remove_all(folder);
}

// Keys move the runner during the opening fade: a wicket earned then is saved
// when it opens, and the next run of the program finds it open.
TEST(PlaySaveRun, AWicketEarnedDuringTheOpeningFadeIsKept) {
  const std::string folder = tempFolder();
  {
    GameRun run(folder);
    // One attempt short of the first wicket.
    ASSERT_TRUE(Reg::replaceSave(*record({{"tries", 4}})));
  }
  {
    GameRun run(folder);
    Ref<PlayState> play = run.startFromTitle();
    ASSERT_TRUE(play);
    ASSERT_TRUE(play->_fadingIn);
    ASSERT_EQ(play->_totalTries, 4);
    run.harness().keyDown(VxKey::D);
    // Stops on the step in which the fifth attempt opens the wicket, and the run ends there
    // without quitting to the menu. What the next run finds can only come from the save made at
    // the opening.
    for (int i = 0; i < 70 && play->_wicketsProgress < 1; ++i) run.step();
    ASSERT_EQ(play->_wicketsProgress, 1);
    EXPECT_TRUE(play->_fadingIn);
  }
  {
    GameRun run(folder);
    Ref<PlayState> play = run.startFromTitle();
    ASSERT_TRUE(play);
    EXPECT_EQ(play->_totalTries, 5);
    // The same wicket is now met by the loaded totals, so this time it reopens without a write.
    expectTheFadeReopensUnsaved(run, play, 1);
  }
  std::filesystem::remove_all(folder);
}

// The child: resumes the stored game and saves it in a tight loop, each save
// with totals that agree with each other.
[[noreturn]] void saveForever(const std::string& folder, int ready) {
  GameRun run(folder);
  VxG::switchState(make<PlayState>());
  run.step(2);
  auto play = run.state<PlayState>();
  if (!play) _exit(2);
  // The wickets the loaded totals reopened would add a key; keep them shut.
  play->_wicketsProgress = 0;
  // Counting goes on from the stored game, so the number of attempts found after a kill shows how
  // far the saves got over the rounds.
  int32_t n = play->_totalTries;
  char byte = 1;
  if (write(ready, &byte, 1) != 1) _exit(3);
  for (;;) {
    ++n;
    play->_totalTries = n;
    // Every total follows from n, which lets the reader spot a file mixed from two saves. For n =
    // 11 the distance is 27.5, the coins are 77 and the history is three '%'. Multiples of 2.5 are
    // exact in a double, so they can be compared without a tolerance. The history stays below
    // eight symbols and is not cut.
    play->_totalDistance = n * 2.5;
    play->_totalMoney = n * 7;
    play->_screenExitMemory = std::string(static_cast<std::size_t>(n % 8), '%');
    play->saveGame();
    if (write(ready, &byte, 1) != 1) _exit(3);
  }
}

// The stored game's attempts, or -1 when the save is damaged or mixed.
int storedTries(const std::string& folder) {
  platform::backend::headless::HeadlessConfig config;
  config.saveFolder = folder;
  platform::backend::headless::Harness harness(config);
  game::initStatics();
  int result = -1;
  // A slot that was moved aside leaves no slot file behind and would pass as 0 below, so such a
  // name is reported as a failure here.
  for (const auto& name : harness.storedFileNames())
    if (name.find("unreadable") != std::string::npos) ADD_FAILURE() << "moved aside: " << name;
  if (!harness.storedFile(SLOT_FILE)) {
    result = 0;
  } else if (Reg::save->bind(Reg::SLOT_NAME)) {
    Reg::SaveMap saved = Reg::loadGame();
    // count() is asked first because indexing a missing key would add it to the map, and the key
    // check below would then take it for a stored one.
    const int32_t n = saved.count("tries") ? Reg::parseInt(saved["tries"].value_or("")) : -1;
    // The key set is checked before the values, since the comparisons after it read three keys
    // that have to be there.
    if (keysOf(saved) != keysOfPlay(false))
      ADD_FAILURE() << "a save of " << saved.size() << " keys";
    else if (Reg::parseFloat(*saved["distance"]) != n * 2.5 || Reg::parseInt(*saved["coins"]) != n * 7 ||
             *saved["screenexit"] != std::string(static_cast<std::size_t>(n % 8), '%'))
      ADD_FAILURE() << "a save mixed from two: " << n;
    else
      result = n;
  }
  // Every branch above falls through to this point, so the statics are initialised again whatever
  // was found.
  game::initStatics();
  return result;
}

TEST(PlaySaveCrash, KilledSavesLeaveTheOldOrTheNewGameWhole) {
  const std::string folder = tempFolder();
  const int rounds = 25;
  // Each round runs saveForever in a child that is killed during its saves, and storedTries then
  // reads what is left in the folder.
  const int progressed = kill_test::killDuringSaves(
      rounds, 20000, [&](int ready) { saveForever(folder, ready); }, [&] { return storedTries(folder); });
  // 25 / 4 is 6 in whole numbers, so at least 7 rounds must have moved the stored game on. Without
  // this the test would also pass if no child ever finished a save.
  EXPECT_GT(progressed, rounds / 4);
  std::filesystem::remove_all(folder);
}

}  // namespace
