// A whole frame of the game loop showing a seeded particle burst: 60 squares
// thrown out in a circle, falling, shrinking, fading and turning from yellow
// to red, stopped at a known step. A 160 x 120 game at zoom 4 in a 640 x 480
// window, compared with tests/golden/vorn/.

#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/Reflect.h"
#include "support/GameFrameTest.h"
#include "support/Golden.h"
#include "vorn/VxState.h"
#include "vorn/effects/particles/VxTypedEmitter.h"
#include "vorn/math/VxRandom.h"

using runtime::make;
using runtime::Ref;
using vorn::effects::particles::VxEmitter;
using vorn::effects::particles::VxParticle;

namespace {

constexpr int32_t kSteps = 12;
constexpr uint32_t kGround = 0xFF101820u;

// Updates only for the first kSteps steps, so the frames drawn after show the
// burst at a known step however the frames fell.
class BurstScene : public vorn::VxState {
  VORN_CLASS()
 public:
  int32_t steps = 0;
  Ref<VxEmitter> emitter;

  void create() override {
    set_bgColor(kGround);
    vorn::math::VxRandom::set_globalSeed(20261215);
    emitter = make<VxEmitter>(76, 56, 60);
    emitter->width = 8;
    emitter->height = 8;
    emitter->velocity->set(20, 20, 60, 60, 0, 0);
    emitter->acceleration->set(0, 60);
    emitter->lifespan->set(1, 1.5);
    emitter->scale->set(2, 2, 3, 3, 0.5, 0.5);
    emitter->alpha->set(1, 1, 0.2, 0.4);
    emitter->color->set(0xFFFFFF40u, 0xFFFFE080u, 0xFFFF2000u, 0xFFC00000u);
    emitter->makeParticles(2, 2, 0xFFFFFFFFu, 60);
    add(emitter);
    emitter->start(true);
  }

  void update() override {
    if (steps >= kSteps) return;
    ++steps;
    VxState::update();
  }
};

const runtime::ClassInfo& BurstScene::staticClass() {
  static const runtime::ClassInfo info("test.ParticleBurstScene", &vorn::VxState::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<BurstScene>(c).creatable(); });
  return info;
}

using VxEmitterGoldenTest = GameFrameTest;

TEST_F(VxEmitterGoldenTest, SeededBurstAtAKnownStep) {
  auto scene = startGame<BurstScene>(0);
  for (int i = 0; i < 60 && scene && scene->steps < kSteps; ++i) harness.frames(1);
  harness.frames(2);  // drawn after the last step
  ASSERT_TRUE(scene);
  ASSERT_EQ(scene->steps, kSteps);
  EXPECT_EQ(scene->emitter->countLiving(), 60);

  auto frame = harness.renderFrame();
  // The ground shows in a corner; the first particle's centre shows its tint
  // over the ground, neither the ground nor white.
  EXPECT_EQ(worldPixel(*frame, 0, 0), kGround);
  auto first = std::dynamic_pointer_cast<VxParticle>(scene->emitter->basicAt(0));
  const uint32_t centre = worldPixel(*frame, static_cast<int32_t>(first->get_x() + 1),
                                     static_cast<int32_t>(first->get_y() + 1));
  EXPECT_NE(centre, kGround);
  EXPECT_NE(centre, 0xFFFFFFFFu);
  EXPECT_TRUE(golden::matches(*frame, "vorn/particle_burst"));
}

}  // namespace
