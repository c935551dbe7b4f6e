// Loading a tile map: CSV text and Int arrays, auto-tiling, the remap and
// random tables, the steps left to the concrete map, and the cells.

#include <functional>
#include <string>
#include <vector>

#include "platform/assets/EmbeddedResources.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/tile/TileFixture.h"
#include "vorn/EngineResources.h"
#include "vorn/VxG.h"
#include "vorn/math/VxPoint.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/layer/Region.h"
#include "vorn/tile/GraphicAuto.h"
#include "vorn/tile/GraphicAutoAlt.h"
#include "vorn/util/loaders/TextureRegion.h"
#include "vorn/system/layer/frames/VxFrame.h"
#include "vorn/system/layer/frames/VxSpriteFrames.h"
#include "vorn/tile/VxBaseTilemap.h"
#include "vorn/tile/VxTile.h"

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using tilefix::arrayMap;
using tilefix::csvMap;
using vorn::math::VxPoint;
using vorn::tile::VxBaseTilemap;
using vorn::tile::VxTilemap;
using vorn::tile::VxTilemapAutoTiling;
using Cells = std::vector<int32_t>;

namespace {

class VxTilemapLoadTest : public EngineTest {};

// The message of the error an action raises, or "" when it raises none.
std::string errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const runtime::Error& e) {
    return e.what();
  }
  return "";
}

TEST_F(VxTilemapLoadTest, CsvRowsCellsAndNumbers) {
  struct Case {
    const char* text;
    int32_t width, height;
    Cells cells;
  } cases[] = {
      {"1,0\n0,1", 2, 2, {1, 0, 0, 1}},
      {"1,0\n0,1\n", 2, 3, {1, 0, 0, 1, 0, 0}},  // the piece after the last newline is a row of zeros
      {"\n1,2", 1, 2, {0, 1}},                   // the empty first row makes the map one column wide
      {"1,2,3\n4", 3, 2, {1, 2, 3, 4, 0, 0}},
      {"1,2\n3,4,5", 2, 2, {1, 2, 3, 4}},
      {"-5,abc,,7x,0x1F, 3", 6, 1, {0, 0, 0, 7, 31, 3}},
      {"0X1f,+4,2\r\n\t9,1.5,x3", 3, 2, {31, 4, 2, 9, 1, 0}},  // "\r" stays in its cell and ends the number
      {"0xFFFFFFFF,4294967298", 2, 1, {0, 2}},                 // 32 bits wrap: -1 is stored as 0
      {"", 1, 1, {0}},
  };
  for (const Case& c : cases) {
    auto map = csvMap(c.text);
    EXPECT_EQ(map->widthInTiles, c.width) << c.text;
    EXPECT_EQ(map->heightInTiles, c.height) << c.text;
    EXPECT_EQ(map->totalTiles, static_cast<int32_t>(c.cells.size())) << c.text;
    EXPECT_EQ(*map->getData(), c.cells) << c.text;
  }
}

TEST_F(VxTilemapLoadTest, CsvTextIsBoundedBeforeAnythingIsStored) {
  auto map = csvMap("1,2");
  const Ref<Cells> before = map->getData();
  // 3 KB of text asking for 3001 by 3001 cells.
  const std::string text = "1" + std::string(3000, ',') + std::string(3000, '\n');
  EXPECT_EQ(errorOf([&] { map->loadMap(Dynamic(text), tilefix::makeSheet(), 8, 8); }),
            "Map data of 3001 by 3001 cells is larger than 4194304 cells.");
  EXPECT_EQ(map->getData(), before);
  EXPECT_EQ(map->widthInTiles, 2);
}

