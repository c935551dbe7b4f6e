// The tile classes by name: the map's queries and writes, its tables and
// callbacks as function values, and the tile, tile block and auto-tile sheets.

#include <string>
#include <vector>

#include "platform/backend/headless/Harness.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/math/VxCallbackPoint.h"
#include "vorn/math/VxPoint.h"
#include "vorn/tile/GraphicAuto.h"
#include "vorn/tile/TileFixture.h"
#include "vorn/tile/VxTile.h"
#include "vorn/tile/VxTileblock.h"
#include "vorn/tile/VxTilemap.h"
#include "vorn/tile/VxTilemapBuffer.h"
#include "vorn/util/loaders/CachedGraphics.h"

using runtime::Dynamic;
using runtime::DynArray;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::VxObject;
using vorn::math::VxPoint;
using vorn::tile::VxTile;
using vorn::tile::VxTilemap;
using Cells = std::vector<int32_t>;

namespace {

// Calls go through runtime::callMethod, getField and setField with dynamic arguments, and the
// results are then checked against the typed members of the same map. A name or argument
// conversion that breaks therefore shows up here even when the typed C++ call still works.
class VxTilemapByNameTest : public EngineTest {
 protected:
  // Types 1 and 2 are drawn, only type 2 collides.
  static Ref<VxTilemap> sample() { return tilefix::csvMap("1,0,2\n0,2,0", nullptr, 0, 1, 2); }
  // Wraps a point as a dynamic value, since the by-name calls take no native types.
  static Dynamic point(double x, double y) { return Dynamic(VxPoint::get(x, y)); }
  // The object is 2 by 2, so it fits inside one 8 by 8 cell: (1, 1) lies in cell 0, of type 1, and
  // (17, 1) in cell 2, of type 2.
  static Dynamic object(double x, double y) { return Dynamic(make<VxObject>(x, y, 2, 2)); }
  static Dynamic cells(const Cells& values) { return runtime::toDynamic(values); }

