#include "vorn/tile/VxBaseTilemap.h"

#include <vector>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/math/VxPoint.h"
#include "vorn/tile/VxTile.h"

using runtime::make;
using runtime::Ref;
using vorn::VxBasic;
using vorn::VxG;
using vorn::VxObject;
using vorn::math::VxPoint;
using vorn::tile::VxBaseTilemap;
using vorn::tile::VxTile;

namespace {

class Marked : public VxObject {
  VORN_CLASS()
};

const runtime::ClassInfo& Marked::staticClass() {
  static const runtime::ClassInfo info("test.tile.Marked", &VxObject::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<Marked>(c).creatable(); });
  return info;
}

class VxBaseTilemapTest : public EngineTest {
 protected:
  // A map of 8 by 8 tiles: type 0 empty, type 1 solid, type 2 without collision.
  static Ref<VxBaseTilemap> makeMap(int32_t columns, std::vector<int32_t> data) {
    auto map = make<VxBaseTilemap>();
    map->widthInTiles = columns;
    map->heightInTiles = static_cast<int32_t>(data.size()) / columns;
    map->totalTiles = static_cast<int32_t>(data.size());
    map->_data = std::move(data);
    map->_scaledTileWidth = map->_scaledTileHeight = 8;
    map->setSize(columns * 8.0, map->heightInTiles * 8.0);
    map->_tileObjects = {make<VxTile>(map, 0, 8, 8, false, VxObject::NONE),
                         make<VxTile>(map, 1, 8, 8, true, VxObject::ANY),
                         make<VxTile>(map, 2, 8, 8, true, VxObject::NONE)};
    return map;
  }
};

TEST_F(VxBaseTilemapTest, TileObjectsAndMapKind) {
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

TEST_F(VxBaseTilemapTest, CellsUnderTheObjectAndStrictEdges) {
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

TEST_F(VxBaseTilemapTest, CallbackAnswersAndTileCallbacks) {
  auto map = makeMap(3, {1, 2, 0});
  auto o = make<Marked>(0, 0, 20, 8);
  std::vector<int32_t> fired;
  for (int type : {1, 2})
    map->_tileObjects[type]->callbackFunction = [&fired](Ref<VxObject> tile, Ref<VxObject>) {
      fired.push_back(std::static_pointer_cast<VxTile>(tile)->mapIndex);
    };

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
  map->_tileObjects[1]->filter = &Marked::staticClass();
  EXPECT_TRUE(map->overlapsWithCallback(make<VxObject>(0, 0, 4, 4)));
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(map->overlapsWithCallback(make<Marked>(0, 0, 4, 4)));
  EXPECT_EQ(fired, (std::vector<int32_t>{0}));

  // Flipped, the object comes first.
  Ref<VxObject> firstArg;
  map->overlapsWithCallback(o, [&](Ref<VxObject> a, Ref<VxObject>) { firstArg = a; return true; }, true);
  EXPECT_EQ(firstArg, o);
}

TEST_F(VxBaseTilemapTest, CellsLeftOfTheMapAreNotTested) {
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

TEST_F(VxBaseTilemapTest, OverlapsAtAndMovingMaps) {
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

TEST_F(VxBaseTilemapTest, GroupsAndPoints) {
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

TEST_F(VxBaseTilemapTest, ObjectsAreSeparatedTileByTile) {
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
