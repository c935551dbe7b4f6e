// A new save played from the title by the scripted player, headless on the
// virtual clock from a fixed seed: two whole games, each from the title
// through the end and the results back to the title. The test keeps the
// timeline (the step of each gate, trophy and zenith, the broken pane and
// the walk out), prints it, and checks its order against the game's rules:
// gates one after another in the table's order, trophies only once they can
// be earned, zeniths only after the fourth trophy's gate, each zenith gate
// with or after its zenith, the end only after the exit code.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/objects/Glass.h"
#include "game/objects/Player.h"
#include "game/states/GameOverState.h"
#include "game/states/MenuState.h"
#include "game/states/PlayState.h"
#include "game/states/ScreenFixture.h"
#include "game/playthrough/ScriptedPlayer.h"
#include "vorn/math/VxRandom.h"
#include "vorn/text/VxText.h"

namespace {

using playthrough::Keys;
using playthrough::ScriptedPlayer;
using states::GameOverState;
using states::MenuState;
using states::PlayState;

struct Event {
  int step;
  std::string kind;  // "gate", "trophy", "zenith", "pane", "fade"
  int index;         // gate or trophy number, zenith order
  std::string name;  // the zenith's name
};

class PlaythroughTest : public ScreenFixture {
 protected:
  static constexpr int32_t SEED = 20261216;
  // Well over an hour of play at 30 steps a second.
  static constexpr int LIMIT = 200000;

  std::vector<Event> timeline;
  Keys held;

  void hold(Keys k) {
    if (k.left != held.left) k.left ? press(LEFT) : release(LEFT);
    if (k.right != held.right) k.right ? press(RIGHT) : release(RIGHT);
    held = k;
  }

  // What changed on screen since the step before.
  struct Seen {
    int32_t gates = 0;
    int32_t zeniths = 0;
    std::vector<bool> trophies = std::vector<bool>(8, false);
    bool broken = false;
    bool fading = false;
  };
  void note(PlayState& s, Seen& seen) {
    for (int32_t g = seen.gates; g < s._wicketsProgress; ++g) timeline.push_back({steps, "gate", g, ""});
    seen.gates = s._wicketsProgress;
    for (int32_t i = 0; i < 8; ++i) {
      const bool owned = !s.noTrophy(i) && s._canEarnTrophies;
      if (owned && !seen.trophies[static_cast<std::size_t>(i)]) timeline.push_back({steps, "trophy", i, ""});
      seen.trophies[static_cast<std::size_t>(i)] = owned;
    }
    for (int32_t z = seen.zeniths; z < s._totalPrestiges; ++z) {
      const std::string name =
          static_cast<std::size_t>(z) < s._prestigedNames.size() ? s._prestigedNames[static_cast<std::size_t>(z)] : "?";
      timeline.push_back({steps, "zenith", z + 1, name});
    }
    seen.zeniths = s._totalPrestiges;
    if (!seen.broken && s._endUnlocked && !s._glassTwo->get_alive()) {
      seen.broken = true;
      timeline.push_back({steps, "pane", 0, "broken"});
    }
    if (!seen.fading && s._fading) {
      seen.fading = true;
      timeline.push_back({steps, "fade", 0, "the walk out"});
    }
  }

  void print(const std::string& stop) const {
    std::printf("play-through timeline (seed %d), steps of 1/30 s:\n", SEED);
    for (const auto& e : timeline)
      std::printf("  %7d  %-6s %2d %s\n", e.step, e.kind.c_str(), e.index, e.name.c_str());
    std::printf("  stopped: %s\n", stop.c_str());
  }

  void playGame(int game, int32_t recorded);

