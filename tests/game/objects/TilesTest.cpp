// The tile strips: the foreground map over the atlas's foreground tiles in
// either look, read as rows and auto-tiled or drawn as numbered; the
// background block holding one brick tile in every cell.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/control/TmImage.h"
#include "game/objects/TilesBG.h"
#include "game/objects/TilesFG.h"
#include "platform/display/BitmapData.h"
#include "runtime/Error.h"
#include "support/GameTest.h"
#include "vorn/VxObject.h"
#include "vorn/tile/VxTilemapAutoTiling.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace {

using control::TmImage;
using objects::TilesBG;
using objects::TilesFG;
using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;

bool samePixels(const BitmapData& a, int32_t ax, int32_t ay, const BitmapData& b, int32_t w, int32_t h) {
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (a.getPixel32(ax + x, ay + y) != b.getPixel32(x, y)) return false;
  return true;
}

// A 7 by 5 map that is not square, with a ledge, a pillar and a block with a
// hole, so that rows read the wrong way round would show.
std::vector<int32_t> shapeCells() {
  return {0, 0, 0, 0, 0, 0, 1,  //
          1, 1, 1, 0, 0, 0, 1,  //
          0, 0, 0, 0, 1, 1, 1,  //
          0, 0, 0, 0, 1, 0, 1,  //
          1, 1, 1, 1, 1, 1, 1};
}

class TilesTest : public GameTest {};

TEST_F(TilesTest, ForegroundLooksDifferOnlyInColour) {
  for (bool alt : {false, true}) {
    auto plain = make<TilesFG>(7, 5, false, shapeCells(), alt);
    auto ex = make<TilesFG>(7, 5, true, shapeCells(), alt);
    const std::string what = alt ? "ALT" : "OFF";
    EXPECT_EQ(plain->get_pixelPerfectRender(), std::optional<bool>(false)) << what;
    EXPECT_EQ(plain->auto_, alt ? vorn::tile::VxTilemapAutoTiling::ALT : vorn::tile::VxTilemapAutoTiling::OFF);
    ASSERT_EQ(plain->widthInTiles, 7) << what;
    ASSERT_EQ(plain->heightInTiles, 5) << what;
    EXPECT_EQ(plain->get_width(), 7 * TilesFG::SIZE);
    EXPECT_EQ(plain->get_height(), 5 * TilesFG::SIZE);
    EXPECT_EQ(*plain->getData(), *ex->getData()) << what;
    EXPECT_EQ(plain->_rectIDs, ex->_rectIDs) << what;
    for (int32_t i = 0; i < 35; ++i) {
      int32_t type = plain->getTileByIndex(i);
      EXPECT_EQ(type != 0, shapeCells()[static_cast<size_t>(i)] != 0) << what << " cell " << i;
      EXPECT_EQ(plain->getTileCollisions(type), ex->getTileCollisions(type)) << what << " cell " << i;
      EXPECT_EQ(plain->getTileCollisions(type) != 0, type != 0) << what << " cell " << i;
    }
    // Each map draws from its own cut of the atlas sheet.
    Ref<BitmapData> sheet = plain->get_cachedGraphics()->bitmap, exSheet = ex->get_cachedGraphics()->bitmap;
    EXPECT_TRUE(samePixels(*sheet, 0, 0, *TmImage::image("tile_fg"), 128, 8)) << what;
    EXPECT_TRUE(samePixels(*exSheet, 0, 0, *TmImage::image("tile_fg_ex"), 128, 8)) << what;
    EXPECT_FALSE(samePixels(*sheet, 0, 0, *exSheet, 128, 8)) << what;
  }
  // Drawn as numbered: a cell of value v shows tile v, 0 shows nothing.
  auto numbered = make<TilesFG>(16, 1, false, std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                                  false);
  for (int32_t c = 0; c < 16; ++c) EXPECT_EQ(numbered->getTile(c, 0), c);
  EXPECT_EQ(numbered->_rectIDs[0], -1);
  for (int32_t c = 1; c < 16; ++c) EXPECT_EQ(numbered->_rectIDs[static_cast<size_t>(c)], c);
  // Auto-tiled: the top of the pillar is 1 + its mask, the map's edge counting
  // as solid above and to the right, the pillar below: 1 + (1 + 2 + 4).
  auto tiled = make<TilesFG>(7, 5, false, shapeCells(), true);
  EXPECT_EQ(tiled->getTile(6, 0), 8);
  // Cells that do not fill the given shape are refused, not read across rows.
  EXPECT_THROW(make<TilesFG>(8, 5, false, shapeCells(), true), runtime::Error);
}

TEST_F(TilesTest, BackgroundHoldsItsTileInEveryCell) {
  struct Case {
    int32_t x, y, width, height;
    bool ex;
    const char* tile;
    int32_t columns, rows;
  };
  for (Case c : {Case{-160, 0, 640, 240, false, "tile_bg", 80, 30}, Case{-160, 0, 640, 240, true, "tile_bg_ex", 80, 30},
                 Case{0, 0, 160, 120, false, "tile_bg", 20, 15}}) {
    auto block = make<TilesBG>(c.x, c.y, c.width, c.height, c.ex);
    EXPECT_EQ(block->get_x(), c.x);
    EXPECT_EQ(block->get_y(), c.y);
    EXPECT_EQ(block->get_pixelPerfectRender(), std::optional<bool>(false));
    Ref<BitmapData> pixels = block->get_pixels();
    ASSERT_EQ(pixels->get_width(), c.width);
    ASSERT_EQ(pixels->get_height(), c.height);
    Ref<BitmapData> tile = TmImage::image(c.tile);
    for (int32_t ty = 0; ty < c.rows; ++ty)
      for (int32_t tx = 0; tx < c.columns; ++tx)
        ASSERT_TRUE(samePixels(*pixels, tx * 8, ty * 8, *tile, 8, 8)) << c.tile << " cell " << tx << "," << ty;
  }
}

}  // namespace
