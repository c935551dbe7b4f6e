// Whole frames of the game loop with two cameras: the main one shaking, a
// small second one fading out to white, both drawing the same world of tiled
// floor and sprites through their batches. Compared with tests/golden/.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/display/Tilesheet.h"
#include "runtime/Reflect.h"
#include "support/GameFrameTest.h"
#include "support/Golden.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/VxState.h"
#include "vorn/system/layer/TileSheetExt.h"
#include "vorn/system/frontEnds/CameraFrontEnd.h"
#include "vorn/util/loaders/CachedGraphics.h"

using platform::Lib;
using platform::backend::headless::Harness;
using platform::backend::headless::HeadlessConfig;
using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;
using vorn::VxCamera;
using vorn::VxG;
using vorn::util::loaders::CachedGraphics;

namespace {

// A 24 x 16 sprite (opaque body, soft rim) and an 8 x 8 floor block side by side.
Ref<CachedGraphics> makeAtlas() {
  auto bitmap = make<BitmapData>(32, 16, true, 0u);
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 24; ++x) {
      // An ellipse test around (12, 8) without square roots. The limit 470 reaches about 10.8
      // pixels across and 7.2 down, and 560 widens that to about 11.8 and 7.9 for the soft rim.
      int32_t dx = x - 12, dy = y - 8, d = dx * dx * 4 + dy * dy * 9;
      uint32_t v = 0;
      if (d <= 470)
        v = 0xFF000000u | uint32_t(60 + x * 8) << 16 | uint32_t(40 + y * 12) << 8 | uint32_t(220 - x * 6);
      else if (d <= 560)
        v = 0x80101010u;
      // The eye lies right of and above the centre, so mirrored, flipped and turned copies all
      // look different.
      if (x >= 14 && x <= 16 && y >= 5 && y <= 7) v = 0xFF000000u;  // an eye shows the facing
      bitmap->setPixel32(x, y, v);
    }
  // A light top row and light diagonals every fourth pixel make a shifted or wrongly scaled block
  // visible.
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 8; ++x)
      bitmap->setPixel32(24 + x, y, (x + y) % 4 == 0 || y == 0 ? 0xFFE0C080u : 0xFF806040u);
  auto graphic = make<CachedGraphics>("atlas", bitmap);
  auto sheet = graphic->get_tilesheet()->tileSheet;
  // Each point is half the tile's size, so quads are placed, turned and mirrored about their
  // centres. The order of the calls fixes the ids: 0 for the sprite, 1 for the block.
  sheet->addTileRect({0, 0, 24, 16}, platform::geom::Point{12, 8});
  sheet->addTileRect({24, 0, 8, 8}, platform::geom::Point{4, 4});
  return graphic;
}

// The world: a floor row, a stack of blocks, and sprites plain, mirrored,
// turned, enlarged, half transparent and tinted.
class CameraScene : public vorn::VxState {
  VORN_CLASS()
 public:
  Ref<CachedGraphics> atlas;
  Ref<VxCamera> second;

  // Gives the two cameras different scroll, zoom, background and effects, so mixing them up would
  // change the picture.
  void create() override {
    atlas = makeAtlas();
    VxG::camera->bgColor = 0xFF203040u;
    VxG::camera->scroll->set(6, 0);
    // Ten seconds is far longer than the test runs, so the shake is still going when the frame is
    // taken.
    VxG::camera->shake(0.02, 10);
    // 56 x 42 at zoom 3 covers 168 x 126 pixels, from (448, 16) to (616, 142), which lies inside
    // the 640 x 480 window.
    second = make<VxCamera>(448, 16, 56, 42, 3);
    second->bgColor = 0xFF402818u;
    second->scroll->set(64, 62);
    second->fade(0xFFFFFFFFu, 1);
    // Adding it to the shared list is what puts the camera into the game loop.
    VxG::cameras->add(second);
  }

  void draw() override {
    VxState::draw();
    auto cameras = get_cameras();
    // The same world goes to each camera in turn, and each one collects it in its own batches.
    for (size_t i = 0; i < cameras->size(); ++i) drawWorld((*cameras)[i]);
  }

 private:
  struct Quad {
    double x, y, id, a, b, c, d;
    bool tinted;
    double alpha;
  };

