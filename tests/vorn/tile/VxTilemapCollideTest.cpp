// The tile map as objects meet it: the tile-wise test, the overlap tests
// with objects, groups and points, tile properties and callbacks, and
// separation through VxG.collide.

#include <vector>

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/tile/TileFixture.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRect.h"
#include "vorn/tile/VxTile.h"
#include "vorn/tile/VxTilemap.h"

using runtime::make;
using runtime::Ref;
using vorn::VxBasic;
using vorn::VxG;
using vorn::VxObject;
using vorn::math::VxPoint;
using vorn::tile::VxTile;
using vorn::tile::VxTilemap;

namespace {

class Marked : public VxObject {
  VORN_CLASS()
};

const runtime::ClassInfo& Marked::staticClass() {
  static const runtime::ClassInfo info("test.tile.Marked", &VxObject::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<Marked>(c).creatable(); });
  return info;
}

class VxTilemapCollideTest : public EngineTest {
 protected:
  // A map of 8 by 8 tiles: type 0 empty, type 1 solid, type 2 without collision.
  static Ref<VxTilemap> makeMap(int32_t columns, const std::vector<int32_t>& data) {
    auto map = tilefix::arrayMap(columns, data);
    map->setTileProperties(2, VxObject::NONE);
    return map;
  }
};

TEST_F(VxTilemapCollideTest, TileObjectsAndMapKind) {
  auto map = makeMap(2, {0, 1});
  EXPECT_EQ(map->vornType, vorn::VxType::TILEMAP);
  EXPECT_TRUE(map->get_immovable());
  EXPECT_FALSE(map->get_moves());
  const auto& tile = map->_tileObjects[1];
  EXPECT_TRUE(tile->get_immovable());
  EXPECT_FALSE(tile->get_moves());
  EXPECT_EQ(tile->index, 1);
  EXPECT_EQ(tile->tilemap.lock(), map);
  EXPECT_FALSE(map->_tileObjects[0]->get_visible());
}

TEST_F(VxTilemapCollideTest, CellsUnderTheObjectAndStrictEdges) {
  auto map = makeMap(10, std::vector<int32_t>(10, 1));
  // 10 wide with its left edge on a tile edge: the two covered columns and the next.
  auto o = make<VxObject>(8, 0, 10, 8);
  std::vector<double> tested;
  EXPECT_TRUE(map->overlapsWithCallback(o, [&](Ref<VxObject> tile, Ref<VxObject> other) {
    EXPECT_EQ(other, o);
    tested.push_back(tile->get_x());
    return true;
  }));
  EXPECT_EQ(tested, (std::vector<double>{8, 16, 24}));

  auto edge = makeMap(3, {0, 1, 0});
  auto left = make<VxObject>(0, 0, 8, 8);  // right edge on the tile's left edge
  EXPECT_FALSE(edge->overlapsWithCallback(left));
  left->set_x(0.001);
  EXPECT_TRUE(edge->overlapsWithCallback(left));
  EXPECT_TRUE(left->overlaps(edge));  // an object hands a map the test
  EXPECT_TRUE(edge->overlaps(left));
}

TEST_F(VxTilemapCollideTest, CallbackAnswersAndTileCallbacks) {
  auto map = makeMap(3, {1, 2, 0});
  auto o = make<Marked>(0, 0, 20, 8);
  std::vector<int32_t> fired;
  const VxTile::TileCallback record = [&fired](Ref<VxObject> tile, Ref<VxObject>) {
    fired.push_back(std::static_pointer_cast<VxTile>(tile)->mapIndex);
  };
  map->setTileProperties(1, VxObject::ANY, record);
  map->setTileProperties(2, VxObject::NONE, record);

  // A callback that rejects every colliding tile: no collision, and the
  // colliding tile's own callback stays silent; the non-colliding type still
  // fires on its box overlap.
  EXPECT_FALSE(map->overlapsWithCallback(o, [](Ref<VxObject>, Ref<VxObject>) { return false; }));
  EXPECT_EQ(fired, (std::vector<int32_t>{1}));

  fired.clear();
  EXPECT_TRUE(map->overlapsWithCallback(o));
  EXPECT_EQ(fired, (std::vector<int32_t>{0, 1}));

  // A type that does not collide reports nothing.
  auto soft = makeMap(1, {2});
  EXPECT_FALSE(soft->overlapsWithCallback(make<VxObject>(0, 0, 4, 4)));

  // A filter limits the tile callback, not the collision.
  fired.clear();
  map->setTileProperties(1, VxObject::ANY, record, &Marked::staticClass());
  EXPECT_TRUE(map->overlapsWithCallback(make<VxObject>(0, 0, 4, 4)));
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(map->overlapsWithCallback(make<Marked>(0, 0, 4, 4)));
  EXPECT_EQ(fired, (std::vector<int32_t>{0}));

  // Flipped, the object comes first.
  Ref<VxObject> firstArg;
  map->overlapsWithCallback(o, [&](Ref<VxObject> a, Ref<VxObject>) { firstArg = a; return true; }, true);
  EXPECT_EQ(firstArg, o);
}

