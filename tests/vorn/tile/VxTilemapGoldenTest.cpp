// A whole frame of the game loop showing a level as the game lays one out: a
// seeded tile block behind, at half the scroll, and an ALT auto-tiled map on
// the engine's own sheet in front, scrolled by the camera for a known number
// of steps. A 160 x 120 game at zoom 4 in a 640 x 480 window, compared with
// tests/golden/vorn/.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"
#include "support/GameFrameTest.h"
#include "support/Golden.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxState.h"
#include "vorn/math/VxRandom.h"
#include "vorn/tile/GraphicAutoAlt.h"
#include "vorn/tile/VxTileblock.h"
#include "vorn/tile/VxTilemap.h"
#include "vorn/tile/VxTilemapAutoTiling.h"
#include "vorn/tile/VxTilemapBuffer.h"

using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::tile::VxTileblock;
using vorn::tile::VxTilemap;

namespace {

constexpr int32_t kColumns = 30;
constexpr int32_t kRows = 20;
constexpr uint32_t kBackground = 0xFF101820u;

// Walls, a floor, two ledges and a block with a hole: every auto-tile shape
// from open ends to fully surrounded cells with an open corner.
std::vector<int32_t> levelCells() {
  std::vector<int32_t> cells(kColumns * kRows, 0);
  auto solid = [&](int32_t c, int32_t r) { cells[static_cast<size_t>(r * kColumns + c)] = 1; };
  for (int32_t c = 0; c < kColumns; ++c) solid(c, kRows - 1), solid(c, kRows - 2);
  for (int32_t r = 0; r < kRows; ++r) solid(0, r), solid(kColumns - 1, r);
  for (int32_t c = 4; c < 13; ++c) solid(c, 12);
  for (int32_t c = 16; c < 24; ++c) solid(c, 8);
  for (int32_t r = 13; r < 18; ++r)
    for (int32_t c = 18; c < 25; ++c)
      if (!(r == 15 && c == 21)) solid(c, r);
  solid(8, 5);
  return cells;
}

// Four dim 8 x 8 tiles with a lighter diagonal, for the background.
Ref<BitmapData> backgroundSheet() {
  const uint32_t colors[4] = {0xFF283848u, 0xFF303040u, 0xFF283040u, 0xFF383848u};
  auto sheet = make<BitmapData>(32, 8, true, 0u);
  for (int32_t k = 0; k < 4; ++k)
    for (int32_t y = 0; y < 8; ++y)
      for (int32_t x = 0; x < 8; ++x) sheet->setPixel32(8 * k + x, y, x == y ? 0xFF506070u : colors[k]);
  return sheet;
}

constexpr int32_t kSteps = 20;

class TileScene : public vorn::VxState {
  VORN_CLASS()
 public:
  int32_t steps = 0;
  Ref<VxTilemap> map;

  void create() override {
    set_bgColor(kBackground);
    auto block = make<VxTileblock>(0, 0, kColumns * 8, kRows * 8);
    block->scrollFactor->set(0.5, 0.5);
    vorn::math::VxRandom::set_currentSeed(2024);
    block->loadTiles(backgroundSheet(), 8, 8, 3);
    add(block);

    map = make<VxTilemap>();
    map->widthInTiles = kColumns;
    map->heightInTiles = kRows;
    map->loadMap(runtime::toDynamic(levelCells()), &vorn::tile::GraphicAutoAlt::staticClass(), 8, 8,
                 vorn::tile::VxTilemapAutoTiling::ALT);
    add(map);
    map->follow();
  }

  // Scrolls by a fractional step for kSteps steps, then holds still, so the
  // frames drawn after show a known step however the frames fell.
  void update() override {
    if (steps >= kSteps) return;
    ++steps;
    VxG::camera->scroll->set(steps * 1.75 + 0.5, steps * 2.25);
    VxState::update();
  }
};

const runtime::ClassInfo& TileScene::staticClass() {
  static const runtime::ClassInfo info("test.TilemapGoldenScene", &vorn::VxState::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<TileScene>(c).creatable(); });
  return info;
}

class VxTilemapGoldenTest : public GameFrameTest {};

TEST_F(VxTilemapGoldenTest, ALevelScrolledByTheCamera) {
  auto scene = startGame<TileScene>(0);
  ASSERT_TRUE(scene);
  for (int i = 0; i < 60 && scene->steps < kSteps; ++i) harness.frames(1);
  harness.frames(2);  // drawn after the last step
  ASSERT_EQ(scene->steps, kSteps);
  // Scrolled to (35.5, 45), held at the map's bottom (40); the window is one
  // tile wider and higher than the view, its last row the map's last.
  EXPECT_DOUBLE_EQ(VxG::camera->scroll->x, 35.5);
  EXPECT_DOUBLE_EQ(VxG::camera->scroll->y, 40);
  ASSERT_EQ(scene->map->_buffers.size(), 1u);
  EXPECT_EQ(scene->map->_buffers[0]->columns, 21);
  EXPECT_EQ(scene->map->_buffers[0]->rows, 16);
  EXPECT_EQ(scene->map->_buffers[0]->x, 4 * 8);
  EXPECT_EQ(scene->map->_buffers[0]->y, 4 * 8);

  auto frame = harness.renderFrame();
  EXPECT_TRUE(golden::matches(*frame, "vorn/tilemap_scrolled"));
}

}  // namespace
