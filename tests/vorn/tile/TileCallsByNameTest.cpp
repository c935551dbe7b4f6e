// The tile classes' members called by name with and without the arguments
// their C++ signatures give defaults, and made by name with their
// constructors' arguments, as a group's recycle makes them.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/ByName.h"
#include "support/EngineTest.h"
#include "vorn/VxBasic.h"
#include "vorn/VxObject.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/math/VxPoint.h"
#include "vorn/tile/TileFixture.h"
#include "vorn/tile/VxTile.h"
#include "vorn/tile/VxTileblock.h"
#include "vorn/tile/VxTilemap.h"

namespace tile_calls_by_name {

using bynametest::classNamed;
using runtime::callMethod;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::VxObject;
using vorn::math::VxPoint;

// Each call builds a fresh map of 3 by 2 cells, 8 pixels square, so a change made in one case
// cannot reach another.
class TileCallsByNameTest : public EngineTest {
 protected:
  // Types 1 and 2 are drawn, only type 2 collides.
  static Ref<vorn::tile::VxTilemap> sample() { return tilefix::csvMap("1,0,2\n0,2,0", nullptr, 0, 1, 2); }
};

TEST_F(TileCallsByNameTest, ArgumentsLeftOutTakeTheHeadersDefaults) {
  struct Case {
    const char* call;
    std::function<Dynamic()> act;
    std::string expected;
  };
  // Results are compared as text, so one table can hold points, lists, flags and null. Index 4 is
  // column 1, row 1: its corner is (8, 8), and the default adds half a tile to give (12, 12). Type
  // 2 sits at indexes 2 and 4, hence the two midpoints, and getData(true) puts a 1 in just those
  // cells because only that type collides.
  const Case cases[] = {
      {"getTileCoordsByIndex(4)", [] { return callMethod(sample(), "getTileCoordsByIndex", {4}); },
       "(x: 12 | y: 12)"},
      {"getTileCoordsByIndex(4, false)", [] { return callMethod(sample(), "getTileCoordsByIndex", {4, false}); },
       "(x: 8 | y: 8)"},
      {"getTileCoords(2)", [] { return callMethod(sample(), "getTileCoords", {2}); },
       "[(x: 20 | y: 4),(x: 12 | y: 12)]"},
      {"getData()", [] { return callMethod(sample(), "getData", {}); }, "[1,0,2,0,2,0]"},
      {"getData(true)", [] { return callMethod(sample(), "getData", {true}); }, "[0,0,1,0,1,0]"},
      {"setTile(1, 0, 2) then getTile",
       [] {
         // The map is kept in a local so that getTile reads the one setTile changed; the cell held
         // 0 before.
         auto map = sample();
         callMethod(map, "setTile", {1, 0, 2});
         return callMethod(map, "getTile", {1, 0});
       },
       "2"},
      {"getTileInstances(5)", [] { return callMethod(sample(), "getTileInstances", {5}); }, "null"},
      {"findPath(start, end)",
       [] {
         // The points are the centres of the neighbouring cells 0 and 1, neither of which
         // collides, so the path is just its two ends.
         auto path = callMethod(sample(), "findPath", {Dynamic(VxPoint::get(4, 4)), Dynamic(VxPoint::get(12, 4))});
         return Dynamic(static_cast<int32_t>(path.asArray()->size()));
       },
       "2"},
      {"ray(start, end)",
       [] { return callMethod(sample(), "ray", {Dynamic(VxPoint::get(0, 4)), Dynamic(VxPoint::get(12, 4))}); },
       "true"},
      {"setTileProperties(1) keeps a type count of 1",
       [] {
         // Only the type is passed. Type 0 turning solid shows the default collision value, and
         // type 1 staying open shows that the default range covers a single type.
         auto map = sample();
         callMethod(map, "setTileProperties", {0});
         return Dynamic(map->getTileCollisions(0) == VxObject::ANY && map->getTileCollisions(1) == VxObject::NONE);
       },
       "true"},
      {"loadMap(csv, sheet) reads square tiles of the sheet's height",
       [] {
         // The sheet is 32 by 8, so a tile size taken from its height is 8, and two columns make
         // 16.
         auto map = make<vorn::tile::VxTilemap>();
         callMethod(map, "loadMap", {Dynamic("1,1"), Dynamic(tilefix::makeSheet(4))});
         return Dynamic(map->get_width());
       },
       "16"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.act().toString(), c.expected) << c.call;
}

TEST_F(TileCallsByNameTest, ConstructorsAndRecycleTakeTheirArguments) {
  // Without arguments each is made with the header's defaults.
  auto tile = std::dynamic_pointer_cast<vorn::tile::VxTile>(classNamed("vorn.tile.VxTile").createInstance({}));
  // The cast gives null for an object of another class, and the assertion stops the test before it
  // is dereferenced.
  ASSERT_TRUE(tile);
  EXPECT_TRUE(tile->get_visible());
  EXPECT_EQ(tile->allowCollisions, VxObject::ANY);

  auto group = make<vorn::group::VxTypedGroup<vorn::VxBasic>>();
  // The arguments are a null map, index 3, width 8, height 4 and not visible; the collision flags
  // are left out and fall back to the default checked below.
  auto made = group->recycle(&classNamed("vorn.tile.VxTile"), {Dynamic(), 3, 8, 4, false});
  auto t = std::dynamic_pointer_cast<vorn::tile::VxTile>(made);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->index, 3);
  EXPECT_EQ(t->get_height(), 4);
  EXPECT_FALSE(t->get_visible());
  EXPECT_EQ(t->allowCollisions, VxObject::ANY);
  // Position and width are given and the height is omitted, which is why it is expected to be 0.
  auto block = std::dynamic_pointer_cast<vorn::tile::VxTileblock>(
      group->recycle(&classNamed("vorn.tile.VxTileblock"), {1, 2, 16}));
  ASSERT_TRUE(block);
  EXPECT_EQ(block->get_x(), 1);
  EXPECT_EQ(block->get_width(), 16);
  EXPECT_EQ(block->get_height(), 0);
  // An argument beyond the four the constructor takes is an error and is not silently dropped.
  EXPECT_THROW(classNamed("vorn.tile.VxTileblock").createInstance({1, 2, 3, 4, 5}), runtime::Error);
}

TEST_F(TileCallsByNameTest, AnObjectTheCallUsesMustBeGiven) {
  auto map = sample();
  // Only omitted plain values get defaults here; a missing object raises an error, even when, as
  // for findPath, the other point is given.
  EXPECT_THROW(callMethod(map, "getTileIndexByCoords", {}), runtime::Error);
  EXPECT_THROW(callMethod(map, "findPath", {Dynamic(VxPoint::get(4, 4))}), runtime::Error);
  EXPECT_THROW(callMethod(map, "simplifyPath", {}), runtime::Error);
  // A list given is the list the call changes: the walk's points are appended to it.
  auto distances = map->computePathDistance(0, 1, false);
  ASSERT_TRUE(distances);
  auto points = runtime::newArray();
  // Wrapping the array passes the same list on, so points added by the call show up in the local
  // one.
  callMethod(map, "walkPath", {runtime::toDynamic(*distances), 1, Dynamic(points)});
  EXPECT_FALSE(points->empty());
}

}  // namespace tile_calls_by_name
