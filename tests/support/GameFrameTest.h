#pragma once
// Base fixture for whole frames of the game loop: a running headless platform
// with a 640 x 480 window, fresh engine statics, and a 160 x 120 game at zoom
// 4 whose first state is the scene under test.

#include <cstdint>

#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "support/EngineTest.h"
#include "vorn/Statics.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"

class GameFrameTest : public EngineTest {
 protected:
  platform::backend::headless::Harness harness;

  explicit GameFrameTest(platform::backend::headless::HeadlessConfig config = {}) : harness(config) {}

  void SetUp() override {
    EngineTest::SetUp();
    platform::Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
  }
  void TearDown() override { vorn::initStatics(); }

  // Puts the game on the stage, runs that many frames and hands back its state.
  template <class Scene>
  runtime::Ref<Scene> startGame(int32_t frames) {
    auto game = runtime::make<vorn::VxGame>(160, 120, &Scene::staticClass(), 4.0, 30, 30, true);
    platform::Lib::current()->addChild(game);
    harness.frames(frames);
    return std::dynamic_pointer_cast<Scene>(vorn::VxG::get_state());
  }

  // The colour of world pixel (x, y): the middle of its 4 x 4 block.
  static uint32_t worldPixel(const platform::display::BitmapData& frame, int32_t x, int32_t y) {
    return frame.getPixel32(x * 4 + 2, y * 4 + 2);
  }
};
