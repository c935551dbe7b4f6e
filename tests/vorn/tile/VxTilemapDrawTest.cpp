// Drawing a tile map: the records of the cells in each camera's window, the
// windows per camera and their upkeep on scale changes and resizes, the
// graphic's use, and the cell-to-sprite cut and camera bounds.

#include <cmath>
#include <string>
#include <vector>

#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "support/EngineTest.h"
#include "vorn/tile/TileFixture.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxRect.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/frontEnds/SignalFrontEnd.h"
#include "vorn/system/layer/DrawStackItem.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/system/layer/frames/VxFrame.h"
#include "vorn/system/layer/frames/VxSpriteFrames.h"
#include "vorn/tile/VxTilemapBuffer.h"
#include "vorn/util/loaders/CachedGraphics.h"

using platform::backend::headless::Harness;
using platform::backend::headless::HeadlessConfig;
using runtime::make;
using runtime::Ref;
using vorn::VxCamera;
using vorn::VxG;
using vorn::tile::VxTilemap;
using vorn::tile::VxTilemapBuffer;
using Cells = std::vector<int32_t>;

namespace {

HeadlessConfig loggingTiles() {
  HeadlessConfig config;
  config.logTileCalls = true;
  return config;
}

class VxTilemapDrawTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    VxG::width = 160;
    VxG::height = 120;
    camera = make<VxCamera>(0, 0, 40, 32, 1);
  }

  // A 20 by 10 map whose cell (c, r) has type (c + r) % 3: every third cell empty.
  static Ref<VxTilemap> checkerMap() {
    Cells cells;
    for (int r = 0; r < 10; ++r)
      for (int c = 0; c < 20; ++c) cells.push_back((c + r) % 3);
    return tilefix::arrayMap(20, cells);
  }

  // The records one draw of the map appends to the camera.
  std::vector<double> drawOnce(const Ref<VxTilemap>& map, const Ref<VxCamera>& cam) {
    cam->clearDrawStack();
    map->draw();
    const auto& item = cam->get_headOfDrawStack();
    return {item->drawData.begin(), item->drawData.begin() + item->position};
  }

  static int32_t tileID(const Ref<VxTilemap>& map, int32_t type) {
    return (*map->framesData->frames)[static_cast<size_t>(type)]->tileID;
  }

  Harness harness{loggingTiles()};
  Ref<VxCamera> camera;
};

TEST_F(VxTilemapDrawTest, RecordsOfTheCellsInViewClampedToTheMap) {
  auto map = checkerMap();
  map->set_camera(camera);
  // The 40 by 32 camera spans 5 by 4 tiles: its window is 6 by 5.
  struct Case {
    double scrollX, scrollY;
    int32_t firstColumn, firstRow;
  } cases[] = {
      {13, 9, 1, 1},
      {-20, -30, 0, 0},       // left of and above the map
      {1000, 1000, 14, 5},    // past its end: the window ends with the map
      {16 * 8, 0, 14, 0},     // one window short of the end
  };
  for (const Case& c : cases) {
    camera->scroll->set(c.scrollX, c.scrollY);
    const std::vector<double> records = drawOnce(map, camera);
    std::vector<double> expected;
    for (int r = c.firstRow; r < c.firstRow + 5; ++r)
      for (int col = c.firstColumn; col < c.firstColumn + 6; ++col) {
        const int32_t type = (col + r) % 3;
        if (type == 0) continue;
        expected.insert(expected.end(),
                        {col * 8 - c.scrollX, r * 8 - c.scrollY, double(tileID(map, type)), 1.01, 0, 0, 1.01, 1});
      }
    EXPECT_EQ(records, expected) << c.scrollX << ", " << c.scrollY;
    const auto& buffer = map->_buffers[0];
    EXPECT_EQ(buffer->columns, 6);
    EXPECT_EQ(buffer->rows, 5);
    EXPECT_EQ(buffer->x, c.firstColumn * 8);
    EXPECT_EQ(buffer->y, c.firstRow * 8);
    EXPECT_TRUE(buffer->dirty);
  }

  // A map smaller than the camera shows all of itself from its first cell.
  auto small = tilefix::csvMap("1,2,1\n2,1,2");
  small->set_camera(camera);
  camera->scroll->set(50, -7);
  EXPECT_EQ(drawOnce(small, camera).size(), 6u * 8);
  EXPECT_EQ(small->_buffers[0]->columns, 3);
  EXPECT_EQ(small->_buffers[0]->rows, 2);
  EXPECT_EQ(small->_buffers[0]->x, 0);
}