TEST_F(VxTilemapCollideTest, TilePropertiesOfARunOfTypes) {
  auto map = makeMap(4, {1, 2, 3, 4});
  const VxTile::TileCallback hit = [](Ref<VxObject>, Ref<VxObject>) {};
  // A count below 1 is one type.
  for (int32_t count : {0, -3}) {
    map->setTileProperties(3, VxObject::UP, hit, &Marked::staticClass(), count);
    EXPECT_EQ(map->getTileCollisions(3), VxObject::UP);
    EXPECT_EQ(map->getTileCollisions(4), VxObject::ANY);
  }
  map->setTileProperties(2, VxObject::LEFT, nullptr, nullptr, 3);
  for (int32_t type : {2, 3, 4}) {
    const auto& tile = map->_tileObjects[static_cast<size_t>(type)];
    EXPECT_EQ(tile->allowCollisions, VxObject::LEFT) << type;
    EXPECT_FALSE(tile->callbackFunction) << type;  // all three are written: the callback is cleared
    EXPECT_EQ(tile->filter, nullptr) << type;
  }
  EXPECT_EQ(map->getTileCollisions(5), VxObject::ANY);
  // Types without a tile object have no properties.
  map->setTileProperties(15, VxObject::NONE, nullptr, nullptr, 10);
  EXPECT_EQ(map->getTileCollisions(15), VxObject::NONE);
  EXPECT_EQ(map->getTileCollisions(14), VxObject::ANY);
  EXPECT_EQ(map->getTileCollisions(16), 0);
  EXPECT_EQ(map->getTileCollisions(-1), 0);

  // By name the callback is a function of the tile and the object.
  const Ref<VxTile> tile = map->_tileObjects[1];
  Ref<VxObject> seen;
  runtime::setProperty(tile, "callbackFunction",
                       runtime::Dynamic(make<runtime::Function>([&](const runtime::DynArray& args) {
                         seen = args[1].as<VxObject>();
                         return runtime::Dynamic();
                       })));
  auto o = make<VxObject>(1, 1, 2, 2);
  EXPECT_TRUE(map->overlapsWithCallback(o));
  EXPECT_EQ(seen, o);
  EXPECT_THROW(runtime::setProperty(tile, "callbackFunction", runtime::Dynamic(2)), runtime::Error);
  EXPECT_TRUE(tile->callbackFunction);
  runtime::setProperty(tile, "callbackFunction", runtime::Dynamic());
  EXPECT_FALSE(tile->callbackFunction);
}