TEST_F(VxTilemapLoadTest, ArraysAreCopiedUnclampedAndMustFillTheirShape) {
  Cells cells = {-3, 0, 1, 99, 2, 3};
  auto map = arrayMap(3, cells);
  EXPECT_EQ(map->widthInTiles, 3);
  EXPECT_EQ(map->heightInTiles, 2);
  EXPECT_EQ(*map->getData(), cells);
  EXPECT_EQ(map->totalTiles, 6);

  // A shape that does not hold the array is refused; the map keeps its data.
  const std::pair<int32_t, int32_t> shapes[] = {{0, 0}, {4, 2}, {3, 1}};
  for (auto [w, h] : shapes) {
    map->widthInTiles = w;
    map->heightInTiles = h;
    EXPECT_EQ(errorOf([&] { map->loadMap(runtime::toDynamic(cells), tilefix::makeSheet(), 8, 8); }),
              "Map data of 6 cells does not fill widthInTiles " + std::to_string(w) + " by heightInTiles " +
                  std::to_string(h) + ".");
    EXPECT_EQ(*map->getData(), cells);
  }
}

TEST_F(VxTilemapLoadTest, DataOfAnotherKindIsRefusedByName) {
  auto record = make<runtime::Record>();
  struct Case {
    Dynamic value;
    const char* kind;
  } cases[] = {
      {Dynamic(), "TNull"},
      {Dynamic(3), "TInt"},
      {Dynamic(2.5), "TFloat"},
      {Dynamic(true), "TBool"},
      {Dynamic(record), "TObject"},
      {Dynamic(runtime::newArray({Dynamic(1), Dynamic(1.5)})), "TClass(Array)"},
      {Dynamic(VxPoint::get()), "TClass(vorn.math.VxPoint)"},
  };
  for (const Case& c : cases) {
    auto map = make<VxTilemap>();
    EXPECT_EQ(errorOf([&] { map->loadMap(c.value, tilefix::makeSheet(), 8, 8, VxTilemapAutoTiling::ALT, 4); }),
              std::string("Unexpected MapData format '") + c.kind +
                  "' passed into loadMap. Map data must be CSV string or Array<Int>.");
    // The rule set and starting index of the first two steps stay; nothing later ran.
    EXPECT_EQ(map->auto_, VxTilemapAutoTiling::ALT);
    EXPECT_EQ(map->_startingIndex, 1);
    EXPECT_EQ(map->getData(), nullptr);
    EXPECT_EQ(map->get_cachedGraphics(), nullptr);
  }
}