TEST_F(VxTilemapDrawTest, PositionsFollowScrollFactorAndPixelSnapping) {
  auto map = tilefix::csvMap("1,1\n1,1");
  map->set_camera(camera);
  map->set_x(3);
  map->scrollFactor->set(0.5, 1);
  camera->scroll->set(-4.5, 1.25);
  // x: 3 + 2.25 = 5.25, y: -1.25; the camera snaps to whole pixels by default.
  const std::vector<double> snapped = drawOnce(map, camera);
  EXPECT_EQ(std::vector<double>(snapped.begin(), snapped.begin() + 2), (std::vector<double>{5, -2}));
  camera->pixelPerfectRender = false;
  EXPECT_DOUBLE_EQ(drawOnce(map, camera)[0], 5.25);
  // The map's own setting wins over the camera's, for existing windows too.
  map->set_pixelPerfectRender(true);
  EXPECT_TRUE(map->_buffers[0]->pixelPerfectRender.value_or(false));
  EXPECT_DOUBLE_EQ(drawOnce(map, camera)[1], -2);
}

TEST_F(VxTilemapDrawTest, OneCallPerCameraAndHiddenCamerasSkipped) {
  auto map = checkerMap();
  auto hidden = make<VxCamera>(0, 0, 40, 32, 1);
  hidden->set_visible(false);
  auto wide = make<VxCamera>(0, 0, 80, 16, 1);
  map->set_cameras(std::make_shared<vorn::VxBasic::CameraList>(vorn::VxBasic::CameraList{camera, hidden, wide}));
  for (const auto& cam : {camera, hidden, wide}) cam->clearDrawStack();
  map->draw();
  ASSERT_EQ(map->_buffers.size(), 3u);
  EXPECT_EQ(map->_buffers[1], nullptr);  // a hidden camera gets no window at draw
  EXPECT_EQ(map->_buffers[2]->columns, 11);
  EXPECT_EQ(map->_buffers[2]->rows, 3);

  const size_t before = harness.tileCalls().size();
  for (const auto& cam : {camera, hidden, wide}) cam->render();
  const auto& calls = harness.tileCalls();
  ASSERT_EQ(calls.size() - before, 2u);
  // All of a camera's tiles in one call: 6 by 5 and 11 by 3 windows, a third empty.
  EXPECT_EQ(calls[before].count, 20 * 8);
  EXPECT_EQ(calls[before + 1].count, 22 * 8);
  EXPECT_EQ(calls[before].sheet, map->get_cachedGraphics()->get_tilesheet()->tileSheet);
}

TEST_F(VxTilemapDrawTest, ScaleAndResizeKeepTheWindowsFitting) {
  auto map = checkerMap();
  auto other = make<VxCamera>(0, 0, 40, 32, 1);
  other->set_visible(false);
  map->set_cameras(std::make_shared<vorn::VxBasic::CameraList>(vorn::VxBasic::CameraList{camera, other}));
  map->draw();

  // Doubling x widens the map and narrows the windows, rows untouched.
  map->scale->set_x(2);
  EXPECT_DOUBLE_EQ(map->get_width(), 20 * 16);
  EXPECT_DOUBLE_EQ(map->get_height(), 10 * 8);
  EXPECT_EQ(map->_buffers[0]->columns, 4);
  EXPECT_EQ(map->_buffers[0]->rows, 5);
  EXPECT_EQ(drawOnce(map, camera)[3], 2 * 1.01);

  // A resize replaces only the windows that no longer fit, hidden cameras' too.
  const Ref<VxTilemapBuffer> kept = map->_buffers[0];
  other->setSize(80, 32);
  VxG::signals->gameResized->dispatch(640, 480);
  EXPECT_EQ(map->_buffers[0], kept);
  ASSERT_TRUE(map->_buffers[1]);
  EXPECT_EQ(map->_buffers[1]->columns, 6);

  map->updateBuffers();
  EXPECT_TRUE(map->_buffers.empty());
}

