// The tile block: its growth to whole tiles, the tiles a seeded generator
// stamps into it, and its drawing as one sprite.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/display/BitmapData.h"
#include "support/EngineTest.h"
#include "vorn/tile/TileFixture.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/math/VxRandom.h"
#include "vorn/system/layer/DrawStackItem.h"
#include "vorn/tile/VxTileblock.h"
#include "vorn/util/VxSpriteUtil.h"

using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::math::VxRandom;
using vorn::tile::VxTileblock;

namespace {

class VxTileblockTest : public EngineTest {
 protected:
  // The frame stamped into each cell (row by row), -1 for an empty cell, as a
  // block of `cells` cells draws them from `seed` with 4 frames.
  static std::vector<int32_t> expectedFrames(int32_t seed, int32_t cells, int32_t empties) {
    VxRandom::set_currentSeed(seed);
    std::vector<int32_t> frames;
    for (int32_t i = 0; i < cells; ++i)
      frames.push_back(VxRandom::float_() * (4 + empties) > empties ? VxRandom::int_(0, 3) : -1);
    return frames;
  }

  // The frame each cell shows, read back from the block's pixels by colour;
  // the black mark must sit in the cell's top-left corner.
  static std::vector<int32_t> shownFrames(const Ref<VxTileblock>& block) {
    std::vector<int32_t> frames;
    const auto& pixels = *block->get_pixels();
    for (int32_t r = 0; r * 8 < pixels.get_height(); ++r)
      for (int32_t c = 0; c * 8 < pixels.get_width(); ++c) {
        const uint32_t fill = pixels.getPixel32(c * 8 + 3, r * 8 + 3);
        int32_t frame = -1;
        for (int32_t k = 0; k < 4; ++k)
          if (fill == tilefix::kTileColors[k]) frame = k;
        EXPECT_EQ(pixels.getPixel32(c * 8, r * 8), frame < 0 ? 0u : 0xFF000000u) << c << ", " << r;
        frames.push_back(frame);
      }
    return frames;
  }
};

TEST_F(VxTileblockTest, GrowsToWholeTilesAndStampsTheSeededPicks) {
  auto block = make<VxTileblock>(5, 6, 20, 10);
  EXPECT_FALSE(block->get_active());
  EXPECT_TRUE(block->get_immovable());
  EXPECT_FALSE(block->get_moves());

  const std::vector<int32_t> expected = expectedFrames(77, 6, 0);
  const int32_t after = VxRandom::get_currentSeed();
  VxRandom::set_currentSeed(77);
  EXPECT_EQ(block->loadTiles(tilefix::makeSheet(4), 8, 8), block);
  // 20 by 10 grows to 24 by 16: 3 by 2 cells, every one filled without empties.
  EXPECT_DOUBLE_EQ(block->get_width(), 24);
  EXPECT_DOUBLE_EQ(block->get_height(), 16);
  EXPECT_EQ(shownFrames(block), expected);
  EXPECT_EQ(std::count(expected.begin(), expected.end(), -1), 0);
  // One float per cell and one pick per filled cell, nothing more.
  EXPECT_EQ(VxRandom::get_currentSeed(), after);
  EXPECT_TRUE(block->dirty);

  // Drawn as one quad of its own graphic, wherever it stands.
  auto camera = make<vorn::VxCamera>(0, 0, 160, 120, 1);
  block->set_camera(camera);
  camera->clearDrawStack();
  block->draw();
  EXPECT_EQ(camera->get_headOfDrawStack()->graphics, block->get_cachedGraphics());
  EXPECT_EQ(camera->get_headOfDrawStack()->position, 8);
}

TEST_F(VxTileblockTest, EmptiesLeaveCellsClearAndAWholeBlockIsClearedFirst) {
  auto block = make<VxTileblock>(0, 0, 64, 64);
  vorn::util::VxSpriteUtil::fill(block, 0xFFFF0000u);
  const std::vector<int32_t> expected = expectedFrames(4242, 64, 4);
  VxRandom::set_currentSeed(4242);
  block->loadTiles(tilefix::makeSheet(4), 8, 8, 4);
  EXPECT_DOUBLE_EQ(block->get_width(), 64);  // already whole tiles: the same graphic, cleared
  EXPECT_EQ(shownFrames(block), expected);
  // About half of the cells stay empty with as many empties as frames.
  const auto empty = std::count(expected.begin(), expected.end(), -1);
  EXPECT_GT(empty, 16);
  EXPECT_LT(empty, 48);

  // No graphic: nothing changes and nothing is drawn from the generator.
  const int32_t seed = VxRandom::get_currentSeed();
  const uint32_t corner = block->get_pixels()->getPixel32(3, 3);
  block->loadTiles(nullptr);
  EXPECT_EQ(VxRandom::get_currentSeed(), seed);
  EXPECT_EQ(block->get_pixels()->getPixel32(3, 3), corner);
}

}  // namespace
