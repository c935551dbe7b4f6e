// A whole frame of the game loop with every kind of item sprite on the
// game's brick background: torches burning and burning blue, spinning coins
// gold and jade, the trophy and medal strips, both panes of glass, the save
// icon, and the experience bar in its frame beside the thin erase bar, at a
// known step. A 160 x 120 game at zoom 4 in a 640 x 480 window, compared
// with tests/golden/game/.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/Statics.h"
#include "game/control/TmImage.h"
#include "game/objects/BarSprite.h"
#include "game/objects/Coin.h"
#include "game/objects/Glass.h"
#include "game/objects/Medal.h"
#include "game/objects/SaveIcon.h"
#include "game/objects/SimpleBar.h"
#include "game/objects/Torch.h"
#include "game/objects/Trophy.h"
#include "platform/Lib.h"
#include "runtime/Reflect.h"
#include "support/GameFrameTest.h"
#include "support/Golden.h"
#include "vorn/VxState.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/math/VxRandom.h"
#include "vorn/tile/VxTileblock.h"

using runtime::make;
using runtime::Ref;

namespace {

constexpr int32_t kSteps = 20;

// Updates only for the first kSteps steps, so the frames drawn after show the
// scene at a known step however the frames fell.
class ItemsScene : public vorn::VxState {
  VORN_CLASS()
 public:
  int32_t steps = 0;
  double _levelExp = 0;
  double _resetHoldTime = 0;
  std::vector<Ref<objects::SimpleBar>> bars;

  void create() override {
    VxState::create();
    set_bgColor(0xFF000000u);
    vorn::math::VxRandom::set_globalSeed(20261215);
    auto bricks = make<vorn::tile::VxTileblock>(0, 0, 160, 120);
    bricks->loadTiles(control::TmImage::image("tile_bg"), 8, 8, 0);
    add(bricks);

    add(make<objects::SaveIcon>(1, 1));
    for (int32_t i = 0; i < 9; ++i) {
      auto trophy = make<objects::Trophy>(30 + 11 * i, 4);
      trophy->animation->set_frameIndex(i);
      add(trophy);
      auto medal = make<objects::Medal>(30 + 9 * i, 18);
      medal->revive();
      medal->animation->set_frameIndex(i + 1);
      add(medal);
    }
    for (int32_t i = 0; i < 4; ++i) {
      auto torch = make<objects::Torch>(i < 2 ? 8 : 144, i % 2 == 0 ? 30 : 50);
      if (i % 2 == 1) torch->blueFlames();
      add(torch);
    }
    for (int32_t i = 0; i < 6; ++i) {
      auto coin = make<objects::Coin>();
      coin->revive();
      coin->set_x(30 + 12 * i);
      coin->set_y(34);
      coin->animation->play("spin", true, i);
      if (i >= 3) coin->jadeOn();
      add(coin);
    }
    add(make<objects::Glass>(110, 34));
    add(make<objects::Glass>(122, 34, true));

    add(make<objects::BarSprite>(1, 71));
    bars.push_back(make<objects::SimpleBar>(2, 72, 156, 6, 0xFFE5240Fu, self<ItemsScene>(), "_levelExp", 0, 10));
    bars.push_back(make<objects::SimpleBar>(0, 114, 160, 1, 0xFFF49F17u, self<ItemsScene>(), "_resetHoldTime", 0, 10));
    for (const auto& bar : bars) add(bar);
  }

  // The experience grows by a step's worth, the erase bar by a second's worth of holding.
  void update() override {
    if (steps >= kSteps) return;
    ++steps;
    _levelExp = 0.3 * steps;
    _resetHoldTime = 0.25 * steps;
    VxState::update();
  }
};

const runtime::ClassInfo& ItemsScene::staticClass() {
  static const runtime::ClassInfo info("test.ItemsGoldenScene", &vorn::VxState::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         runtime::ClassBuilder<ItemsScene>(c)
                                             .var("_levelExp", &ItemsScene::_levelExp)
                                             .var("_resetHoldTime", &ItemsScene::_resetHoldTime)
                                             .creatable();
                                       });
  return info;
}

class ItemsGoldenTest : public GameFrameTest {
 protected:
  // The game's statics and its atlas, then the window.
  void SetUp() override {
    game::initStatics();
    platform::Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
  }
  void TearDown() override { game::initStatics(); }
};

TEST_F(ItemsGoldenTest, EveryItemOnTheBricksAtAKnownStep) {
  auto scene = startGame<ItemsScene>(0);
  ASSERT_TRUE(scene);
  for (int i = 0; i < 60 && scene->steps < kSteps; ++i) harness.frames(1);
  harness.frames(2);  // drawn after the last step
  ASSERT_EQ(scene->steps, kSteps);
  EXPECT_EQ(scene->bars[0]->filledWidth(), 94);  // 6 of 10: 93.6 rounds up
  EXPECT_EQ(scene->bars[1]->filledWidth(), 80);  // 5 of 10 seconds held

  auto frame = harness.renderFrame();
  EXPECT_TRUE(golden::matches(*frame, "game/items"));
}

}  // namespace
