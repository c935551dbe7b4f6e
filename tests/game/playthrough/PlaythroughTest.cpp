// Whole games played from the title by the scripted player, headless on the
// virtual clock from a fixed seed, each through the end and the results back
// to the title. A game keeps its timeline (the step of each gate, trophy and
// zenith, the broken pane, the walk out and the results), prints it, and
// checks its order against the game's rules: gates one after another in the
// table's order, trophies only once they can be earned, zeniths only after
// the fourth trophy's gate, each zenith gate with or after its zenith, the
// end only after the exit code.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/Reg.h"
#include "game/control/TmSound.h"
#include "game/objects/Glass.h"
#include "game/objects/Player.h"
#include "game/objects/SaveIcon.h"
#include "game/playthrough/ScriptedPlayer.h"
#include "game/states/GameOverState.h"
#include "game/states/MenuState.h"
#include "game/states/PlayState.h"
#include "game/states/ScreenFixture.h"
#include "runtime/Dynamic.h"
#include "support/GameTest.h"
#include "support/Sanitized.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/input/keyboard/VxKey.h"
#include "vorn/math/VxRandom.h"
#include "vorn/text/VxText.h"

namespace {

using control::TmSound;
using playthrough::Keys;
using playthrough::ScriptedPlayer;
using runtime::Ref;
using states::GameOverState;
using states::MenuState;
using states::PlayState;
using vorn::input::keyboard::VxKey;

struct Event {
  int step;
  std::string kind;  // "gate", "trophy", "zenith", "pane", "fade", "results"
  int index;         // gate or trophy number, zenith order
  std::string name;  // the zenith's name
  bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Event& e) {
  return out << e.step << " " << e.kind << " " << e.index << " " << e.name;
}

// The program started headless as a new process starts it (fresh platform,
// fresh statics), and what the scripted player saw of the games it played.
// Several programs may run one after another in a test, never two at once.
class Program : public ScreenFixture {
 public:
  static constexpr int32_t SEED = 20261216;
  // Well over an hour of play at 30 steps a second.
  static constexpr int LIMIT = 200000;

  Program() { SetUp(); }
  ~Program() override { TearDown(); }
  void TestBody() override {}

  using ScreenFixture::current;
  using ScreenFixture::press;
  using ScreenFixture::release;
  using ScreenFixture::stepUntil;
  using StartedGame::step;
  using GameTest::harness;
  // Steps since the program started.
  int now() const { return steps; }

  ScriptedPlayer player;
  std::vector<Event> timeline;
  // Why the last play stopped.
  std::string stop;

  // The seed, set once the program has started.
  void seed() {
    vorn::math::VxRandom::set_globalSeed(SEED);
    step();
  }

  // The save the results screen leaves after a first game: the next game
  // starts at completion 1, so what it earns counts.
  void plantFinishedGame() {
    Reg::clearSave();
    auto totals = runtime::make<runtime::Record>();
    totals->set("completion", runtime::Dynamic(1));
    totals->set("100percent", runtime::Dynamic(false));
    ASSERT_TRUE(Reg::saveGame(*totals));
  }

  // From the title, once it takes input, a tap of right into a new play state.
  Ref<PlayState> enterPlay() {
    auto title = current<MenuState>();
    if (!title) return nullptr;
    if (stepUntil([&] { return title->_ready && title->_wordTarro->get_y() >= 2; }, 300) < 0) return nullptr;
    hold({false, true});
    step();
    hold({});
    if (stepUntil([] { return current<PlayState>() != nullptr; }, 90) < 0) return nullptr;
    return current<PlayState>();
  }

  // The scripted player plays on until the state hands over or `done` holds
  // (asked each step before the player decides).
  void play(const Ref<PlayState>& s, const std::function<bool(PlayState&)>& done = {}) {
    timeline.clear();
    seen = Seen();
    stop = "step limit";
    const int start = steps;
    while (steps - start < LIMIT) {
      if (current<PlayState>() != s) {
        stop = current<GameOverState>() ? "the results screen" : "another state";
        break;
      }
      note(*s);
      if (done && done(*s)) {
        stop = "done";
        break;
      }
      hold(player.decide(*s));
      step();
    }
    hold({});
    if (stop == "the results screen") timeline.push_back({steps, "results", 0, ""});
    // A state that has ended has let go of its objects.
    const bool runner = s->_player != nullptr;
    char where[200];
    std::snprintf(where, sizeof where, "%s at step %d, gate %d open, aim '%s', x %.1f, alive %d", stop.c_str(), steps,
                  s->_wicketsProgress, player.aim.c_str(), runner ? s->_player->get_x() : 0.0,
                  runner && s->_player->get_alive());
    print(where);
  }

