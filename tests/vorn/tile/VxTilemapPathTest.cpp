// Path finding and rays over a tile map: the flood's distances, the walk
// back, both straightenings, maps with no route, a very long path, and rays
// with their hit points.

#include <pthread.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/math/VxPoint.h"
#include "vorn/tile/TileFixture.h"
#include "vorn/tile/VxTilemap.h"

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::math::VxPoint;
using vorn::tile::VxTilemap;

namespace {

using XY = std::pair<double, double>;
using Cells = std::vector<int32_t>;

// Type 0 is free and type 1 collides; tiles are 8 by 8.
class VxTilemapPathTest : public EngineTest {
 protected:
  static Ref<VxPoint> at(double x, double y) { return VxPoint::get(x, y); }

  static std::vector<XY> path(const Ref<VxTilemap>& map, XY from, XY to, bool simplify = true,
                              bool raySimplify = false, bool wideDiagonal = true) {
    const auto found = map->findPath(at(from.first, from.second), at(to.first, to.second), simplify, raySimplify,
                                     wideDiagonal);
    std::vector<XY> xy;
    if (!found) return xy;
    for (const Ref<VxPoint>& p : *found) xy.emplace_back(p->x, p->y);
    return xy;
  }

  static bool noPath(const Ref<VxTilemap>& map, XY from, XY to, bool wideDiagonal = true) {
    return map->findPath(at(from.first, from.second), at(to.first, to.second), true, false, wideDiagonal) == nullptr;
  }
};

TEST_F(VxTilemapPathTest, AnOpenMapIsCrossedDiagonallyAndStraighteningKeepsTheEnds) {
  auto map = tilefix::csvMap("0,0,0\n0,0,0\n0,0,0");
  EXPECT_EQ(path(map, {4, 4}, {20, 20}, false), (std::vector<XY>{{4, 4}, {12, 12}, {20, 20}}));
  EXPECT_EQ(path(map, {4, 4}, {20, 20}), (std::vector<XY>{{4, 4}, {20, 20}}));
  // The ends are the given points, not the middles of their cells.
  EXPECT_EQ(path(map, {1, 2}, {22, 23}, false), (std::vector<XY>{{1, 2}, {12, 12}, {22, 23}}));
  // Two points in one cell: a single point, at the end.
  EXPECT_EQ(path(map, {1, 1}, {6, 5}), (std::vector<XY>{{6, 5}}));
}

TEST_F(VxTilemapPathTest, TheFloodNumbersCellsByStepsAndWideDiagonalsAvoidCorners) {
  auto map = tilefix::csvMap("0,0,0\n0,1,0\n0,0,0");
  EXPECT_EQ(*map->computePathDistance(0, 8, true), (Cells{0, 1, 2, 1, -2, 3, 2, 3, 4}));
  EXPECT_EQ(*map->computePathDistance(0, 8, false), (Cells{0, 1, 2, 1, -2, 2, 2, 2, 3}));
  // Stopping at the end leaves the cells beyond it unnumbered.
  EXPECT_EQ(*map->computePathDistance(0, 1, true), (Cells{0, 1, -1, 1, -2, -1, -1, -1, -1}));
  EXPECT_EQ(*map->computePathDistance(0, 1, true, false), (Cells{0, 1, 2, 1, -2, 3, 2, 3, 4}));
  EXPECT_EQ(map->computePathDistance(0, 4, true), nullptr);  // the end collides: never reached

  auto corner = tilefix::csvMap("0,1\n1,0");
  EXPECT_TRUE(noPath(corner, {4, 4}, {12, 12}));
  EXPECT_EQ(path(corner, {4, 4}, {12, 12}, true, false, false), (std::vector<XY>{{4, 4}, {12, 12}}));
}

TEST_F(VxTilemapPathTest, NoPathFromOrToACollidingCellOffTheMapOrWithoutARoute) {
  auto map = tilefix::csvMap("0,0,1,0\n0,0,1,0\n0,0,1,0\n1,1,1,0");
  EXPECT_TRUE(noPath(map, {4, 4}, {28, 4}));     // a wall across the map
  EXPECT_TRUE(noPath(map, {20, 4}, {4, 4}));     // from a colliding cell
  EXPECT_TRUE(noPath(map, {4, 4}, {20, 28}));    // to a colliding cell
  EXPECT_TRUE(noPath(map, {28, 4}, {4, 28}));    // to a cell enclosed by colliding ones
  EXPECT_TRUE(noPath(map, {4, 4}, {36, 4}));     // off the right edge (the index would be the next row's)
  EXPECT_TRUE(noPath(map, {-3, 4}, {4, 12}));    // off the left edge
  EXPECT_TRUE(noPath(map, {4, 4}, {4, 40}));     // below the map
  EXPECT_EQ(path(map, {28, 4}, {28, 28}), (std::vector<XY>{{28, 4}, {28, 28}}));
  EXPECT_EQ(path(make<VxTilemap>(), {0, 0}, {1, 1}), std::vector<XY>{});  // nothing loaded
}

TEST_F(VxTilemapPathTest, StraighteningKeepsCornersAndLineOfSightDropsWhatItCanSkip) {
  // Around a wall: the corners stay, both ways of straightening.
  auto map = tilefix::csvMap("0,0,0\n1,1,0\n0,0,0");
  const std::vector<XY> around{{4, 4}, {20, 4}, {20, 20}, {4, 20}};
  EXPECT_EQ(path(map, {4, 4}, {4, 20}), around);
  EXPECT_EQ(path(map, {4, 4}, {4, 20}, true, true), around);
  EXPECT_EQ(path(map, {4, 4}, {4, 20}, false).size(), 7u);

  // A bend with a clear line of sight across it.
  auto open = tilefix::csvMap("0,0,0\n0,0,0\n0,0,0");
  EXPECT_EQ(path(open, {4, 4}, {20, 12}), (std::vector<XY>{{4, 4}, {12, 12}, {20, 12}}));
  EXPECT_EQ(path(open, {4, 4}, {20, 12}, true, true), (std::vector<XY>{{4, 4}, {20, 12}}));

  // A right angle keeps its corner.
  VxTilemap::PointList corner{at(0, 0), at(0, 5), at(5, 5)};
  open->simplifyPath(corner);
  EXPECT_TRUE(corner[1]);
}

TEST_F(VxTilemapPathTest, APointHiddenFromTheStartLeavesTheStartAsTheSource) {
  // B is hidden from A by the wall at (2, 0), and from C by the wall at (2, 2);
  // C is in plain sight of A, so B can go.
  auto map = tilefix::csvMap("0,0,1,0,0\n0,0,0,0,0\n0,0,1,0,0\n0,0,0,0,0\n0,0,0,0,0");
  const Ref<VxPoint> a = at(4, 4), b = at(36, 4), c = at(4, 36);
  ASSERT_FALSE(map->ray(a, b));
  ASSERT_FALSE(map->ray(b, c));
  ASSERT_TRUE(map->ray(a, c));
  VxTilemap::PointList points{a, b, c};
  map->raySimplifyPath(points);
  EXPECT_EQ(points, (VxTilemap::PointList{a, nullptr, c}));

  // Hidden at the first point and at every later one: nothing goes.
  VxTilemap::PointList blocked{b, a, c};
  map->raySimplifyPath(blocked);
  EXPECT_EQ(blocked, (VxTilemap::PointList{b, a, c}));
}

// Runs `body` on a thread with a stack of `bytes`.
void onSmallStack(std::size_t bytes, const std::function<void()>& body) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, bytes);
  pthread_t thread;
  auto run = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&body)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

