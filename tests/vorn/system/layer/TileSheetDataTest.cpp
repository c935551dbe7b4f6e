/*
 * Tests how a sheet cuts a bitmap into frames and keeps them in a registry. A region or an atlas
 * goes in, its cells are registered as tiles and stored as frames under a name built from their
 * numbers or taken from the atlas, and the collection is stored under a name of its own, so a
 * repeated request returns the same object. Later tests swap the bitmap and destroy the sheet to
 * see which ids, frames and collections survive.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/display/BitmapData.h"
#include "support/EngineTest.h"
#include "vorn/math/VxPoint.h"
#include "vorn/system/layer/Region.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/system/layer/TileSheetExt.h"
#include "vorn/system/layer/frames/VxFrameType.h"
#include "vorn/util/loaders/TextureAtlasFrame.h"
#include "vorn/util/loaders/TexturePackerData.h"

using platform::display::BitmapData;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::make;
using runtime::Ref;
using vorn::math::VxPoint;
using vorn::system::layer::Region;
using vorn::system::layer::TileSheetData;
using vorn::system::layer::frames::VxFrame;
using vorn::system::layer::frames::VxFrameType;
using vorn::system::layer::frames::VxSpriteFrames;
using vorn::util::loaders::TextureAtlasFrame;
using vorn::util::loaders::TexturePackerData;

namespace {

class TileSheetDataTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    bitmap = make<BitmapData>(64, 32, true, 0xFF00FF00);
    sheet = make<TileSheetData>(bitmap);
  }

  // The region a sprite loads a 64 by 32 sheet of 16 by 16 cells with.
  static Ref<Region> grid() { return make<Region>(0, 0, 16, 16, 0, 0, 64, 32); }

  Ref<BitmapData> bitmap;
  Ref<TileSheetData> sheet;
};

TEST_F(TileSheetDataTest, GridCutsCellsRowByRowWithTheirKeys) {
  auto frames = sheet->getSpriteSheetFrames(grid());
  // The key lists the cell size, the area's left, top, right and bottom, the two spacings and the
  // origin. No origin was passed, so half of the 16 by 16 cell is used, which gives the final 8_8.
  EXPECT_EQ(frames->name, "16_16_0_0_64_32_0_0_8_8");
  ASSERT_EQ(frames->frames->size(), 8u);
  for (int32_t i = 0; i < 8; ++i) {
    const Ref<VxFrame>& frame = (*frames->frames)[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(frame->tileID, i);
    // Four columns fit in 64 pixels, so the remainder is the column and the quotient the row: cell
    // 5 is at 16, 16.
    EXPECT_EQ(*frame->frame, (Rectangle{16.0 * (i % 4), 16.0 * (i / 4), 16, 16}));
    EXPECT_EQ(sheet->tileSheet->getTileRect(i), *frame->frame);
    EXPECT_EQ(frame->center->x, 8);
    EXPECT_EQ(frame->center->y, 8);
    EXPECT_EQ(frame->sourceSize->x, 16);
    EXPECT_EQ(frame->sourceSize->y, 16);
    EXPECT_EQ(sheet->getFrame(frame->name), frame);
    EXPECT_EQ((*sheet->frameNames)[i], frame->name);
  }
  // A frame's own key is left, top, width, height and origin. Cell 2 is the third of the first
  // row; cell 4 starts the second row.
  EXPECT_EQ((*frames->frames)[2]->name, "32_0_16_16_8_8");
  EXPECT_EQ((*frames->frames)[4]->name, "0_16_16_16_8_8");
  EXPECT_TRUE(sheet->containsFrame("0_16_16_16_8_8"));
  EXPECT_TRUE(sheet->containsSpriteSheetFrames(16, 16, 0, 0, 64, 32, 0, 0, 8, 8));
  // The origin is part of the key, so the same grid with origin 0, 0 is not found.
  EXPECT_FALSE(sheet->containsSpriteSheetFrames(16, 16, 0, 0, 64, 32, 0, 0, 0, 0));
  EXPECT_EQ(sheet->getFrame("nothing"), nullptr);
}

TEST_F(TileSheetDataTest, SameGridSharesOneCollectionAnotherOriginMakesNewTiles) {
  auto frames = sheet->getSpriteSheetFrames(grid());
  // The clone is another object with equal numbers, so the lookup goes by key and not by identity.
  EXPECT_EQ(sheet->getSpriteSheetFrames(grid()->clone()), frames);
  // Half of a 16 pixel cell is 8, so naming that origin explicitly gives the default key.
  EXPECT_EQ(sheet->getSpriteSheetFrames(grid(), Point{8, 8}), frames);

  auto cornered = sheet->getSpriteSheetFrames(grid(), Point{0, 0});
  ASSERT_NE(cornered, frames);
  EXPECT_EQ(cornered->name, "16_16_0_0_64_32_0_0_0_0");
  ASSERT_EQ(cornered->frames->size(), 8u);
  for (int32_t i = 0; i < 8; ++i) {
    const Ref<VxFrame>& frame = (*cornered->frames)[i];
    // The rectangles are the same as before, but the other origin makes new tile keys, so ids go
    // on from 8 and the tile count doubles to 16.
    EXPECT_EQ(frame->tileID, 8 + i);
    EXPECT_EQ(frame->name.substr(frame->name.size() - 4), "_0_0");
    EXPECT_EQ(frame->center->x, 8);  // the origin places the tile only
  }
  EXPECT_EQ(sheet->tileSheet->getTileCenter(8), (Point{0, 0}));
  EXPECT_EQ(sheet->tileSheet->numTiles, 16);
}

TEST_F(TileSheetDataTest, CellSharedByTwoGridsIsOneFrame) {
  // The first area holds cells at x 0 and 16. The second starts at x 16 and holds one cell, whose
  // key equals that of the first area's second cell, so no third frame or tile appears.
  auto whole = sheet->getSpriteSheetFrames(make<Region>(0, 0, 16, 16, 0, 0, 32, 16));
  auto right = sheet->getSpriteSheetFrames(make<Region>(16, 0, 16, 16, 0, 0, 16, 16));
  ASSERT_EQ(right->frames->size(), 1u);
  EXPECT_EQ((*right->frames)[0], (*whole->frames)[1]);
  EXPECT_EQ(sheet->framesArr->size(), 2u);
  EXPECT_EQ(sheet->tileSheet->numTiles, 2);
}

TEST_F(TileSheetDataTest, GridCounts) {
  // The count is (extent + spacing) / (tile + spacing) in whole numbers. Adding one spacing to the
  // extent makes up for the last cell, which has none after it.
  struct Case {
    int32_t extent, tile, spacing, count;
  };
  Case cases[] = {
      {34, 16, 2, 2},  // (34 + 2) / (16 + 2)
      {33, 16, 2, 1},  // 35 / 18 truncates
      {32, 0, 0, 1},   // tile size 0: one cell as large as the area
      {16, 32, 0, 0},  // a cell larger than the area fits none
      {8, 1, -1, 0},   // a divisor of 0 fits none
      {0, 16, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.extent << " " << c.tile << " " << c.spacing);
    // Each case runs once along each axis. The other axis has cells of 4 in an area of 8, so it
    // counts 2 and the total is twice the expected count.
    auto rows = make<Region>(0, 0, 4, c.tile, 0, c.spacing, 8, c.extent);
    auto cols = make<Region>(0, 0, c.tile, 4, c.spacing, 0, c.extent, 8);
    EXPECT_EQ(rows->get_numRows(), c.count);
    EXPECT_EQ(cols->get_numCols(), c.count);
    EXPECT_EQ(rows->get_numTiles(), c.count * rows->get_numCols());
  }
}

TEST_F(TileSheetDataTest, CellLargerThanTheBitmapGivesAnEmptyStoredCollection) {
  // How a sprite asks for 32 by 32 frames of a 16 by 16 bitmap.
  auto small = make<TileSheetData>(make<BitmapData>(16, 16, true, 0));
  // 16 / 32 is 0 on both axes, so there is no cell to cut and no tile is registered.
  auto region = make<Region>(0, 0, 32, 32, 0, 0, 16, 16);
  auto frames = small->getSpriteSheetFrames(region);
  EXPECT_TRUE(frames->frames->empty());
  EXPECT_EQ(frames->name, "32_32_0_0_16_16_0_0_16_16");
  // The empty collection is stored like a filled one, so the second request finds it instead of
  // building another.
  EXPECT_EQ(small->getSpriteSheetFrames(region), frames);
  EXPECT_EQ(small->tileSheet->numTiles, 0);

  // Cell 1 and spacing -1 add up to a divisor of 0 on both axes; the result must be an empty
  // collection and not a division by zero.
  auto degenerate = small->getSpriteSheetFrames(make<Region>(0, 0, 1, 1, -1, -1, 16, 16));
  EXPECT_TRUE(degenerate->frames->empty());
}

TEST_F(TileSheetDataTest, WholeAreaCellAndFractionalOrigin) {
  auto whole = sheet->getSpriteSheetFrames(make<Region>(4, 2, 0, 0, 0, 0, 20, 10));
  // A cell size of 0 is replaced by the area's size before the key is built, so the name begins
  // with 20_10. Right and bottom are 4 + 20 and 2 + 10.
  EXPECT_EQ(whole->name, "20_10_4_2_24_12_0_0_10_5");
  ASSERT_EQ(whole->frames->size(), 1u);
  const Ref<VxFrame>& frame = (*whole->frames)[0];
  EXPECT_EQ(*frame->frame, (Rectangle{4, 2, 20, 10}));
  EXPECT_EQ(frame->name, "4_2_20_10_10_5");
  EXPECT_EQ(frame->center->x, 10);
  EXPECT_EQ(frame->center->y, 5);

  // Each axis fits (32 + 2) / (15 + 2) = 2 cells, and the second starts at 17. The origin 7.5
  // keeps its fraction in both keys.
  auto spaced = sheet->getSpriteSheetFrames(make<Region>(0, 0, 15, 15, 2, 2, 32, 32), Point{7.5, 7.5});
  EXPECT_EQ(spaced->name, "15_15_0_0_32_32_2_2_7.5_7.5");
  ASSERT_EQ(spaced->frames->size(), 4u);
  EXPECT_EQ((*spaced->frames)[3]->name, "17_17_15_15_7.5_7.5");
}

TEST_F(TileSheetDataTest, RegistrySurvivesAContextLoss) {
  auto frames = sheet->getSpriteSheetFrames(grid());
  Ref<VxFrame> fifth = (*frames->frames)[4];
  // A bare tile without a frame takes the next id after the grid's 0 to 7, so the rebuild has to
  // carry over more than the frames.
  int32_t white = sheet->addTileRect(Rectangle{63, 31, 1, 1});
  EXPECT_EQ(white, 8);
  auto oldSheet = sheet->tileSheet;
  auto before = fifth->getBitmap();

  auto reloaded = make<BitmapData>(64, 32, true, 0xFF0000FF);
  sheet->onContext(reloaded);
  EXPECT_EQ(sheet->bitmap, reloaded);
  ASSERT_NE(sheet->tileSheet, oldSheet);
  EXPECT_EQ(sheet->tileSheet->get_bitmap(), reloaded);
  // Eight cells and the single pixel tile; the sheet's own count and the one from the getter must
  // agree.
  EXPECT_EQ(sheet->tileSheet->numTiles, 9);
  EXPECT_EQ(sheet->tileSheet->get_numTiles(), 9);
  EXPECT_EQ(sheet->getSpriteSheetFrames(grid()), frames);
  EXPECT_EQ(sheet->getFrame("0_16_16_16_8_8"), fifth);
  EXPECT_EQ(fifth->tileID, 4);
  EXPECT_EQ(sheet->tileSheet->getTileRect(4), (Rectangle{0, 16, 16, 16}));
  EXPECT_EQ(sheet->tileSheet->getTileRect(8), (Rectangle{63, 31, 1, 1}));
  // New registrations continue after the old ids.
  EXPECT_EQ(sheet->addSpriteSheetFrame(Rectangle{0, 0, 8, 8}, Point{4, 4})->tileID, 9);

  // Frames cut their pictures from the reloaded bitmap once the caches drop.
  EXPECT_EQ(fifth->getBitmap(), before);
  // Until this call the frame returns the picture cut from the old bitmap. The call disposes that
  // picture, so a holder of it must fetch a new one, which is cut in the new colour.
  sheet->destroyFrameBitmapDatas();
  EXPECT_EQ(before->get_width(), 0);
  EXPECT_EQ(fifth->getBitmap()->getPixel32(3, 3), 0xFF0000FFu);
}

TEST_F(TileSheetDataTest, AtlasFramesAreKeyedByNameAndCentredInTheirSource) {
  auto atlas = make<TexturePackerData>("", "atlas.png");
  // A nonzero offset on either axis marks the record as trimmed, and a rotated one gets an
  // additional angle of -90.
  auto add = [&](const std::string& name, Rectangle rect, bool rotated, double ox, double oy) {
    auto data = make<TextureAtlasFrame>();
    data->name = name;
    data->frame = rect;
    data->rotated = rotated;
    data->trimmed = ox != 0 || oy != 0;
    data->sourceSize = VxPoint::get(16, 16);
    data->offset = VxPoint::get(ox, oy);
    data->additionalAngle = rotated ? -90 : 0;
    atlas->frames->push_back(data);
  };
  add("turned", Rectangle{0, 0, 12, 10}, true, 0, 0);
  add("trimmed", Rectangle{12, 0, 10, 12}, false, 3, 2);

  auto frames = sheet->getTexturePackerFrames(atlas);
  EXPECT_EQ(frames->name, "atlas.png");
  // The atlas's asset name is the key here, so asking again returns the stored collection.
  EXPECT_EQ(sheet->getTexturePackerFrames(atlas), frames);
  ASSERT_EQ(frames->frames->size(), 2u);

  Ref<VxFrame> turned = sheet->getFrame("turned");
  ASSERT_EQ((*frames->frames)[0], turned);
  EXPECT_EQ(turned->type, VxFrameType::ROTATED);
  // The rectangle is stored 12 by 10 and stands upright as 10 by 12; the centre is half of the
  // upright size, and the 16 by 16 source does not enter into it.
  EXPECT_EQ(turned->center->x, 5);
  EXPECT_EQ(turned->center->y, 6);
  EXPECT_EQ(turned->additionalAngle, -90);
  EXPECT_EQ(turned->tileID, 0);
  // The tile keeps the centre of the rectangle as stored, so its axes are swapped against the
  // frame's centre.
  EXPECT_EQ(sheet->tileSheet->getTileCenter(0), (Point{6, 5}));

  Ref<VxFrame> trimmed = frames->framesHash->at("trimmed");
  EXPECT_EQ(trimmed->type, VxFrameType::REGULAR);
  EXPECT_TRUE(trimmed->trimmed);
  // Without rotation the centre is half of the 16 by 16 source, although the stored rectangle is
  // just 10 by 12.
  EXPECT_EQ(trimmed->center->x, 8);
  EXPECT_EQ(trimmed->center->y, 8);
  EXPECT_EQ(trimmed->offset->x, 3);
  EXPECT_EQ(trimmed->sourceSize->y, 16);
  EXPECT_EQ(*trimmed->frame, (Rectangle{12, 0, 10, 12}));
  // A copy: the atlas record may be destroyed without touching the frame.
  atlas->destroy();
  EXPECT_EQ(trimmed->frame->width, 10);
}

TEST_F(TileSheetDataTest, DestroyReleasesEverything) {
  auto frames = sheet->getSpriteSheetFrames(grid());
  // The frame, the collection and the tile sheet are held here so they can still be inspected
  // after the sheet lets go of them.
  Ref<VxFrame> first = (*frames->frames)[0];
  auto tiles = sheet->tileSheet;
  sheet->destroy();
  EXPECT_EQ(sheet->bitmap, nullptr);
  EXPECT_EQ(sheet->tileSheet, nullptr);
  EXPECT_EQ(tiles->tileIDs, nullptr);
  EXPECT_EQ(sheet->vxSpriteFrames, nullptr);
  EXPECT_EQ(sheet->vxFrames, nullptr);
  EXPECT_EQ(sheet->framesArr, nullptr);
  EXPECT_EQ(sheet->frameNames, nullptr);
  // Destruction reaches the collections and frames too: a holder keeps a live object whose
  // contents are gone.
  EXPECT_EQ(frames->frames, nullptr);
  EXPECT_EQ(first->sourceSize, nullptr);
  EXPECT_TRUE(first->name.empty());
  sheet->destroy();  // twice is harmless
}

}  // namespace
