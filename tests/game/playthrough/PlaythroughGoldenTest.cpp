// Whole frames of one seeded game played by the scripted player, headless,
// rendered only at the moments a player would stop to look: the first
// explosion, each gate once its flash has faded (the last one unlocks the
// end), a toast of each kind at its resting place, the broken pane, the end
// area behind it and the results screen.
// Each moment is found from the game's own state as the game goes on. Under
// the sanitizers, many times slower, the game stops once the first zenith's
// toast and gate are seen; the other builds compare every frame.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/objects/Glass.h"
#include "game/objects/Player.h"
#include "game/playthrough/ScriptedPlayer.h"
#include "game/states/GameOverState.h"
#include "game/states/MenuState.h"
#include "game/states/PlayState.h"
#include "game/states/ScreenFixture.h"
#include "support/Golden.h"
#include "support/Sanitized.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/math/VxRandom.h"
#include "vorn/text/VxText.h"

namespace {

using playthrough::Keys;
using playthrough::ScriptedPlayer;
using states::GameOverState;
using states::MenuState;
using states::PlayState;

class PlaythroughGoldenTest : public ScreenFixture {
 protected:
  static constexpr int32_t SEED = 20261216;
  static constexpr int LIMIT = 100000;
  static constexpr int32_t GATES = 15;

  Keys held;

  void hold(Keys k) {
    if (k.left != held.left) k.left ? press(LEFT) : release(LEFT);
    if (k.right != held.right) k.right ? press(RIGHT) : release(RIGHT);
    held = k;
  }

  // A frame to take once, the first step its condition holds.
  struct Moment {
    std::string name;
    std::function<bool(PlayState&)> due;
    // Left out under the sanitizers.
    bool late = false;
    int step = -1;
  };

  // The frame as the window shows it after this step.
  void shoot(Moment& m) {
    m.step = steps;
    EXPECT_TRUE(golden::matches(*harness.renderFrame(), "game/playthrough/" + m.name)) << "at step " << steps;
  }
};

TEST_F(PlaythroughGoldenTest, KeyMomentsOfASeededGame) {
  ASSERT_TRUE(Reg::loadGame().empty());
  vorn::math::VxRandom::set_globalSeed(SEED);
  step();
  auto title = current<MenuState>();
  ASSERT_TRUE(title);
  ASSERT_GT(stepUntil([&] { return title->_ready && title->_wordTarro->get_y() >= 2; }, 400), 0);
  hold({false, true});
  step();
  hold({});
  ASSERT_GT(stepUntil([] { return current<PlayState>() != nullptr; }, 90), 0);
  title = nullptr;
  auto play = current<PlayState>();

  // The step each gate opened; its frame waits for the lock's flash to fade,
  // so what the gate reveals shows under the lock's falling pieces.
  std::array<int, GATES> opened;
  opened.fill(-1);
  std::vector<Moment> moments;
  moments.push_back({"first_explosion", [](PlayState& s) { return s._totalActualTries >= 1; }});
  for (int32_t g = 0; g < GATES; ++g) {
    char name[16];
    std::snprintf(name, sizeof name, "gate_%02d", g);
    moments.push_back({name,
                       [&opened, g](PlayState&) {
                         return opened[static_cast<std::size_t>(g)] >= 0 &&
                                vorn::VxG::camera->get_fxFlashAlpha() <= 0;
                       },
                       g > 7});
  }
  // Each toast where it rests: the level-up dropped to y 48, the trophy
  // risen to y 103, the zenith slid in to x 31.
  moments.push_back({"toast_level_up", [](PlayState& s) {
                       return s._levelUpToast->get_alive() && s._levelUpToast->get_y() == 48;
                     }});
  moments.push_back({"toast_trophy", [](PlayState& s) {
                       return s._trophyAwardBG->get_alive() && s._trophyAwardBG->get_y() == 103;
                     }});
  moments.push_back({"toast_zenith", [](PlayState& s) {
                       return s._prestigeToast->get_alive() && s._prestigeToast->get_x() == 31;
                     }});
  moments.push_back(
      {"pane_broken", [](PlayState& s) { return s._endUnlocked && !s._glassTwo->get_alive(); }, true});
  // What the end unlocked, in view at last: the second runner's corridor
  // behind the pane, as the walk out starts the fade.
  moments.push_back({"end_area", [](PlayState& s) { return s._fading; }, true});
  auto early = [&] {
    for (const auto& m : moments)
      if (!m.late && m.step < 0) return true;
    return false;
  };

  ScriptedPlayer player;
  const int start = steps;
  while (current<PlayState>() == play && steps - start < LIMIT && (!SANITIZED || early())) {
    hold(player.decide(*play));
    step();
    if (current<PlayState>() != play) break;
    for (int32_t g = 0; g < play->_wicketsProgress && g < GATES; ++g)
      if (opened[static_cast<std::size_t>(g)] < 0) opened[static_cast<std::size_t>(g)] = steps;
    for (auto& m : moments)
      if (m.step < 0 && m.due(*play)) shoot(m);
  }
  hold({});
  play = nullptr;
  if (SANITIZED) {
    for (const auto& m : moments)
      if (!m.late) {
        EXPECT_GE(m.step, 0) << m.name << " never came";
      }
    return;
  }

  // The results once every line has landed and the way back is offered.
  auto results = current<GameOverState>();
  ASSERT_TRUE(results) << "no results screen after step " << steps;
  Moment last{"results", nullptr};
  ASSERT_GT(stepUntil([&] { return results->_exitText->get_alive(); }, 300), 0);
  shoot(last);
  moments.push_back(last);

  for (const auto& m : moments) {
    std::printf("  %7d  %s\n", m.step, m.name.c_str());
    EXPECT_GE(m.step, 0) << m.name << " never came";
  }
  // Each gate's frame came in the second after it opened.
  for (int32_t g = 0; g < GATES; ++g) {
    const auto& m = moments[static_cast<std::size_t>(g) + 1];
    EXPECT_GT(m.step, opened[static_cast<std::size_t>(g)]) << m.name;
    EXPECT_LE(m.step, opened[static_cast<std::size_t>(g)] + 31) << m.name;
  }
}

}  // namespace