TEST_F(VxTilemapDrawTest, DestroyLeavesTheResizeSignalAndGivesTheGraphicBack) {
  const auto& listeners = VxG::signals->gameResized->_handlers;
  const size_t before = listeners->size();
  auto map = tilefix::csvMap("1,2");
  map->set_camera(camera);
  EXPECT_EQ(listeners->size(), before + 1);
  VxG::signals->gameResized->dispatch(640, 480);  // the listener makes the camera's window
  ASSERT_EQ(map->_buffers.size(), 1u);
  const Ref<vorn::util::loaders::CachedGraphics> graphic = map->get_cachedGraphics();
  EXPECT_EQ(graphic->get_useCount(), 1);

  // Loading the same graphic again keeps one use; another graphic moves it.
  map->loadMap(runtime::Dynamic(std::string("2,1")), graphic, 8, 8);
  EXPECT_EQ(graphic->get_useCount(), 1);
  map->loadMap(runtime::Dynamic(std::string("2,1")), tilefix::makeSheet(), 8, 8);
  EXPECT_EQ(graphic->get_useCount(), 0);
  const std::string key = map->get_cachedGraphics()->key;
  ASSERT_TRUE(VxG::bitmap->checkCache(key));

  map->destroy();
  EXPECT_EQ(listeners->size(), before);
  VxG::signals->gameResized->dispatch(640, 480);
  EXPECT_TRUE(map->_buffers.empty());
  EXPECT_FALSE(VxG::bitmap->checkCache(key));  // its last use is gone
  EXPECT_EQ(map->get_cachedGraphics(), nullptr);
  EXPECT_TRUE(map->_tileObjects.empty());
  EXPECT_EQ(map->getData(), nullptr);
  map->draw();  // draws nothing and does not fail

  // Neither the signal nor the scale point keeps a map alive.
  const std::weak_ptr<VxTilemap> dropped = tilefix::csvMap("1");
  EXPECT_TRUE(dropped.expired());
}

TEST_F(VxTilemapDrawTest, CellToSpriteAndCameraBounds) {
  auto map = tilefix::csvMap("1,2,3\n0,5,4");
  map->set_x(100);
  map->set_y(50);
  auto sprite = map->tileToVxSprite(1, 1);
  EXPECT_DOUBLE_EQ(sprite->get_x(), 100 + 8);
  EXPECT_DOUBLE_EQ(sprite->get_y(), 50 + 8);
  EXPECT_EQ(sprite->get_pixels()->getPixel32(3, 3), tilefix::kTileColors[5]);
  EXPECT_EQ(sprite->get_pixels()->getPixel32(0, 0), 0xFF000000u);
  EXPECT_EQ(map->getTile(1, 1), 0);  // the cell is emptied by default
  EXPECT_EQ(map->_rectIDs[4], -1);
  auto kept = map->tileToVxSprite(2, 1, -1);
  EXPECT_EQ(kept->get_pixels()->getPixel32(3, 3), tilefix::kTileColors[4]);
  EXPECT_EQ(map->getTile(2, 1), 4);
  // A cell that is not drawn gives a blank sprite.
  EXPECT_EQ(map->tileToVxSprite(0, 1)->get_pixels()->getPixel32(3, 3), 0u);

  map->follow(camera, 1);
  EXPECT_EQ(camera->minScrollX, 108);
  EXPECT_EQ(camera->maxScrollX, 108 + 8);
  EXPECT_EQ(camera->minScrollY, 58);
  EXPECT_EQ(camera->maxScrollY, 58);
  EXPECT_DOUBLE_EQ(VxG::worldBounds->x, 108);
  EXPECT_DOUBLE_EQ(VxG::worldBounds->width, 8);
  map->follow(camera, 0, false);
  EXPECT_EQ(camera->maxScrollX, 124);
  EXPECT_DOUBLE_EQ(VxG::worldBounds->x, 108);
}

}  // namespace