  void hold(Keys k) {
    if (k.left != held.left) k.left ? press(LEFT) : release(LEFT);
    if (k.right != held.right) k.right ? press(RIGHT) : release(RIGHT);
    held = k;
  }

  // The timeline against the rules, for a game that reached the results.
  // Events up to step `restored` (the fade in of a resumed game) came back
  // from the save rather than from play.
  void checkOrder(int restored = 0) const {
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
    ASSERT_EQ(lastGate, 14);

    const Event* gate5 = find("gate", 5);
    const Event* gate6 = find("gate", 6);
    const Event* gate14 = find("gate", 14);
    ASSERT_TRUE(gate5 && gate6 && gate14);
    int32_t trophies = 0, zeniths = 0;
    for (const auto& e : timeline) {
      const bool played = e.step > restored;
      if (e.kind == "trophy") {
        ++trophies;
        if (played) {
          EXPECT_GT(e.step, gate5->step) << "trophy " << e.index << " before trophies could be earned";
        }
      }
      if (e.kind == "zenith") {
        ++zeniths;
        if (played) {
          EXPECT_GT(e.step, gate6->step) << "zenith " << e.name << " before its gate";
        }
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
      if (e.kind == "zenith" && e.name == "Trophies" && e.step > restored) {
        EXPECT_GT(e.step, all->step);
      }
    }

    // The end: after the exit code, the pane broken, the walk out, the fade.
    const Event* broken = find("pane", 0);
    const Event* fade = find("fade", 0);
    const Event* results = find("results", 0);
    ASSERT_TRUE(broken && fade && results);
    EXPECT_GT(broken->step, gate14->step);
    EXPECT_GT(fade->step, broken->step);
    // Ten seconds of fade, and the hand-over in the steps after it.
    EXPECT_GE(results->step - fade->step, 300);
    EXPECT_LE(results->step - fade->step, 306);
  }

  // The results of a game with `tries` attempts, then a hold of right back to
  // the title, which shows the completion recorded and no credits.
  void leaveResults(int32_t recorded, int32_t tries) {
    auto results = current<GameOverState>();
    ASSERT_TRUE(results);
    step();
    EXPECT_EQ(Reg::getLastCompletion(), recorded);
    EXPECT_GE(Reg::getTotalTries(), tries);
    ASSERT_GT(stepUntil([&] { return results->_exitText->get_alive(); }, 300), 0);
    hold({false, true});
    ASSERT_GT(stepUntil([] { return current<MenuState>() != nullptr; }, 200), 0);
    hold({});
    results = nullptr;
    step();
    auto title = current<MenuState>();
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->_devGroup);
    EXPECT_EQ(title->_completion, recorded);
  }

  // One game from the title to the results and back to the title.
  void playGame(int32_t recorded) {
    auto s = enterPlay();
    ASSERT_TRUE(s);
    play(s);
    ASSERT_EQ(stop, "the results screen");
    ASSERT_NO_FATAL_FAILURE(checkOrder());
    const int32_t tries = s->_totalActualTries;
    s = nullptr;
    leaveResults(recorded, tries);
  }

  const Event* find(const std::string& kind, int index) const {
    for (const auto& e : timeline)
      if (e.kind == kind && e.index == index) return &e;
    return nullptr;
  }

 private:
  Keys held;

  // What had shown on screen by the step before.
  struct Seen {
    int32_t gates = 0;
    int32_t zeniths = 0;
    std::vector<bool> trophies = std::vector<bool>(8, false);
    bool broken = false;
    bool fading = false;
  } seen;

