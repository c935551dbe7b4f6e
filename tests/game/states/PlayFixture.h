#pragma once
// The play state headless, switched to from the program's own start, with
// what its tests watch: the saves, the zenith requests, the completion
// raises and the trophy awards that the rules ask for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/StartedGame.h"
#include "game/objects/Player.h"
#include "game/states/PlayState.h"
#include "runtime/Object.h"
#include "vorn/VxG.h"
#include "vorn/math/VxPoint.h"
#include "vorn/text/VxText.h"

class CountingPlayState : public states::PlayState {
 public:
  int saves = 0;
  std::vector<std::string> prestigeRequests;
  std::vector<std::string> completions;
  // Index and silence of every trophy award.
  std::vector<std::pair<int32_t, bool>> trophyAwards;
  void saveGame() override {
    ++saves;
    PlayState::saveGame();
  }
  void activatePrestige(const std::string& name, bool loading = false) override {
    prestigeRequests.push_back(name);
    PlayState::activatePrestige(name, loading);
  }
  void increaseCompletion(const std::string& kind) override {
    completions.push_back(kind);
    PlayState::increaseCompletion(kind);
  }
  void awardTrophy(int32_t index, bool silent = false) override {
    trophyAwards.emplace_back(index, silent);
    PlayState::awardTrophy(index, silent);
  }
};

class PlayFixture : public StartedGame {
 protected:
  runtime::Ref<CountingPlayState> play;

  void SetUp() override {
    StartedGame::SetUp();
    step();
    restart();
  }
  // A new play state in place of the current one.
  void restart() {
    vorn::VxG::switchState(runtime::make<CountingPlayState>());
    step();
    play = std::dynamic_pointer_cast<CountingPlayState>(vorn::VxG::get_state());
    ASSERT_TRUE(play);
  }
  void TearDown() override {
    play = nullptr;
    StartedGame::TearDown();
  }

  // Runs out the 2-second opening fade.
  void fadeIn() {
    for (int i = 0; i < 70 && play->_fadingIn; ++i) step();
    ASSERT_FALSE(play->_fadingIn);
  }
  void press(int key) {
    harness.keyDown(key);
    step();
    harness.keyUp(key);
  }
  void standAt(double x) {
    play->_player->set_x(x);
    play->_player->velocity->set(0, 0);
  }
  std::string text(const runtime::Ref<vorn::text::VxText>& t) { return t->get_text(); }
};