  // Draws floor, stack and sprites in a fixed order, on which the batch count depends: the tinted
  // sprite comes second to last and so splits the plain ones.
  void drawWorld(const Ref<VxCamera>& camera) {
    const double turn = 30 * M_PI / 180;
    const Quad sprites[] = {
        {40, 92, 0, 1, 0, 0, 1, false, 1},
        {70, 92, 0, -1, 0, 0, 1, false, 1},
        {100, 60, 0, std::cos(turn), -std::sin(turn), std::sin(turn), std::cos(turn), false, 1},
        {126, 88, 0, 1.5, 0, 0, 1.5, false, 1},
        {80, 40, 0, 1, 0, 0, 1, false, 0.5},
        {30, 50, 0, 1, 0, 0, 1, true, 1},
        {140, 40, 0, 1, 0, 0, -1, false, 1},
    };
    // 21 blocks centred 8 apart cover x from 0 to 168 and y from 112 to 120. The stack stands on
    // them, its lowest block centred at 108.
    for (int i = 0; i < 21; ++i) put(camera, {i * 8.0 + 4, 116, 1, 1, 0, 0, 1, false, 1});
    for (int j = 0; j < 4; ++j) put(camera, {92, 108.0 - 8 * j, 1, 1, 0, 0, 1, false, 1});
    for (const Quad& q : sprites) put(camera, q);
  }

  // Writes one quad at the end of the current batch, in view coordinates, so the camera's scroll
  // is taken off here.
  void put(const Ref<VxCamera>& camera, const Quad& q) {
    auto item = camera->getDrawStackItem(atlas, q.tinted, 0);
    std::vector<double> record = {q.x - camera->scroll->x, q.y - camera->scroll->y, q.id, q.a, q.b, q.c, q.d};
    // The three colour values belong between the matrix and the alpha, so they must go in before
    // alpha is appended.
    if (q.tinted) record.insert(record.end(), {1.0, 0.45, 0.35});
    record.push_back(q.alpha * camera->get_alpha());
    size_t at = static_cast<size_t>(item->position);
    // A reused item may already be long enough, so it is only ever enlarged; position tells where
    // the next record starts.
    if (item->drawData.size() < at + record.size()) item->drawData.resize(at + record.size());
    std::copy(record.begin(), record.end(), item->drawData.begin() + static_cast<std::ptrdiff_t>(at));
    item->position = static_cast<int32_t>(at + record.size());
  }
};

const runtime::ClassInfo& CameraScene::staticClass() {
  // Built once, on the first call, which also asks for the parent's class info and so makes sure
  // it exists first.
  static const runtime::ClassInfo info("test.CameraScene", &vorn::VxState::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<CameraScene>(c).creatable(); });
  return info;
}

HeadlessConfig fullHd() {
  HeadlessConfig config;
  // The display size matters for the full-screen test, where the stage is expected to take it
  // over.
  config.displaySize = {1920, 1080};
  return config;
}

class VxCameraGoldenTest : public GameFrameTest {
 protected:
  VxCameraGoldenTest() : GameFrameTest(fullHd()) {}

  Ref<CameraScene> start() { return startGame<CameraScene>(2); }
};

TEST_F(VxCameraGoldenTest, TwoCamerasWithShakeAndFadeInTheWindow) {
  auto scene = start();
  ASSERT_TRUE(scene);
  // Fourteen frames stop the one-second fade partway, so the white cover and the world under it
  // are both in the picture.
  harness.frames(14);
  // Three batches a camera: floor and plain sprites, the tinted one, the last sprite.
  EXPECT_EQ(vorn::system::layer::TileSheetExt::DRAWCALLS, 6);
  EXPECT_GT(scene->second->get_fxFadeAlpha(), 0.3);
  EXPECT_LT(scene->second->get_fxFadeAlpha(), 0.7);
  EXPECT_TRUE(golden::matches(*harness.renderFrame(), "camera_scene_640x480"));
}

TEST_F(VxCameraGoldenTest, TwoCamerasWithShakeAndFadeInFullScreen) {
  auto scene = start();
  ASSERT_TRUE(scene);
  VxG::set_fullscreen(true);
  harness.frames(14);
  // Checked before the comparison, so a failed switch to full screen is reported as such and not
  // as a wrong picture.
  ASSERT_EQ(Lib::stage()->get_stageWidth(), 1920);
  ASSERT_EQ(Lib::stage()->get_stageHeight(), 1080);
  EXPECT_TRUE(golden::matches(*harness.renderFrame(), "camera_scene_1920x1080"));
}

}  // namespace
