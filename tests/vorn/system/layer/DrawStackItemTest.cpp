/*
 * Exercises a draw stack item in two ways: by name through reflection, to see what reset and
 * dispose leave behind, and through a camera, to see which pixels its records draw. In the second
 * test tiles are registered with the graphic's sheet first, records naming their ids are appended
 * to items obtained from the camera, and a render is copied into a bitmap and sampled. The same
 * items are then rendered again with a sheet rebuilt on another bitmap.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/system/layer/DrawStackItem.h"
#include "vorn/system/layer/TileSheetExt.h"
#include "vorn/util/loaders/CachedGraphics.h"

using platform::display::BitmapData;
using platform::display::Tilesheet;
using platform::geom::Point;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::VxCamera;
using vorn::VxG;
using vorn::system::layer::DrawStackItem;
using vorn::system::layer::TileSheetExt;
using vorn::util::loaders::CachedGraphics;

namespace {

class DrawStackItemTest : public EngineTest {};

TEST_F(DrawStackItemTest, ResetKeepsTheStorageAndModesAndDisposeDropsEverythingByName) {
  auto item = make<DrawStackItem>();
  Ref<runtime::Object> object = item;
  for (const char* flag : {"colored", "initialized", "antialiasing"})
    EXPECT_FALSE(runtime::getField(object, flag).asBool()) << flag;
  EXPECT_EQ(runtime::getField(object, "blending").asInt(), 0);
  EXPECT_EQ(runtime::getField(object, "position").asInt(), 0);
  EXPECT_TRUE(runtime::getField(object, "graphics").isNull());
  EXPECT_TRUE(runtime::getField(object, "next").isNull());
  EXPECT_TRUE(runtime::getField(object, "drawData").asArray()->empty());

  auto graphic = make<CachedGraphics>("g", make<BitmapData>(4, 4, true, 0u));
  item->graphics = graphic;
  item->drawData = {1, 2, 3, 4, 5, 6, 7, 8};
  item->position = 8;
  // All three flags go in as true, so a flag that reads false after reset was cleared by it.
  item->colored = item->initialized = item->antialiasing = true;
  item->blending = Tilesheet::TILE_BLEND_SCREEN;
  item->next = make<DrawStackItem>();
  runtime::callMethod(object, "reset");
  EXPECT_EQ(item->graphics, nullptr);
  EXPECT_EQ(item->position, 0);
  EXPECT_FALSE(item->initialized || item->antialiasing);
  EXPECT_TRUE(item->colored);
  EXPECT_EQ(item->blending, Tilesheet::TILE_BLEND_SCREEN);
  // Reset rewinds position to 0 but keeps the eight values, so position alone tells how much of
  // drawData is in use.
  EXPECT_EQ(item->drawData.size(), 8u);
  EXPECT_NE(item->next, nullptr);

  // Reset has already cleared graphics; without setting it again the null check below would hold
  // even if dispose left it alone.
  item->graphics = graphic;
  runtime::callMethod(object, "dispose");
  EXPECT_EQ(item->graphics, nullptr);
  EXPECT_EQ(item->next, nullptr);
  EXPECT_TRUE(item->drawData.empty());
  EXPECT_EQ(item->drawData.capacity(), 0u);
}

// Records name tiles by the ids of the graphic's sheet: 8 values a quad plain,
// 11 coloured; after the sheet moves to a reloaded bitmap the same records
// draw the same rectangles of the new pixels.
TEST_F(DrawStackItemTest, RecordsDrawTheirTilesByIdAlsoAfterTheSheetIsRebuilt) {
  VxG::width = 24;
  VxG::height = 8;
  auto camera = make<VxCamera>(0, 0, 24, 8, 1);
  auto paint = [](uint32_t left, uint32_t right) {
    auto bitmap = make<BitmapData>(16, 8, true, left);
    bitmap->fillRect({8, 0, 8, 8}, right);
    return bitmap;
  };
  auto graphic = make<CachedGraphics>("two", paint(0xFFFF0000u, 0xFF0000FFu));
  Ref<TileSheetExt> sheet = graphic->get_tilesheet()->tileSheet;
  ASSERT_EQ(sheet->addTileRectID({8, 0, 8, 8}, Point{4, 4}), 0);  // right half
  ASSERT_EQ(sheet->addTileRectID({0, 0, 8, 8}, Point{4, 4}), 1);  // left half

  auto append = [](const Ref<DrawStackItem>& item, std::vector<double> record) {
    // Writing starts at position, since a reused item can hold more values than are in use. The
    // second plain record starts at 8 and grows the storage to 16.
    size_t at = static_cast<size_t>(item->position);
    if (item->drawData.size() < at + record.size()) item->drawData.resize(at + record.size());
    std::copy(record.begin(), record.end(), item->drawData.begin() + static_cast<std::ptrdiff_t>(at));
    item->position = static_cast<int32_t>(at + record.size());
  };
  auto plain = camera->getDrawStackItem(graphic, false, 0);
  append(plain, {4, 4, 0, 1, 0, 0, 1, 1});
  // The third value is the tile id: the tile centred at x 12 covers columns 8 to 15 with id 1.
  append(plain, {12, 4, 1, 1, 0, 0, 1, 1});
  auto tinted = camera->getDrawStackItem(graphic, true, 0);
  append(tinted, {20, 4, 1, 1, 0, 0, 1, 0, 1, 1, 1});  // no red left
  EXPECT_NE(plain, tinted);
  EXPECT_EQ(plain->position, 16);
  EXPECT_EQ(tinted->position, 11);

  auto pixelsOf = [&]() {
    // Without clearing, the first render would still be on the canvas when the second is sampled.
    camera->canvas->get_graphics()->clear();
    TileSheetExt::DRAWCALLS = 0;
    camera->render();
    // One call for the two plain quads together and one for the tinted quad.
    EXPECT_EQ(TileSheetExt::DRAWCALLS, 2);
    auto out = make<BitmapData>(24, 8, true, 0u);
    out->draw(camera->canvas);
    return std::vector<uint32_t>{out->getPixel32(2, 5), out->getPixel32(10, 5), out->getPixel32(18, 5)};
  };
  // Samples fall one in each 8 pixel tile: id 0 is the blue right half, id 1 the red left half,
  // and red scaled by 0 is black.
  EXPECT_EQ(pixelsOf(), (std::vector<uint32_t>{0xFF0000FFu, 0xFFFF0000u, 0xFF000000u}));

  auto rebuilt = make<TileSheetExt>(paint(0xFF00FF00u, 0xFFFFFFFFu));
  // The ids must move over before the graphic gets the new sheet, because the stored records still
  // name 0 and 1.
  rebuilt->rebuildFromOld(sheet);
  graphic->get_tilesheet()->tileSheet = rebuilt;
  // Id 0 is now white and id 1 green; the tint takes away red, so the third tile stays fully
  // green.
  EXPECT_EQ(pixelsOf(), (std::vector<uint32_t>{0xFFFFFFFFu, 0xFF00FF00u, 0xFF00FF00u}));
}

}  // namespace