  void note(PlayState& s) {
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

  void print(const std::string& where) const {
    std::printf("play-through timeline (seed %d), steps of 1/30 s:\n", SEED);
    for (const auto& e : timeline)
      std::printf("  %7d  %-7s %2d %s\n", e.step, e.kind.c_str(), e.index, e.name.c_str());
    std::printf("  stopped: %s\n", where.c_str());
  }
};

// A first game records 1 whatever it earns; the next starts at 1 and earns
// 5 a trophy and 8 a zenith. A second program on the same seed, started as a
// new process would start, plays the first game step for step the same
// (with the sanitizers, the second game is left out and the second program
// plays up to the first zenith's gate).
TEST(PlaythroughTest, TwoGamesFromANewSaveToTheResultsAndBackAndTheSameSeedPlaysTheSame) {
  std::vector<Event> first;
  {
    Program run;
    ASSERT_TRUE(Reg::loadGame().empty());
    run.seed();
    ASSERT_NO_FATAL_FAILURE(run.playGame(1));
    first = run.timeline;
    if (!SANITIZED) {
      ASSERT_NO_FATAL_FAILURE(run.playGame(1 + 8 * 5 + 7 * 8));
    }
  }
  Program again;
  ASSERT_TRUE(Reg::loadGame().empty());
  again.seed();
  if (SANITIZED) {
    auto s = again.enterPlay();
    ASSERT_TRUE(s);
    again.play(s, [](PlayState& p) { return p._wicketsProgress > 7; });
    ASSERT_EQ(again.stop, "done");
    ASSERT_TRUE(again.find("zenith", 1));
    ASSERT_LE(again.timeline.size(), first.size());
  } else {
    ASSERT_NO_FATAL_FAILURE(again.playGame(1));
    ASSERT_EQ(again.timeline.size(), first.size());
  }
  for (std::size_t i = 0; i < again.timeline.size(); ++i)
    EXPECT_EQ(again.timeline[i], first[i]) << "entry " << i;
}

// The three star codes typed as the first releases of a game that counts
// completion: each star lights, time runs five times faster, an explosion
// counts three attempts and distance counts 1.83 times towards the total;
// with every trophy and zenith the game records 100.
TEST(PlaythroughTest, TheStarCodesLightTheStarsAndTheGameRecordsAHundred) {
  Program run;
  run.plantFinishedGame();
  run.seed();
  auto play = run.enterPlay();
  ASSERT_TRUE(play);
  run.player.codes = {PlayState::STAR_UNLOCK_CODE_ONE, PlayState::STAR_UNLOCK_CODE_TWO,
                      PlayState::STAR_UNLOCK_CODE_THR};

  struct Totals {
    int32_t tries = 0;
    double distance = 0, thisDist = 0, time = 0, actualTime = 0;
    int32_t zeniths = 0;
  } before;
  int lit = -1;
  // The steps in which each effect showed, and in which it was wrong.
  int triesSteps = 0, distanceSteps = 0, timeSteps = 0;
  std::vector<std::string> wrong;
  const double starTime = PlayState::TIME_MULTIPLIER_DEFAULT * PlayState::STAR_TIME_MULTIPLIER;
  run.play(play, [&](PlayState& s) {
    const Totals now{s._totalTries, s._totalDistance, s._thisDist, s._totalTime, s._totalActualTime,
                     s._totalPrestiges};
    const bool stars =
        s._starSpriteOne->get_alive() && s._starSpriteTwo->get_alive() && s._starSpriteThr->get_alive();
    if (stars && lit < 0) {
      lit = run.now();
      EXPECT_EQ(s._completion, 1 + 3 * PlayState::COMPLETION_VALUE_STAR);
      EXPECT_DOUBLE_EQ(s._timeMultiplier, starTime);
      EXPECT_TRUE(Reg::oneHundredPercent);
    } else if (stars) {
      char what[160];
      if (now.tries != before.tries) {
        ++triesSteps;
        if (now.tries - before.tries != PlayState::STAR_TRIES_MULTIPLIER) {
          std::snprintf(what, sizeof what, "step %d: %d attempts for one explosion", run.now(), now.tries - before.tries);
          wrong.push_back(what);
        }
      }
      if (now.thisDist > before.thisDist) {
        ++distanceSteps;
        const double own = now.thisDist - before.thisDist, total = now.distance - before.distance;
        if (std::fabs(total - PlayState::STAR_DISTANCE_MULTIPLIER * own) > 1e-6) {
          std::snprintf(what, sizeof what, "step %d: distance %.6f of a run step %.6f", run.now(), total, own);
          wrong.push_back(what);
        }
      }
      // Until the fifth zenith makes it faster still.
      if (before.zeniths < 5) {
        ++timeSteps;
        const double game = now.time - before.time, real = now.actualTime - before.actualTime;
        if (std::fabs(game - starTime * real) > 1e-6) {
          std::snprintf(what, sizeof what, "step %d: game time %.6f in %.6f s", run.now(), game, real);
          wrong.push_back(what);
        }
      }
    }
    before = now;
    return false;
  });
  ASSERT_EQ(run.stop, "the results screen");
  ASSERT_GT(lit, 0) << "the stars never lit";
  const Event* gate0 = run.find("gate", 0);
  ASSERT_TRUE(gate0);
  EXPECT_LT(lit, gate0->step) << "the codes are the first releases";
  EXPECT_GT(triesSteps, 0);
  EXPECT_GT(distanceSteps, 0);
  EXPECT_GT(timeSteps, 0);
  if (!wrong.empty()) ADD_FAILURE() << wrong.size() << " steps without the stars' effect, the first: " << wrong.front();
  ASSERT_NO_FATAL_FAILURE(run.checkOrder());
  EXPECT_EQ(play->_completion, 100);
  const int32_t tries = play->_totalActualTries;
  play = nullptr;
  run.leaveResults(100, tries);
  EXPECT_TRUE(Reg::oneHundredPercent);
}

// A game quit with Q a second after a zenith gate: the title comes back
// without the runner's footsteps, and the next game on the same save reopens
// every gate during its fade in without a sound, a shake or a save, keeps the
// completion the save holds, and goes on from there to the end.
TEST(PlaythroughTest, AGameQuitWithQReopensItsGatesSilentlyAndGoesOnToTheEnd) {
  constexpr int32_t QUIT_AFTER = 9;  // the attempts' zenith gate
  Program run;
  run.plantFinishedGame();
  run.seed();
  auto play = run.enterPlay();
  ASSERT_TRUE(play);
  int after = 0;
  run.play(play, [&](PlayState& s) { return s._wicketsProgress > QUIT_AFTER && ++after > 30; });
  ASSERT_EQ(run.stop, "done");
  const std::vector<Event> beforeQuit = run.timeline;
  const Reg::SaveMap saved = Reg::loadGame();
  ASSERT_TRUE(saved.count("completion") && saved.at("completion") && saved.count("prestiges") &&
              saved.at("prestiges"));
  // The save written as the gate opened: every trophy and the zeniths so far.
  const int32_t completion = Reg::parseInt(*saved.at("completion"));
  const auto zeniths = static_cast<int32_t>(Reg::parseArray(*saved.at("prestiges")).size());
  EXPECT_EQ(zeniths, QUIT_AFTER - 6);
  EXPECT_EQ(completion, 1 + 8 * PlayState::COMPLETION_VALUE_TROPHY + zeniths * PlayState::COMPLETION_VALUE_PRESTIGE);

  run.press(VxKey::Q);
  run.step();
  run.release(VxKey::Q);
  run.step();
  ASSERT_TRUE(run.current<MenuState>());
  play = nullptr;
  EXPECT_FALSE(TmSound::playing("Walk"));
  EXPECT_FALSE(TmSound::playing("Ambience"));

  const auto stored = run.harness.storedFile(SLOT_FILE);
  ASSERT_TRUE(stored);
  play = run.enterPlay();
  ASSERT_TRUE(play);
  ASSERT_TRUE(play->_fadingIn);
  const char* const sounds[] = {"Boom_Lock", "Medal", "Trophy", "Prestige", "Coin"};
  std::vector<std::string> heard;
  int shakes = 0, fadeInSteps = 0, restored = 0;
  run.play(play, [&](PlayState& s) {
    if (s._fadingIn) {
      ++fadeInSteps;
      for (const char* name : sounds)
        if (TmSound::playing(name)) heard.push_back(std::string(name) + " at step " + std::to_string(run.now()));
      shakes += vorn::VxG::camera->get_fxShakeDuration() > 0;
      EXPECT_FALSE(s._save->get_alive());
      EXPECT_EQ(run.harness.storedFile(SLOT_FILE), stored);
    } else if (restored == 0) {
      restored = run.now();
      // Everything the save held, back before the first step of play.
      EXPECT_EQ(s._wicketsProgress, QUIT_AFTER + 1);
      EXPECT_EQ(s._totalTrophies, 8);
      EXPECT_EQ(s._totalPrestiges, zeniths);
      EXPECT_EQ(s._completion, completion);
      EXPECT_EQ(run.harness.storedFile(SLOT_FILE), stored);
    }
    return false;
  });
  ASSERT_EQ(run.stop, "the results screen");
  EXPECT_GT(fadeInSteps, 50);
  EXPECT_TRUE(heard.empty()) << heard.front();
  EXPECT_EQ(shakes, 0);
  ASSERT_GT(restored, 0);
  for (const auto& e : run.timeline)
    if (e.kind == "gate") {
      if (e.index <= QUIT_AFTER) {
        EXPECT_LT(e.step, restored) << "gate " << e.index << " reopened after the fade in";
      } else {
        EXPECT_GT(e.step, restored) << "gate " << e.index << " was not open before the quit";
      }
    }
  ASSERT_NO_FATAL_FAILURE(run.checkOrder(restored));
  // The gates and zeniths of the game before the quit come back, in order.
  for (const auto& e : beforeQuit)
    if (e.kind == "zenith") {
      const Event* z = run.find("zenith", e.index);
      ASSERT_TRUE(z);
      EXPECT_EQ(z->name, e.name);
    }
  const int32_t tries = play->_totalActualTries;
  play = nullptr;
  run.leaveResults(1 + 8 * 5 + 7 * 8, tries);
}

}  // namespace
