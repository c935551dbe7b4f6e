#pragma once
// Base fixture for the game's sprites in whole frames of the game loop: the
// game's statics and named sounds, a 640 x 480 headless window and a 160 x
// 120 game at zoom 4 whose state holds the two-button input first and then
// whatever the test builds into it. The state can stop updating after a
// number of steps, so that the frames drawn later show a known step.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "game/control/TmInput.h"
#include "game/control/TmSound.h"
#include "platform/Lib.h"
#include "runtime/Reflect.h"
#include "support/GameTest.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/VxState.h"

class GameScene : public vorn::VxState {
  VORN_CLASS()
 public:
  // Set by the fixture before the game starts.
  static inline std::function<void(GameScene&)> build;
  static inline std::function<void(GameScene&)> afterUpdate;
  static inline int32_t stepLimit = -1;  // below 0: no limit

  int32_t steps = 0;

  void create() override {
    VxState::create();
    add(runtime::make<control::TmInput>());
    if (build) build(*this);
  }

  void update() override {
    if (stepLimit >= 0 && steps >= stepLimit) return;
    ++steps;
    VxState::update();
    if (afterUpdate) afterUpdate(*this);
  }
};

inline const runtime::ClassInfo& GameScene::staticClass() {
  static const runtime::ClassInfo info("test.GameScene", &vorn::VxState::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<GameScene>(c).creatable(); });
  return info;
}

class GameSceneTest : public GameTest {
 protected:
  runtime::Ref<GameScene> scene;

  void SetUp() override {
    GameTest::SetUp();
    control::TmSound::init();
    platform::Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
  }
  void TearDown() override {
    GameScene::build = nullptr;
    GameScene::afterUpdate = nullptr;
    GameScene::stepLimit = -1;
    scene = nullptr;
    GameTest::TearDown();
  }

  // Starts the game on the scene; no step has run yet.
  void start(std::function<void(GameScene&)> buildScene, std::function<void(GameScene&)> eachStep = nullptr,
             int32_t limit = -1) {
    GameScene::build = std::move(buildScene);
    GameScene::afterUpdate = std::move(eachStep);
    GameScene::stepLimit = limit;
    platform::Lib::current()->addChild(
        runtime::make<vorn::VxGame>(160, 120, &GameScene::staticClass(), 4.0, 30, 30, true));
    scene = std::dynamic_pointer_cast<GameScene>(vorn::VxG::get_state());
    ASSERT_TRUE(scene);
  }

  // Runs frames until exactly one more step of the scene has run.
  void step() {
    int32_t before = scene->steps;
    for (int i = 0; i < 3 && scene->steps == before; ++i) harness.frames(1);
    ASSERT_EQ(scene->steps, before + 1);
  }
  void step(int32_t n) {
    for (int32_t i = 0; i < n; ++i) step();
  }
  // Runs frames until the scene has stopped at its limit, then draws once more.
  void runToLimit() {
    for (int i = 0; i < 300 && scene->steps < GameScene::stepLimit; ++i) harness.frames(1);
    ASSERT_EQ(scene->steps, GameScene::stepLimit);
    harness.frames(2);
  }
};