  // Gives the message of the runtime::Error a call raises, or an empty string when it raises none.
  // Comparing with an expected message thus also fails if the call succeeds. Other exception types
  // pass through.
  static std::string errorOf(const Ref<VxTilemap>& map, const char* name, const DynArray& args) {
    try {
      runtime::callMethod(map, name, args);
    } catch (const runtime::Error& e) {
      return e.message();
    }
    return "";
  }
};

TEST_F(VxTilemapByNameTest, QueriesAnswerAsTheMapDoes) {
  auto map = sample();
  // Results are compared as text so that one table can hold arrays, points, booleans and null. The
  // map has 3 columns, so point (17, 9) is column 2, row 1 and index 1 * 3 + 2 = 5. Going back,
  // index 5 gives the cell's middle (20, 12), or its corner (16, 8) when the second argument is
  // false.
  const struct {
    const char* name;
    DynArray args;
    const char* result;
  } cases[] = {
      {"getTileInstances", {2}, "[2,4]"},
      {"getTileInstances", {7}, "null"},  // none, not an empty array
      {"getData", {}, "[1,0,2,0,2,0]"},
      {"getData", {true}, "[0,0,1,0,1,0]"},
      {"getTileCollisions", {2}, "4369"},
      {"getTileIndexByCoords", {point(17, 9)}, "5"},
      {"getTileCoordsByIndex", {5}, "(x: 20 | y: 12)"},
      {"getTileCoordsByIndex", {5, false}, "(x: 16 | y: 8)"},
      {"getTileCoords", {2}, "[(x: 20 | y: 4),(x: 12 | y: 12)]"},
      {"getTileCoords", {9}, "null"},
      {"getBounds", {}, "(x: 0 | y: 0 | w: 24 | h: 16)"},
      {"overlapsWithCallback", {object(1, 1)}, "false"},  // type 1 does not collide
      {"overlapsWithCallback", {object(17, 1)}, "true"},
      {"overlapsWithCallback", {object(17, 1), Dynamic(), false, point(100, 0)}, "false"},
      {"tilemapOverlapsCallback", {object(17, 1), 0, 0}, "true"},
      {"tilemapOverlapsAtCallback", {object(17, 1), 100, 0}, "false"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(runtime::callMethod(map, c.name, c.args).toString(), c.result) << c.name;
  // With no arguments the object is null, which must surface as a runtime error and not as a
  // crash.
  EXPECT_EQ(errorOf(map, "tilemapOverlapsCallback", {}), "Null Object Reference");
  EXPECT_EQ(errorOf(map, "drawTilemap", {Dynamic(), Dynamic(VxG::camera)}), "Null Object Reference");
}

TEST_F(VxTilemapByNameTest, TilePropertiesAndSeparationCallbacksAreFunctionValues) {
  auto map = sample();
  // The callback below captures this by reference, so it has to outlive the calls that may fire
  // it.
  std::vector<Dynamic> fired;
  auto onTile = make<runtime::Function>([&](const DynArray& a) {
    fired = a;
    return Dynamic();
  });
  // Type 1 does not collide in the sample, so it is made solid here; otherwise the overlap below
  // would be false.
  runtime::callMethod(map, "setTileProperties", {1, VxObject::ANY, Dynamic(onTile)});
  EXPECT_EQ(map->getTileCollisions(1), VxObject::ANY);
  const Dynamic o = object(1, 1);
  EXPECT_TRUE(runtime::callMethod(map, "overlapsWithCallback", {o}).asBool());
  ASSERT_EQ(fired.size(), 2u);
  // Tile objects are shared by type, not made per cell: the callback gets the one for type 1, and
  // mapIndex tells which cell was hit.
  EXPECT_EQ(fired[0].as<VxTile>(), map->_tileObjects[1]);
  EXPECT_EQ(fired[1], o);
  EXPECT_EQ(map->_tileObjects[1]->mapIndex, 0);

  // A separation callback's answer replaces the box test of each colliding tile.
  int asked = 0;
  auto refuse = make<runtime::Function>([&](const DynArray&) {
    ++asked;
    return Dynamic(false);
  });
  EXPECT_FALSE(runtime::callMethod(map, "overlapsWithCallback", {o, Dynamic(refuse)}).asBool());
  // Shows that the false came from the callback and not from a skipped cell. The exact count is
  // left open, as the scan may also reach neighbouring cells.
  EXPECT_GT(asked, 0);

  // Without a callback an earlier one is cleared; a type count covers a run.
  runtime::callMethod(map, "setTileProperties", {1, 0, Dynamic(), Dynamic(), 2});
  EXPECT_FALSE(map->_tileObjects[1]->callbackFunction);
  EXPECT_EQ(map->getTileCollisions(2), 0);
  // The run starts at type 1 and has two types, 1 and 2, so type 3 keeps its collisions.
  EXPECT_EQ(map->getTileCollisions(3), VxObject::ANY);
}

TEST_F(VxTilemapByNameTest, TablesDataAndTheStepsOfALoad) {
  auto map = make<VxTilemap>();
  // The arguments are the remap table, the indices to randomize and, for each of those, its list
  // of choices.
  runtime::callMethod(map, "setCustomTileMappings",
                      {cells({0, 3, 1}), cells({1}), Dynamic(runtime::newArray({cells({5, 6})}))});
  EXPECT_EQ(runtime::getField(map, "_randomChoices").toString(), "[[5,6]]");
  EXPECT_FALSE(map->_randomLambda);
  // A fixed answer in place of a random number makes the randomizing step below predictable.
  runtime::setField(map, "_randomLambda", Dynamic(make<runtime::Function>([](const DynArray&) {
                      return Dynamic(0.9);
                    })));
  EXPECT_EQ(runtime::getField(map, "_randomLambda").asFunction()->call({}).asFloat(), 0.9);

  runtime::callMethod(map, "loadMapData", {Dynamic("2,1,0")});
  EXPECT_EQ(map->widthInTiles, 3);
  runtime::callMethod(map, "applyCustomRemap");
  // Each value is looked up in the table {0, 3, 1}: 2 becomes 1, 1 becomes 3 and 0 stays 0.
  EXPECT_EQ(*map->getData(), (Cells{1, 3, 0}));
  // Must follow the remap, because the index to randomize is matched against remapped values: the
  // 1 in the first cell was a 2 before. With two choices, 0.9 * 2 = 1.8 selects position 1, which
  // is 6.
  runtime::callMethod(map, "randomizeIndices");
  EXPECT_EQ(*map->getData(), (Cells{6, 3, 0}));  // 0.9 picks the last choice

  runtime::setField(map, "_data", cells({1, 1, 0}));
  map->auto_ = vorn::tile::VxTilemapAutoTiling::AUTO;
  runtime::callMethod(map, "autoTile", {0});
  // Three sides of the first cell are the map's edge and its right neighbour is filled, so all
  // four sides count: 1 + 15 = 16. The other cells keep their values because just index 0 was
  // passed.
  EXPECT_EQ(*map->getData(), (Cells{1 + 1 + 2 + 4 + 8, 1, 0}));
  runtime::callMethod(map, "cacheGraphics", {8, 0, Dynamic(tilefix::makeSheet(4))});
  // The height was passed as 0, so the map had to settle it itself.
  EXPECT_EQ(map->_tileHeight, 8);
  runtime::callMethod(map, "initTileObjects", {1, 1});
  // One object for each tile of the four-tile sheet, types 0 to 3, so the graphic has to be cached
  // first.
  EXPECT_EQ(map->_tileObjects.size(), 4u);
  runtime::callMethod(map, "computeDimensions");
  EXPECT_EQ(map->get_width(), 24);
  runtime::callMethod(map, "updateMap");
  // One entry per cell, including the empty one.
  EXPECT_EQ(map->_rectIDs.size(), 3u);

  // Random indexes without choices: stored, then refused.
  EXPECT_EQ(errorOf(map, "setCustomTileMappings", {Dynamic(), cells({2})}),
            "You must provide valid 'randomChoices' if you wish to randomize tilemap indicies, please read "
            "documentation of 'setCustomTileMappings' function.");
  EXPECT_EQ(map->_randomIndices, (Cells{2}));
  // The null first argument has already dropped the earlier remap table when the error is raised.
  EXPECT_FALSE(map->customTileRemap);
  // Neither a plain number nor an array whose element is not itself an array will do as a list of
  // choice lists.
  for (const Dynamic& wrong : {Dynamic(3), Dynamic(runtime::newArray({Dynamic(1)}))})
    EXPECT_EQ(errorOf(map, "setCustomTileMappings", {Dynamic(), Dynamic(), wrong}), "Invalid Cast");

  // The base leaves its graphic steps to the concrete map, by name too.
  auto base = make<vorn::tile::VxBaseTilemap>();
  // errorOf takes a VxTilemap, which the base is not, so the error is caught by hand.
  try {
    runtime::callMethod(base, "updateTile", {0});
    ADD_FAILURE() << "the base updated a tile";
  } catch (const runtime::Error& e) {
    EXPECT_EQ(e.message(), "updateTile must be implemented");
  }
}

TEST_F(VxTilemapByNameTest, BuffersScaleAndGraphicOfTheDrawnMap) {
  platform::backend::headless::Harness harness;
  VxG::width = 160;
  VxG::height = 120;
  auto camera = make<vorn::VxCamera>(0, 0, 40, 32, 1);
  auto map = sample();
  auto buffer = runtime::callMethod(map, "createBuffer", {Dynamic(camera)}).as<vorn::tile::VxTilemapBuffer>();
  ASSERT_TRUE(buffer);
  // createBuffer returns the buffer without adding it to the map; the count of 1 below relies on
  // that.
  map->_buffers.push_back(buffer);
  EXPECT_EQ(runtime::getField(map, "_buffers").asArray()->size(), 1u);
  // Cleared first, so that the flag below can come from setDirty alone.
  buffer->dirty = false;
  runtime::callMethod(map, "setDirty");
  EXPECT_TRUE(buffer->dirty);
  map->set_x(5);
  runtime::callMethod(map, "drawTilemap", {Dynamic(buffer), Dynamic(camera)});
  // Drawing leaves the map's screen position in the helper point: x is 5 with an unscrolled
  // camera. By name the point reads as a record, and a record can be written back.
  EXPECT_EQ(runtime::getField(map, "_helperPoint").asRecord()->get("x").asFloat(), 5);
  auto record = make<runtime::Record>();
  record->set("x", 1.0);
  record->set("y", 2.0);
  runtime::setField(map, "_helperPoint", Dynamic(record));
  EXPECT_EQ(map->_helperPoint.y, 2);

  // With null callbacks this point tells the map nothing when it changes, which is why
  // setScaleXCallback is called by hand below. The width then becomes 3 * 8 * 2 = 48.
  auto scale = make<vorn::math::VxCallbackPoint>(nullptr, nullptr, nullptr);
  runtime::setField(map, "scale", Dynamic(scale));
  EXPECT_EQ(map->scale, scale);
  EXPECT_THROW(runtime::setField(map, "scale", Dynamic(VxPoint::get())), runtime::Error);  // not a callback point
  map->scale->set(2, 1);
  runtime::callMethod(map, "setScaleXCallback", {Dynamic(map->scale)});
  EXPECT_EQ(map->get_width(), 48);
  EXPECT_EQ(map->get_height(), 16);

  // Holds the graphic while the map has none, so that it can be put back.
  const auto graphic = map->get_cachedGraphics();
  EXPECT_EQ(runtime::callMethod(map, "set_cachedGraphics", {Dynamic()}), Dynamic());
  EXPECT_FALSE(map->get_cachedGraphics());
  runtime::setProperty(map, "cachedGraphics", Dynamic(graphic));
  EXPECT_EQ(map->get_cachedGraphics(), graphic);
  EXPECT_EQ(VxTilemap::staticClass().getStatic("_helperBuffer").as<vorn::tile::VxTilemapBuffer>(),
            VxTilemap::_helperBuffer);
}

TEST_F(VxTilemapByNameTest, TileTileBlockAndSheetsByName) {
  auto map = sample();
  // Width and height differ, 8 and 4, so swapped arguments would be noticed.
  auto tile = VxTile::staticClass().createInstance({Dynamic(map), 3, 8.0, 4.0, false, 0});
  auto t = std::dynamic_pointer_cast<VxTile>(tile);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->index, 3);
  EXPECT_EQ(t->get_height(), 4);
  EXPECT_FALSE(t->get_visible());
  EXPECT_EQ(t->allowCollisions, 0);
  EXPECT_EQ(runtime::getField(t, "tilemap").as<VxTilemap>(), map);
  auto other = sample();
  runtime::setField(t, "tilemap", Dynamic(other));
  // The tile refers to its map weakly, so the test's own reference keeps the other map alive.
  EXPECT_EQ(t->tilemap.lock(), other);
  EXPECT_THROW(runtime::setField(t, "tilemap", Dynamic(make<VxObject>())), runtime::Error);
  runtime::setField(t, "filter", Dynamic(&VxObject::staticClass()));
  EXPECT_EQ(t->filter, &VxObject::staticClass());

  auto block = std::dynamic_pointer_cast<vorn::tile::VxTileblock>(
      vorn::tile::VxTileblock::staticClass().createInstance({2, 3, 16, 8}));
  ASSERT_TRUE(block);
  EXPECT_EQ(block->get_x(), 2);
  EXPECT_EQ(block->get_y(), 3);
  EXPECT_EQ(block->get_pixels()->get_width(), 16);
  // Returns the block itself, so calls can be chained.
  EXPECT_EQ(runtime::callMethod(block, "loadTiles", {Dynamic(tilefix::makeSheet(4)), 8, 8}), Dynamic(block));

  EXPECT_EQ(vorn::tile::GraphicAuto::staticClass().getStatic("resourceName").asString(),
            "__ASSET__:bitmap_vorn_tile_GraphicAuto");
}

}  // namespace
