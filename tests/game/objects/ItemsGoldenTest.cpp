// A whole frame of the game loop with every kind of item sprite on the
// game's brick background: torches burning and burning blue, spinning coins
// gold and jade, the trophy and medal strips, both panes of glass, the save
// icon, and the experience bar in its frame beside the thin erase bar, at a
// known step; compared with tests/golden/game/.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/objects/BarSprite.h"
#include "game/objects/Coin.h"
#include "game/objects/Glass.h"
#include "game/objects/Medal.h"
#include "game/objects/SaveIcon.h"
#include "game/objects/SimpleBar.h"
#include "game/objects/TilesBG.h"
#include "game/objects/Torch.h"
#include "game/objects/Trophy.h"
#include "runtime/Reflect.h"
#include "support/GameSceneTest.h"
#include "support/Golden.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/math/VxRandom.h"

namespace {

using runtime::make;
using runtime::Ref;

constexpr int32_t kSteps = 20;

// The values the two bars watch, grown with the scene's steps: experience by
// 0.3 a step, the erase hold by a quarter second a step.
class Progress : public runtime::Object {
  VORN_CLASS()
 public:
  const GameScene* scene = nullptr;
  double get_levelExp() const { return 0.3 * scene->steps; }
  double get_resetHoldTime() const { return 0.25 * scene->steps; }
};

const runtime::ClassInfo& Progress::staticClass() {
  static const runtime::ClassInfo info("test.ItemsProgress", &runtime::Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<Progress>(c)
        .accessors("_levelExp", &Progress::get_levelExp)
        .accessors("_resetHoldTime", &Progress::get_resetHoldTime);
  });
  return info;
}

class ItemsGoldenTest : public GameSceneTest {
 protected:
  Ref<Progress> progress = make<Progress>();
  std::vector<Ref<objects::SimpleBar>> bars;

  void build(GameScene& s) {
    progress->scene = &s;
    vorn::math::VxRandom::set_globalSeed(20261215);
    s.add(make<objects::TilesBG>(0, 0, 160, 120, false));
    s.add(make<objects::SaveIcon>(1, 1));
    for (int32_t i = 0; i < 9; ++i) {
      auto trophy = make<objects::Trophy>(30 + 11 * i, 4);
      trophy->animation->set_frameIndex(i);
      s.add(trophy);
      auto medal = make<objects::Medal>(30 + 9 * i, 18);
      medal->revive();
      medal->animation->set_frameIndex(i + 1);
      s.add(medal);
    }
    for (int32_t i = 0; i < 4; ++i) {
      auto torch = make<objects::Torch>(i < 2 ? 8 : 144, i % 2 == 0 ? 30 : 50);
      if (i % 2 == 1) torch->blueFlames();
      s.add(torch);
    }
    for (int32_t i = 0; i < 6; ++i) {
      auto coin = make<objects::Coin>();
      coin->revive();
      coin->set_x(30 + 12 * i);
      coin->set_y(34);
      coin->animation->play("spin", true, i);
      if (i >= 3) coin->jadeOn();
      s.add(coin);
    }
    s.add(make<objects::Glass>(110, 34));
    s.add(make<objects::Glass>(122, 34, true));
    s.add(make<objects::BarSprite>(1, 71));
    bars.push_back(make<objects::SimpleBar>(2, 72, 156, 6, 0xFFE5240Fu, progress, "_levelExp", 0, 10));
    bars.push_back(make<objects::SimpleBar>(0, 114, 160, 1, 0xFFF49F17u, progress, "_resetHoldTime", 0, 10));
    for (const auto& bar : bars) s.add(bar);
  }
};

TEST_F(ItemsGoldenTest, EveryItemOnTheBricksAtAKnownStep) {
  start([this](GameScene& s) { build(s); }, nullptr, kSteps);
  runToLimit();
  EXPECT_EQ(bars[0]->filledWidth(), 94);  // 6 of 10: 93.6 rounds up
  EXPECT_EQ(bars[1]->filledWidth(), 80);  // 5 of 10 seconds held
  EXPECT_TRUE(golden::matches(*harness.renderFrame(), "game/items"));
}

}  // namespace
