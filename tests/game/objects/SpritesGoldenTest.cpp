// Whole frames of the game loop with the runner and the tile strips on the
// game's background, compared with tests/golden/game/.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/Player.h"
#include "game/objects/TilesBG.h"
#include "game/objects/TilesFG.h"
#include "support/GameSceneTest.h"
#include "support/Golden.h"
#include "vorn/VxG.h"
#include "vorn/animation/VxAnimation.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/input/keyboard/VxKey.h"

namespace {

using objects::Player;
using objects::TilesBG;
using objects::TilesFG;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::input::keyboard::VxKey;

// An auto-tiled floor two cells deep along the bottom of the screen, with a
// step up at the right.
std::vector<int32_t> floorCells() {
  std::vector<int32_t> cells(20 * 15, 0);
  for (int32_t c = 0; c < 20; ++c) cells[13 * 20 + c] = cells[14 * 20 + c] = 1;
  for (int32_t c = 16; c < 20; ++c) cells[12 * 20 + c] = 1;
  return cells;
}

class SpritesGoldenTest : public GameSceneTest {};

TEST_F(SpritesGoldenTest, RunnersInTheirThreeArmoursAndOneRunning) {
  constexpr int32_t kSteps = 13;
  Ref<TilesFG> floor;
  std::vector<Ref<Player>> standing;
  Ref<Player> runner;
  auto bodies = make<vorn::group::VxTypedGroup<Player>>();
  start(
      [&](GameScene& s) {
        s.add(make<TilesBG>(0, 0, 160, 120, false));
        floor = make<TilesFG>(20, 15, false, floorCells(), true);
        s.add(floor);
        for (int32_t type = 0; type < 3; ++type) {
          auto p = make<Player>(64 + 20 * type, 88, false);
          for (int32_t t = 1; t <= type; ++t) p->set_armorType(t);
          standing.push_back(p);
          s.add(p);
          bodies->add(p);
        }
        standing[1]->set_facing(vorn::VxObject::LEFT);
        runner = make<Player>(8, 88);
        s.add(runner);
        bodies->add(runner);
      },
      [&](GameScene&) { VxG::collide(bodies, floor); }, kSteps);
  harness.keyDown(VxKey::D);
  runToLimit();
  EXPECT_EQ(runner->get_y(), 88);
  EXPECT_GT(runner->get_x(), 8);
  ASSERT_TRUE(runner->animation->get_curAnim());
  EXPECT_EQ(runner->animation->get_curAnim()->name, "run");
  for (int32_t type = 0; type < 3; ++type) EXPECT_EQ(standing[static_cast<size_t>(type)]->get_armorType(), type);
  EXPECT_TRUE(golden::matches(*harness.renderFrame(), "game/runners_armours_run"));
}

// The numbered strip along the top holds every tile of the sheet; the floor
// and a block with a hole are auto-tiled.
void stripScene(GameScene& s, bool ex) {
  s.add(make<TilesBG>(0, 0, 160, 120, ex));
  std::vector<int32_t> numbered(20 * 15, 0);
  for (int32_t c = 0; c < 16; ++c) numbered[static_cast<size_t>(20 + c + 2)] = c;
  s.add(make<TilesFG>(20, 15, ex, numbered, false));
  std::vector<int32_t> cells = floorCells();
  for (int32_t r = 5; r < 9; ++r)
    for (int32_t c = 6; c < 13; ++c)
      if (!(r == 6 && c == 9)) cells[static_cast<size_t>(r * 20 + c)] = 1;
  s.add(make<TilesFG>(20, 15, ex, cells, true));
}

TEST_F(SpritesGoldenTest, TileStrips) {
  start([](GameScene& s) { stripScene(s, false); }, nullptr, 1);
  runToLimit();
  EXPECT_TRUE(golden::matches(*harness.renderFrame(), "game/tile_strips"));
}

TEST_F(SpritesGoldenTest, TileStripsInTheirOtherLook) {
  start([](GameScene& s) { stripScene(s, true); }, nullptr, 1);
  runToLimit();
  EXPECT_TRUE(golden::matches(*harness.renderFrame(), "game/tile_strips_ex"));
}

}  // namespace