  const Event* find(const std::string& kind, int index) const {
    for (const auto& e : timeline)
      if (e.kind == kind && e.index == index) return &e;
    return nullptr;
  }
};

// One game from the title to the results and back to the title: the
// timeline checked in order, and the completion the results record.
void PlaythroughTest::playGame(int game, int32_t recorded) {
  timeline.clear();
  auto title = current<MenuState>();
  ASSERT_TRUE(title);
  ASSERT_GT(stepUntil([&] { return title->_ready && title->_wordTarro->get_y() >= 2; }, 300), 0);
  hold({false, true});
  step();
  hold({});
  ASSERT_GT(stepUntil([] { return current<PlayState>() != nullptr; }, 90), 0);
  title = nullptr;
  auto play = current<PlayState>();

  ScriptedPlayer player;
  Seen seen;
  std::string stop = "step limit";
  int32_t completion = 0;
  const int start = steps;
  while (steps - start < LIMIT) {
    if (current<PlayState>() != play) {
      stop = current<GameOverState>() ? "the results screen" : "another state";
      break;
    }
    note(*play, seen);
    completion = play->_completion;
    hold(player.decide(*play));
    step();
  }
  hold({});
  // A state that has ended has let go of its objects.
  const bool runner = play->_player != nullptr;
  char where[200];
  std::snprintf(where, sizeof where, "game %d: %s at step %d, gate %d open, aim '%s', x %.1f, alive %d", game,
                stop.c_str(), steps, play->_wicketsProgress, player.aim.c_str(),
                runner ? play->_player->get_x() : 0.0, runner && play->_player->get_alive());
  print(where);

  // Gates open one at a time, in order, from the first.
  int32_t lastGate = -1;
  int lastStep = 0;
  for (const auto& e : timeline) {
    if (e.kind != "gate") continue;
    EXPECT_EQ(e.index, lastGate + 1);
    EXPECT_GT(e.step, lastStep) << "gate " << e.index << " opened in the same step as the one before";
    lastGate = e.index;
    lastStep = e.step;
  }
  // Every gate up to the exit code's, which unlocks the end.
  ASSERT_EQ(lastGate, 14) << where;

  const Event* gate5 = find("gate", 5);
  const Event* gate6 = find("gate", 6);
  const Event* gate14 = find("gate", 14);
  ASSERT_TRUE(gate5 && gate6 && gate14);
  int32_t trophies = 0, zeniths = 0;
  for (const auto& e : timeline) {
    if (e.kind == "trophy") {
      ++trophies;
      EXPECT_GT(e.step, gate5->step) << "trophy " << e.index << " before trophies could be earned";
    }
    if (e.kind == "zenith") {
      ++zeniths;
      EXPECT_GT(e.step, gate6->step) << "zenith " << e.name << " before its gate";
      // Its gate opens with it or after it.
      const Event* g = find("gate", 6 + e.index);
      ASSERT_TRUE(g) << e.name;
      EXPECT_GE(g->step, e.step) << e.name;
    }
  }
  EXPECT_EQ(trophies, 8);
  EXPECT_EQ(zeniths, 7);
  // The trophies' zenith comes only when the last trophy's toast has ended.
  const Event* all = find("trophy", 7);
  ASSERT_TRUE(all);
  for (const auto& e : timeline) {
    if (e.kind == "zenith" && e.name == "Trophies") {
      EXPECT_GT(e.step, all->step);
    }
  }

  // The end: after the exit code, the pane broken, the walk out, the fade.
  const Event* broken = find("pane", 0);
  const Event* fade = find("fade", 0);
  ASSERT_TRUE(broken && fade) << where;
  EXPECT_GT(broken->step, gate14->step);
  EXPECT_GT(fade->step, broken->step);
  ASSERT_EQ(stop, "the results screen") << where;
  // Ten seconds of fade, and the hand-over in the steps after it.
  EXPECT_GE(steps - fade->step, 300);
  EXPECT_LE(steps - fade->step, 306);
  const int32_t tries = play->_totalActualTries;
  play = nullptr;

  // The results, then a hold of right back to the title.
  auto results = current<GameOverState>();
  ASSERT_TRUE(results);
  step();
  EXPECT_EQ(Reg::getLastCompletion(), recorded) << "completion in play " << completion;
  EXPECT_GE(Reg::getTotalTries(), tries);
  ASSERT_GT(stepUntil([&] { return results->_exitText->get_alive(); }, 300), 0);
  hold({false, true});
  ASSERT_GT(stepUntil([] { return current<MenuState>() != nullptr; }, 200), 0);
  hold({});
  results = nullptr;
  step();
  title = current<MenuState>();
  ASSERT_TRUE(title);
  EXPECT_FALSE(title->_devGroup);
  EXPECT_EQ(title->_completion, recorded);
}

// A first game records 1 whatever it earns; the next starts at 1 and earns
// 5 a trophy and 8 a zenith.
TEST_F(PlaythroughTest, TwoGamesFromANewSaveToTheResultsAndBack) {
  ASSERT_TRUE(Reg::loadGame().empty());
  vorn::math::VxRandom::set_globalSeed(SEED);
  step();
  ASSERT_NO_FATAL_FAILURE(playGame(1, 1));
  ASSERT_NO_FATAL_FAILURE(playGame(2, 1 + 8 * 5 + 7 * 8));
}

}  // namespace