TEST_F(VxTilemapPathTest, APathOfTenThousandStepsIsWalkedWithoutDeepCalls) {
  // A corridor of 10,001 cells (far past what text maps may hold), walked on
  // a stack too small for one call per step.
  auto map = tilefix::arrayMap(10001, Cells(10001, 0));
  Ref<VxTilemap::PointList> walked;
  Ref<VxTilemap::PointList> straight;
  onSmallStack(256 * 1024, [&] {
    walked = map->findPath(at(4, 4), at(80004, 4), false);
    straight = map->findPath(at(4, 4), at(80004, 4));
  });
  ASSERT_TRUE(walked);
  ASSERT_EQ(walked->size(), 10001u);
  for (std::size_t i = 0; i < walked->size(); ++i) ASSERT_EQ((*walked)[i]->x, 4 + 8.0 * i) << i;
  ASSERT_TRUE(straight);
  EXPECT_EQ(straight->size(), 2u);
}

TEST_F(VxTilemapPathTest, TheWalkEndsAtTheStartOrOutsideTheDistances) {
  auto map = tilefix::csvMap("0,0,0");
  VxTilemap::PointList points;
  map->walkPath({0, 1, 2}, 2, points);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0]->x, 20);
  EXPECT_EQ(points[2]->x, 4);
  points.clear();
  map->walkPath({0, 1, 2}, 7, points);  // outside: its one point, then the end
  EXPECT_EQ(points.size(), 1u);
  points.clear();
  map->walkPath({5, -2, -1}, 2, points);  // no neighbour below its distance
  EXPECT_EQ(points.size(), 1u);
}