TEST_F(VxTilemapLoadTest, AutoAndAltValues) {
  struct Case {
    const char* name;
    Cells cells;
    int32_t autoCentre, altCentre;
  } cases[] = {
      {"lone cell", {0, 0, 0, 0, 1, 0, 0, 0, 0}, 1, 1},
      {"full", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 16, 16},
      {"bottom-left open", {1, 1, 1, 1, 1, 1, 0, 1, 1}, 16, 2},
      {"top-left open", {0, 1, 1, 1, 1, 1, 1, 1, 1}, 16, 3},
      {"top-right open", {1, 1, 0, 1, 1, 1, 1, 1, 1}, 16, 5},
      {"bottom-right open", {1, 1, 1, 1, 1, 1, 1, 1, 0}, 16, 9},
      // Neither diagonal test runs unless all four sides are solid.
      {"side open", {1, 0, 1, 1, 1, 1, 0, 1, 1}, 15, 15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(arrayMap(3, c.cells, VxTilemapAutoTiling::AUTO)->getTile(1, 1), c.autoCentre) << c.name;
    EXPECT_EQ(arrayMap(3, c.cells, VxTilemapAutoTiling::ALT)->getTile(1, 1), c.altCentre) << c.name;
  }
  // The edges of the map count as solid; empty cells stay 0.
  EXPECT_EQ(*arrayMap(3, {1, 0, 0, 0, 0, 0, 0, 0, 0}, VxTilemapAutoTiling::AUTO)->getData(),
            (Cells{1 + 1 + 8, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(*arrayMap(3, Cells(9, 1), VxTilemapAutoTiling::AUTO)->getData(), Cells(9, 16));
  // Cells are visited in order: a negative cell is empty for those before it
  // and, once auto-tiled itself, solid for those after it.
  EXPECT_EQ(*arrayMap(3, {1, -1, 1}, VxTilemapAutoTiling::AUTO)->getData(), (Cells{1 + 1 + 4 + 8, 16, 16}));
}

TEST_F(VxTilemapLoadTest, AutoTilingForcesTheIndexesToOne) {
  // A 16-tile sheet, as the auto-tile graphics are.
  auto map = make<VxTilemap>();
  map->loadMap(Dynamic(std::string("0,1\n1,1")), tilefix::makeSheet(16), 8, 8, VxTilemapAutoTiling::AUTO, 5, 3, 4);
  EXPECT_EQ(map->_startingIndex, 1);
  ASSERT_EQ(map->_tileObjects.size(), 17u);
  EXPECT_FALSE(map->_tileObjects[0]->get_visible());
  EXPECT_EQ(map->_tileObjects[0]->allowCollisions, vorn::VxObject::NONE);
  EXPECT_TRUE(map->_tileObjects[1]->get_visible());
  EXPECT_EQ(map->_tileObjects[1]->allowCollisions, vorn::VxObject::ANY);
  // Type v shows the graphic's tile v - 1; the empty cell shows nothing.
  const auto& frames = *map->framesData->frames;
  EXPECT_EQ(map->_rectIDs[0], -1);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(map->_rectIDs[i], frames[map->getTileByIndex(i) - 1]->tileID) << i;

  // Without auto-tiling the indexes are as given: types below the draw index
  // are not drawn, below the collide index do not collide, and type s shows
  // the first tile.
  auto plain = tilefix::csvMap("0,1,2,3", nullptr, 1, 2, 3);
  EXPECT_EQ(plain->_rectIDs, (Cells{-1, -1, (*plain->framesData->frames)[1]->tileID,
                                    (*plain->framesData->frames)[2]->tileID}));
  EXPECT_EQ(*plain->getData(true), (Cells{0, 0, 0, 1}));
}

TEST_F(VxTilemapLoadTest, TileSizesAndRegionsOfTheGraphic) {
  // Square tiles one strip high by default; the largest block of whole tiles.
  auto strip = make<platform::display::BitmapData>(30, 7, true, 0xFFFFFFFFu);
  auto map = make<VxTilemap>();
  map->loadMap(Dynamic(std::string("1")), strip);
  EXPECT_EQ(map->_tileWidth, 7);
  EXPECT_EQ(map->_tileHeight, 7);
  EXPECT_EQ(map->region->width, 28);
  EXPECT_EQ(map->region->height, 7);
  EXPECT_EQ(map->_tileObjects.size(), 4u);
  map->loadMap(Dynamic(std::string("1")), strip, 6);
  EXPECT_EQ(map->_tileHeight, 6);
  EXPECT_EQ(map->region->width, 30);
  EXPECT_EQ(map->region->height, 6);

  // A texture region gives its own grid; missing sizes come from the load.
  auto entry = VxG::bitmap->add(Dynamic(tilefix::makeSheet(4)));
  auto region = make<vorn::util::loaders::TextureRegion>(entry, 8, 0, 0, 8, 0, 0, 24, 8);
  map->loadMap(Dynamic(std::string("1,3")), region, 4, 2, nullptr, 1);
  EXPECT_EQ(map->_tileWidth, 4);
  EXPECT_EQ(map->_tileHeight, 8);
  EXPECT_EQ(map->region->startX, 8);
  EXPECT_EQ(map->_tileObjects.size(), 6u + 1);
  // Type 1 is the region's first tile: x 8 of the sheet.
  EXPECT_EQ(map->framesData->frames->front()->frame->x, 8);
  EXPECT_EQ(map->_rectIDs[0], map->framesData->frames->front()->tileID);
  EXPECT_EQ(region->region->tileWidth, 0);  // the region itself is not changed

  // The engine's auto-tile sheets: 16 tiles of 8 by 8.
  platform::assets::EmbeddedResources::addTable(vorn::engineResources());
  for (const runtime::ClassInfo* sheet :
       {&vorn::tile::GraphicAuto::staticClass(), &vorn::tile::GraphicAutoAlt::staticClass()}) {
    auto tiled = make<VxTilemap>();
    tiled->loadMap(Dynamic(std::string("1,1")), sheet, 8, 8, VxTilemapAutoTiling::AUTO);
    EXPECT_EQ(tiled->framesData->frames->size(), 16u) << sheet->name();
    EXPECT_EQ(tiled->get_cachedGraphics()->bitmap->get_width(), 128) << sheet->name();
  }
}

TEST_F(VxTilemapLoadTest, RemapThenRandomTypes) {
  auto map = make<VxTilemap>();
  map->widthInTiles = 5;
  map->heightInTiles = 1;
  std::vector<double> draws = {0.0, 0.9, 1.0};
  int drawn = 0;
  map->setCustomTileMappings(Cells{7, 8}, Cells{7, 7, 9}, std::vector<Cells>{{1, 2}, {3, 4}, {5}},
                             [&] { return draws[static_cast<size_t>(drawn++)]; });
  map->loadMap(runtime::toDynamic(Cells{-1, 0, 1, 5, 9}), tilefix::makeSheet(), 8, 8);
  // -1 and 0 remap to 0 and 7, 1 to 8, 5 is past the table. 7 matches twice:
  // two draws, the last match wins (choices[1][1]); 9's draw of 1.0 picks
  // past its choices: 0.
  EXPECT_EQ(*map->getData(), (Cells{0, 4, 8, 5, 0}));
  EXPECT_EQ(drawn, 3);

  // Random indexes need choices; the tables are stored first.
  auto other = make<VxTilemap>();
  EXPECT_EQ(errorOf([&] { other->setCustomTileMappings(Cells{1}, Cells{2}, std::vector<Cells>{}); }),
            "You must provide valid 'randomChoices' if you wish to randomize tilemap indicies, please read "
            "documentation of 'setCustomTileMappings' function.");
  EXPECT_EQ(other->customTileRemap, (Cells{1}));
  EXPECT_EQ(other->_randomIndices, (Cells{2}));

  // By name a table is an array of Int, or null to clear it.
  runtime::setProperty(other, "customTileRemap", runtime::toDynamic(Cells{4, 5}));
  EXPECT_EQ(other->customTileRemap, (Cells{4, 5}));
  for (const Dynamic& wrong : {Dynamic(3), Dynamic(runtime::newArray({Dynamic(1.5)}))})
    EXPECT_EQ(errorOf([&] { runtime::setProperty(other, "customTileRemap", wrong); }), "Invalid Cast");
  EXPECT_EQ(other->customTileRemap, (Cells{4, 5}));
  runtime::setProperty(other, "customTileRemap", Dynamic());
  EXPECT_EQ(other->customTileRemap, std::nullopt);
}

TEST_F(VxTilemapLoadTest, TheBaseLeavesTheGraphicStepsToTheMap) {
  auto base = make<VxBaseTilemap>();
  auto o = make<vorn::VxObject>(0, 0, 1, 1);
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"updateTile", [&] { base->updateTile(0); }},
      {"cacheGraphics", [&] { base->cacheGraphics(8, 8, nullptr); }},
      {"initTileObjects", [&] { base->initTileObjects(1, 1); }},
      {"updateMap", [&] { base->updateMap(); }},
      {"computeDimensions", [&] { base->computeDimensions(); }},
      {"getTileIndexByCoords", [&] { base->getTileIndexByCoords(VxPoint::get()); }},
      {"getTileCoordsByIndex", [&] { base->getTileCoordsByIndex(0); }},
      {"overlapsWithCallback", [&] { base->overlapsWithCallback(o); }},
      {"setDirty", [&] { base->setDirty(); }},
      // A load runs the grid's steps first.
      {"cacheGraphics", [&] { base->loadMap(Dynamic(std::string("1,2")), nullptr); }},
  };
  for (const auto& [name, step] : steps) EXPECT_EQ(errorOf(step), std::string(name) + " must be implemented");
  EXPECT_EQ(*base->getData(), (Cells{1, 2}));
}

TEST_F(VxTilemapLoadTest, ReadingAndWritingCells) {
  auto map = csvMap("1,2,3\n0,1,2");
  EXPECT_EQ(map->getTile(3, 0), 0);   // a column past the row reads the next row
  EXPECT_EQ(map->getTile(-1, 1), 3);  // and before it the row above
  EXPECT_EQ(map->getTile(0, 5), 0);   // outside the data
  EXPECT_EQ(map->getTileInstances(2), (Cells{1, 5}));
  EXPECT_EQ(map->getTileInstances(7), std::nullopt);
  EXPECT_EQ(map->getData(), map->getData());  // the array itself
  EXPECT_EQ(*map->getData(true), (Cells{1, 1, 1, 0, 1, 1}));

  const Cells ids = map->_rectIDs;
  EXPECT_FALSE(map->setTileByIndex(6, 1));
  EXPECT_FALSE(map->setTile(3, 0, 1));
  EXPECT_FALSE(map->setTile(0, 2, 1));
  EXPECT_TRUE(map->setTileByIndex(3, 2, false));  // written, frames untouched
  EXPECT_EQ(map->getTileByIndex(3), 2);
  EXPECT_EQ(map->_rectIDs, ids);
  EXPECT_TRUE(map->setTile(0, 1, 0));
  EXPECT_EQ(map->_rectIDs[3], -1);
  EXPECT_TRUE(map->setTile(0, 0, 3));
  EXPECT_EQ(map->_rectIDs[0], (*map->framesData->frames)[3]->tileID);

  // In an auto-tiled map a write re-tiles the cell and its neighbours.
  auto tiled = arrayMap(3, Cells(9, 1), VxTilemapAutoTiling::AUTO);
  EXPECT_TRUE(tiled->setTile(1, 1, 0));
  EXPECT_EQ(*tiled->getData(), (Cells{16, 12, 16, 14, 0, 8, 16, 15, 16}));
  EXPECT_EQ(tiled->_rectIDs[1], (*tiled->framesData->frames)[11]->tileID);
  EXPECT_EQ(tiled->_rectIDs[4], -1);
  EXPECT_TRUE(tiled->setTile(1, 1, 5));  // any value makes the cell solid again
  EXPECT_EQ(*tiled->getData(), Cells(9, 16));
}

TEST_F(VxTilemapLoadTest, CoordinatesOfCells) {
  auto map = csvMap("1,2,3\n0,1,2");
  map->set_x(10);
  map->set_y(20);
  map->scale->set(2, 2);
  EXPECT_DOUBLE_EQ(map->get_width(), 48);
  EXPECT_DOUBLE_EQ(map->get_height(), 32);

  auto weak = VxPoint::weak(10 + 16 * 2 + 1, 20 + 16 + 15);
  EXPECT_EQ(map->getTileIndexByCoords(weak), 5);
  EXPECT_TRUE(weak->_inPool);  // a weak point goes back after its use
  EXPECT_EQ(map->getTileIndexByCoords(VxPoint::get(9, 21)), 0);  // toward zero, not bounded

  auto corner = map->getTileCoordsByIndex(5, false);
  EXPECT_DOUBLE_EQ(corner->x, 10 + 32);
  EXPECT_DOUBLE_EQ(corner->y, 20 + 16);
  auto middle = map->getTileCoordsByIndex(5);
  EXPECT_DOUBLE_EQ(middle->x, 10 + 32 + 8);
  EXPECT_DOUBLE_EQ(middle->y, 20 + 16 + 8);

  auto points = map->getTileCoords(2, false);
  ASSERT_TRUE(points);
  ASSERT_EQ(points->size(), 2u);
  EXPECT_DOUBLE_EQ((*points)[1]->x, 10 + 32);
  EXPECT_DOUBLE_EQ((*points)[1]->y, 20 + 16);
  EXPECT_EQ(map->getTileCoords(9), nullptr);
}

}  // namespace
