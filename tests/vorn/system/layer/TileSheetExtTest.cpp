/*
 * Tests the sheet that hands out tile ids for a rectangle and an optional centre. A key printed
 * from the numbers decides whether a request returns an existing id or registers a new tile, and
 * an id is the key's index in tileOrder. The tests follow the ids through repeated requests, a
 * move to another bitmap, destruction and access by name; a shared helper checks that the sheet's
 * records and the platform's tiles agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/system/layer/TileSheetExt.h"

using platform::display::BitmapData;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::system::layer::TileSheetExt;

namespace {

class TileSheetExtTest : public EngineTest {
 protected:
  Ref<TileSheetExt> sheet = make<TileSheetExt>(make<BitmapData>(64, 32, true, 0u));

  // The sheet's invariants: the order is dense, every key's record has its
  // index as id, and the platform holds the same rectangles in the same order.
  static void expectConsistent(const Ref<TileSheetExt>& s) {
    // Asserted because the loop below dereferences both. A failed assertion leaves this helper
    // only; the calling test goes on.
    ASSERT_TRUE(s->tileIDs && s->tileOrder);
    ASSERT_EQ(s->tileOrder->size(), static_cast<size_t>(s->numTiles));
    EXPECT_EQ(s->tileIDs->size(), s->tileOrder->size());
    EXPECT_EQ(s->get_numTiles(), s->numTiles);
    for (int32_t i = 0; i < s->numTiles; ++i) {
      // A key in the order without a record makes at throw. With equal sizes and matching ids,
      // keys and records pair up one to one.
      const auto& record = s->tileIDs->at((*s->tileOrder)[i]);
      EXPECT_EQ(record->id, i);
      ASSERT_TRUE(record->rect);
      EXPECT_EQ(s->getTileRect(i), *record->rect) << "tile " << i;
      // A tile registered without a centre reads back as 0, 0 from the platform, so an absent
      // point is compared as that.
      EXPECT_EQ(s->getTileCenter(i), record->point.value_or(Point{})) << "tile " << i;
    }
  }
};

TEST_F(TileSheetExtTest, KeysPrintEachNumberShortestWithATrailingSeparatorWithoutAPoint) {
  struct Case {
    Rectangle rect;
    std::optional<Point> point;
    std::string key;
  };
  // 100 / 3 prints with ten significant digits. Negative zero keeps its sign, so it gives another
  // key than zero although the two compare equal.
  const Case cases[] = {
      {{0, 16, 16, 16}, Point{8, 8}, "0_16_16_16_8_8"},
      {{0, 16, 16, 16}, std::nullopt, "0_16_16_16_"},
      {{0.25, 16, 16, 16}, std::nullopt, "0.25_16_16_16_"},
      {{-3, 100.0 / 3, 1e11, 1e-12}, Point{-0.0, 0.5}, "-3_33.33333333_1e+11_1e-12_-0_0.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(TileSheetExt::getKey(c.rect, c.point), c.key);
}

TEST_F(TileSheetExtTest, EachKeyIsRegisteredOnceAndKeepsItsIdInRegistrationOrder) {
  EXPECT_EQ(sheet->addTileRectID({0, 0, 16, 16}, Point{8, 8}), 0);
  EXPECT_EQ(sheet->addTileRectID({0, 0, 16, 16}, Point{8, 8}), 0);
  EXPECT_EQ(sheet->addTileRectID({16, 0, 16, 16}, Point{8, 8}), 1);
  EXPECT_EQ(sheet->numTiles, 2);
  EXPECT_EQ(*sheet->tileOrder, (std::vector<std::string>{"0_0_16_16_8_8", "16_0_16_16_8_8"}));
  EXPECT_EQ(sheet->get_numTiles(), 2);  // the repeat registered nothing with the platform

  // The same rectangle without a centre, or with another one, is a key of its own.
  EXPECT_EQ(sheet->addTileRectID({0, 0, 16, 16}), 2);
  // An explicit 0, 0 ends the key in 0_0 and a missing centre ends it in a bare separator, so they
  // are two tiles even though both centres read back as 0, 0.
  EXPECT_EQ(sheet->addTileRectID({0, 0, 16, 16}, Point{0, 0}), 3);
  EXPECT_EQ(sheet->addTileRectID({0, 0, 16, 16}), 2);
  EXPECT_EQ((*sheet->tileOrder)[2], "0_0_16_16_");
  EXPECT_EQ(sheet->numTiles, 4);
  expectConsistent(sheet);
}

TEST_F(TileSheetExtTest, ASheetOnANewBitmapTakesOverTheOldOneWithEveryIdValid) {
  // The middle rectangle has no centre and the last one a centre that is not its middle, so the
  // move must carry each point as it was given.
  const Rectangle rects[] = {{0, 0, 16, 16}, {16, 0, 16, 16}, {32, 8, 8, 8}};
  const std::optional<Point> points[] = {Point{8, 8}, std::nullopt, Point{4, 2}};
  for (int i = 0; i < 3; ++i) sheet->addTileRectID(rects[i], points[i]);
  // Copies the map but shares the records, so they can be compared by identity after the old sheet
  // has lost its map.
  auto records = *sheet->tileIDs;
  auto oldSheet = sheet;

  auto rebuilt = make<TileSheetExt>(make<BitmapData>(64, 32, true, 0xFF00FF00u));
  rebuilt->rebuildFromOld(oldSheet);
  EXPECT_EQ(rebuilt->numTiles, 3);
  expectConsistent(rebuilt);
  for (int i = 0; i < 3; ++i) {
    std::string key = TileSheetExt::getKey(rects[i], points[i]);
    // The very records moved over, with their ids.
    EXPECT_EQ(rebuilt->tileIDs->at(key), records.at(key));
    EXPECT_EQ(rebuilt->addTileRectID(rects[i], points[i]), i);
  }
  EXPECT_EQ(rebuilt->get_numTiles(), 3);
  // The next id follows from the count taken over: three tiles, so 3.
  EXPECT_EQ(rebuilt->addTileRectID({0, 16, 8, 8}), 3);
  expectConsistent(rebuilt);

  // The old sheet gave everything away, so its destroy left the records alone.
  EXPECT_EQ(oldSheet->tileIDs, nullptr);
  EXPECT_EQ(oldSheet->tileOrder, nullptr);
  EXPECT_TRUE(records.at("0_0_16_16_8_8")->rect);
}

TEST_F(TileSheetExtTest, DestroyDropsTheRecordsButKeepsTheirIdsAndTheCount) {
  sheet->addTileRectID({0, 0, 16, 16}, Point{8, 8});
  sheet->addTileRectID({16, 0, 16, 16});
  // This copy keeps the records reachable once destroy has dropped the sheet's own map.
  auto records = *sheet->tileIDs;
  sheet->destroy();
  EXPECT_EQ(sheet->tileIDs, nullptr);
  EXPECT_EQ(sheet->tileOrder, nullptr);
  // The count stays at 2 after the containers are gone, so it does not tell whether the sheet can
  // still be used.
  EXPECT_EQ(sheet->numTiles, 2);
  for (const auto& [key, record] : records) {
    EXPECT_FALSE(record->rect) << key;
    EXPECT_FALSE(record->point) << key;
  }
  EXPECT_EQ(records.at("16_0_16_16_")->id, 1);
  // Used after its end, the sheet hands out no id and does not crash.
  EXPECT_EQ(sheet->addTileRectID({0, 0, 1, 1}), -1);
  sheet->destroy();
  // Rebuilding from a destroyed sheet, with both containers null, has to return normally; nothing
  // is checked beyond that.
  make<TileSheetExt>(make<BitmapData>(4, 4, true, 0u))->rebuildFromOld(sheet);
}

TEST_F(TileSheetExtTest, TheSheetAndItsRecordsReadByName) {
  Ref<runtime::Object> object = sheet;
  // Plain records with x, y, width and height are accepted in place of the native rectangle and
  // point when the method is called by name.
  auto rect = make<runtime::Record>();
  rect->set("x", 16);
  rect->set("y", 0);
  rect->set("width", 16);
  rect->set("height", 16);
  auto point = make<runtime::Record>();
  point->set("x", 8);
  point->set("y", 8);
  EXPECT_EQ(runtime::callMethod(object, "addTileRectID", {Dynamic(rect), Dynamic(point)}).asInt(), 0);
  // Leaving out the second argument means no centre, so the same rectangle gets a second id and a
  // key with the bare separator.
  EXPECT_EQ(runtime::callMethod(object, "addTileRectID", {Dynamic(rect)}).asInt(), 1);
  EXPECT_EQ(runtime::getField(object, "numTiles").asInt(), 2);
  auto order = runtime::getField(object, "tileOrder").asArray();
  ASSERT_TRUE(order);
  ASSERT_EQ(order->size(), 2u);
  EXPECT_EQ((*order)[1].asString(), "16_0_16_16_");

  auto ids = runtime::getField(object, "tileIDs").asRecord();
  ASSERT_TRUE(ids);
  // Held across the destroy below, to show that its rect reads as null by name afterwards.
  Ref<runtime::Object> record = ids->get("16_0_16_16_8_8").asObject();
  ASSERT_TRUE(record);
  EXPECT_EQ(runtime::getField(record, "id").asInt(), 0);
  EXPECT_EQ(runtime::getField(record, "rect").asRecord()->get("width").asFloat(), 16);
  EXPECT_EQ(runtime::getField(record, "point").asRecord()->get("y").asFloat(), 8);

  TileSheetExt::DRAWCALLS = 5;
  // The static is called _DRAWCALLS by name and DRAWCALLS in C++; both reach the same value.
  EXPECT_EQ(TileSheetExt::staticClass().getStatic("_DRAWCALLS").asInt(), 5);
  runtime::callMethod(object, "destroy");
  EXPECT_TRUE(runtime::getField(object, "tileIDs").isNull());
  EXPECT_TRUE(runtime::getField(object, "tileOrder").isNull());
  EXPECT_TRUE(runtime::getField(record, "rect").isNull());
}

TEST_F(TileSheetExtTest, TheEngineResetResetsTheDrawCallCount) {
  // The counter is static and outlives a sheet, so a value other than 0 is needed to see the
  // reset.
  TileSheetExt::DRAWCALLS = 7;
  vorn::initStatics();
  EXPECT_EQ(TileSheetExt::DRAWCALLS, 0);
}

}  // namespace