TEST_F(VxTilemapPathTest, RaysReportTheNearEdgeOfTheFirstCollidingTile) {
  auto map = tilefix::csvMap("1,0,0\n0,0,0");
  map->set_x(100);
  auto hit = at(-1, -1);
  EXPECT_FALSE(map->ray(at(90, 4), at(120, 4), hit));
  EXPECT_EQ(hit->x, 0);  // relative to the map's top left corner
  EXPECT_EQ(hit->y, 4);
  EXPECT_FALSE(map->ray(at(90, 4), at(120, 4)));  // without a result point
  EXPECT_TRUE(map->ray(at(110, 12), at(124, 12)));
  EXPECT_TRUE(map->ray(at(104, 4), at(104, 4)));  // coinciding points, even in a colliding tile

  // Coming from below, the line enters through the bottom edge.
  EXPECT_FALSE(map->ray(at(106, 15), at(102, -3), hit));
  EXPECT_NEAR(hit->x, 6 - 4 * 7 / 18.0, 1e-12);
  EXPECT_EQ(hit->y, 8);
  // The end itself is not sampled: a line that stops just inside the tile is clear.
  EXPECT_TRUE(map->ray(at(106, 15), at(102, 3)));

  // A line that enters exactly at the tile's corner is blocked there.
  auto middle = tilefix::csvMap("0,0,0\n0,1,0\n0,0,0");
  EXPECT_FALSE(middle->ray(at(4, 20), at(20, 4), hit));
  EXPECT_EQ(hit->x, 8);
  EXPECT_EQ(hit->y, 16);

  // A finer resolution samples more often: the short run into the tile is
  // missed at one sample per tile and found at two.
  auto strip = tilefix::csvMap("0,1,0");
  EXPECT_TRUE(strip->ray(at(2, 4), at(12, 4)));
  EXPECT_FALSE(strip->ray(at(2, 4), at(12, 4), hit, 2));
  EXPECT_EQ(hit->x, 8);
  EXPECT_EQ(hit->y, 4);

  // Weak points go back to their pool.
  auto weak = VxPoint::weak(2, 4);
  strip->ray(weak, VxPoint::weak(20, 4));
  EXPECT_TRUE(weak->_inPool);
}

TEST_F(VxTilemapPathTest, ByName) {
  auto map = tilefix::csvMap("0,0,0\n0,0,0\n0,0,0");
  Dynamic found = runtime::callMethod(map, "findPath", {Dynamic(at(4, 4)), Dynamic(at(20, 20))});
  ASSERT_TRUE(found.asArray());
  EXPECT_EQ(found.asArray()->size(), 2u);
  EXPECT_TRUE(runtime::callMethod(map, "ray", {Dynamic(at(4, 4)), Dynamic(at(20, 20))}).asBool());
  Dynamic distances = runtime::callMethod(map, "computePathDistance", {Dynamic(0), Dynamic(2), Dynamic(true)});
  EXPECT_EQ(runtime::fromDynamic<Cells>(distances), (Cells{0, 1, 2, 1, 1, 2, 2, 2, 2}));
  auto list = runtime::newArray();
  for (XY xy : {XY{0, 0}, XY{1, 1}, XY{2, 2}}) list->push_back(Dynamic(at(xy.first, xy.second)));
  runtime::callMethod(map, "simplifyPath", {Dynamic(list)});
  EXPECT_TRUE((*list)[1].isNull());
}

}  // namespace