TEST_F(VxTilemapCollideTest, CellsPastTheTileObjectsAreEmpty) {
  // 16 tiles make types 0 to 15; 16 and 99 have no tile object.
  auto map = makeMap(3, {16, 0, 99});
  EXPECT_EQ(map->_tileObjects.size(), 16u);
  EXPECT_EQ(map->_rectIDs, (std::vector<int32_t>{-1, -1, -1}));
  EXPECT_EQ(*map->getData(true), (std::vector<int32_t>{0, 0, 0}));
  int calls = 0;
  const VxObject::PairCallback count = [&](Ref<VxObject>, Ref<VxObject>) { return ++calls > 0; };
  EXPECT_FALSE(map->overlapsWithCallback(make<VxObject>(0, 0, 4, 4), count));
  EXPECT_FALSE(map->overlapsWithCallback(make<VxObject>(17, 0, 4, 4), count));
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(map->overlapsPoint(VxPoint::get(2, 2)));
  EXPECT_FALSE(map->overlapsPoint(VxPoint::get(18, 2)));
  // Beside a solid cell, only that cell is tested.
  EXPECT_TRUE(map->setTileByIndex(1, 1));
  EXPECT_TRUE(map->overlapsWithCallback(make<VxObject>(0, 0, 4, 4), count));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(map->overlapsPoint(VxPoint::get(10, 2)));
  // Written later, such a value is no more drawn than loaded.
  EXPECT_TRUE(map->setTileByIndex(1, 40));
  EXPECT_EQ(map->_rectIDs[1], -1);
  EXPECT_EQ(*map->getData(true), (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(VxTilemapCollideTest, CellsLeftOfTheMapAreNotTested) {
  // Only the last cell of the top row collides.
  auto map = makeMap(4, {0, 0, 0, 1, 0, 0, 0, 0});
  // Left of the map on the second row: a negative column must not reach the
  // end of the row above.
  auto o = make<VxObject>(-8, 8, 4, 4);
  int calls = 0;
  EXPECT_FALSE(map->overlapsWithCallback(o, [&](Ref<VxObject>, Ref<VxObject>) { return ++calls > 0; }));
  EXPECT_EQ(calls, 0);
  // Outside the map altogether.
  EXPECT_FALSE(map->overlapsWithCallback(make<VxObject>(100, 100, 4, 4)));
}

TEST_F(VxTilemapCollideTest, OverlapsAtAndMovingMaps) {
  auto map = makeMap(2, {1, 0});
  auto o = make<VxObject>(20, 0, 4, 4);
  EXPECT_FALSE(map->overlaps(o));
  EXPECT_TRUE(map->overlapsAt(18, 0, o));
  EXPECT_DOUBLE_EQ(map->get_x(), 0);
  EXPECT_DOUBLE_EQ(map->_tileObjects[1]->get_x(), 18);  // holds the last tested cell
  // The object side: standing at (2, 0) it overlaps the map where it is.
  EXPECT_TRUE(o->overlapsAt(2, 0, map));
  EXPECT_FALSE(o->overlapsAt(20, 0, map));

  // A map that moved gives its tiles its own motion.
  map->last->set(0, 0);
  map->set_x(5);
  map->set_y(-2);
  EXPECT_TRUE(map->overlapsWithCallback(make<VxObject>(6, 0, 4, 4)));
  const auto& tile = map->_tileObjects[1];
  EXPECT_DOUBLE_EQ(tile->get_x(), 5);
  EXPECT_DOUBLE_EQ(tile->last->x, 0);
  EXPECT_DOUBLE_EQ(tile->last->y, 0);
}

TEST_F(VxTilemapCollideTest, GroupsAndPoints) {
  auto map = makeMap(2, {1, 0});
  using Group = vorn::group::VxTypedGroup<VxBasic>;
  auto outer = make<Group>();
  auto inner = make<Group>();
  outer->add(make<VxObject>(10, 0, 4, 4));  // over the empty cell
  outer->members->push_back(nullptr);
  outer->length += 1;
  EXPECT_FALSE(map->overlaps(outer));
  inner->add(make<VxObject>(1, 1, 2, 2));
  outer->add(inner);
  EXPECT_TRUE(map->overlaps(outer));
  EXPECT_TRUE(map->overlapsAt(0, 0, outer));
  EXPECT_FALSE(map->overlapsAt(100, 0, outer));

  auto bounds = map->getBounds();
  EXPECT_EQ(bounds->x, 0);
  EXPECT_EQ(bounds->width, 16);
  EXPECT_EQ(bounds->height, 8);
  bounds->put();
  map->set_x(3);
  auto given = vorn::math::VxRect::get();
  EXPECT_EQ(map->getBounds(given), given);
  EXPECT_EQ(given->x, 3);
  map->set_x(0);

  auto p = VxPoint::get(3, 3);
  EXPECT_TRUE(map->overlapsPoint(p));
  p->set(12, 3);
  EXPECT_FALSE(map->overlapsPoint(p));
  p->set(-20, 3);  // outside the data reads as type 0
  EXPECT_FALSE(map->overlapsPoint(p));

  VxG::width = 160;
  VxG::height = 120;
  auto camera = make<vorn::VxCamera>(0, 0, 160, 120, 1);
  camera->scroll->set(-10, 0);
  auto screen = VxPoint::get(-7, 3);  // world x 3
  EXPECT_TRUE(map->overlapsPoint(screen, true, camera));
  EXPECT_DOUBLE_EQ(screen->x, 3);  // the caller's point is moved
}

TEST_F(VxTilemapCollideTest, ObjectsAreSeparatedTileByTile) {
  VxG::worldBounds->set(-10, -10, 180, 140);
  // A floor of solid tiles on the third row.
  std::vector<int32_t> data(20 * 3, 0);
  for (int c = 0; c < 20; ++c) data[2 * 20 + c] = 1;
  auto map = makeMap(20, data);
  auto faller = make<VxObject>(20, 0, 8, 8);
  faller->velocity->set_y(120);
  faller->acceleration->set_y(600);  // keeps pressing on the floor once landed
  VxG::elapsed = 1.0 / 30;
  int landedStep = -1;
  for (int step = 0; step < 10; ++step) {
    faller->update();
    map->update();
    // The map as the first and as the second argument.
    if (step % 2 == 0)
      VxG::collide(faller, map);
    else
      VxG::collide(map, faller);
    if (faller->justTouched(VxObject::FLOOR)) {
      EXPECT_EQ(landedStep, -1);
      landedStep = step;
    }
  }
  EXPECT_EQ(landedStep, 1);  // at 4.3 then 5 units a step the bottom passes 16 in the second
  EXPECT_DOUBLE_EQ(faller->get_y(), 8);
  EXPECT_DOUBLE_EQ(faller->velocity->y, 0);
  EXPECT_TRUE(faller->isTouching(VxObject::DOWN));
  EXPECT_DOUBLE_EQ(map->get_y(), 0);

  // Walking into a wall tile.
  auto wall = makeMap(3, {0, 0, 1});
  auto walker = make<VxObject>(11, 0, 6, 8);
  walker->last->set(9, 0);
  EXPECT_TRUE(VxObject::separate(walker, wall));
  EXPECT_DOUBLE_EQ(walker->get_x(), 10);
  EXPECT_TRUE(walker->isTouching(VxObject::RIGHT));
  EXPECT_DOUBLE_EQ(wall->_tileObjects[1]->get_x(), 16);
}

}  // namespace
