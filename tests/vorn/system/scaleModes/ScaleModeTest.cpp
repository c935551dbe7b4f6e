/*
 * Checks how the scale modes turn a window size into a fitted size, a scale and an offset, and
 * that these reach the game object on the stage. The fixture puts a game into a headless window;
 * resize changes that window and runs a frame, and expectPlaced then compares the mode, the game
 * and its input container with one row of expected numbers. Further tests cover full screen, sizes
 * of zero, the camera's share of the scale, measuring without a stage and access by name. The mode
 * and the zoom point are shared engine state, so each test resets the statics when it ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/math/VxPoint.h"
#include "vorn/system/frontEnds/CameraFrontEnd.h"
#include "vorn/system/scaleModes/BaseScaleMode.h"
#include "vorn/system/scaleModes/RatioScaleMode.h"

using platform::Lib;
using platform::backend::headless::Harness;
using platform::backend::headless::HeadlessConfig;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::VxGame;
using vorn::system::scaleModes::BaseScaleMode;
using vorn::system::scaleModes::RatioScaleMode;

namespace {

// This is the size that full screen takes on; the window itself opens at the size passed to
// Lib::create.
HeadlessConfig fullScreen1080() {
  HeadlessConfig config;
  config.displaySize = platform::backend::Size{1920, 1080};
  return config;
}

// The game as it runs: 160 by 120 at zoom 4 in a 640 by 480 window.
class ScaleModeTest : public EngineTest {
 protected:
  Harness harness{fullScreen1080()};
  Ref<VxGame> game;

  void SetUp() override {
    EngineTest::SetUp();
    Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
    game = make<VxGame>(160, 120, nullptr, 4.0, 30, 30, true);
    Lib::current()->addChild(game);
  }
  void TearDown() override { vorn::initStatics(); }

  void resize(int32_t width, int32_t height) {
    harness.resize(width, height);
    // 34 ms is just over one step at 30 frames a second (33.3 ms), so the game gets to run after
    // the resize.
    harness.frame(34);
  }
};

// The game size is the fitted area in window pixels, not the 160 by 120 of the game, and the
// offset is its top left corner. The scales are relative to the game at its zoom, so a fitted
// width of 1440 gives 1440 / (160 * 4) = 2.25.
struct Placement {
  int32_t windowWidth, windowHeight;
  double gameWidth, gameHeight;
  double scaleX, scaleY;
  double offsetX, offsetY;
};

// The window must already have the size named in p, and neither scale may be 0, since both are
// divided by. Sizes and offsets are whole numbers and compared exactly; scales come from divisions
// and are allowed rounding errors.
void expectPlaced(const BaseScaleMode& mode, const VxGame& game, const Placement& p) {
  SCOPED_TRACE(testing::Message() << p.windowWidth << "x" << p.windowHeight);
  EXPECT_EQ(mode.deviceSize->x, p.windowWidth);
  EXPECT_EQ(mode.deviceSize->y, p.windowHeight);
  EXPECT_EQ(mode.gameSize->x, p.gameWidth);
  EXPECT_EQ(mode.gameSize->y, p.gameHeight);
  EXPECT_DOUBLE_EQ(mode.scale->x, p.scaleX);
  EXPECT_DOUBLE_EQ(mode.scale->y, p.scaleY);
  EXPECT_EQ(mode.offset->x, p.offsetX);
  EXPECT_EQ(mode.offset->y, p.offsetY);
  // What reaches the display: the game object, and the container that undoes its scale.
  EXPECT_DOUBLE_EQ(game.get_scaleX(), p.scaleX);
  EXPECT_DOUBLE_EQ(game.get_scaleY(), p.scaleY);
  EXPECT_EQ(game.get_x(), p.offsetX);
  EXPECT_EQ(game.get_y(), p.offsetY);
  EXPECT_DOUBLE_EQ(game._inputContainer->get_scaleX(), 1 / p.scaleX);
  EXPECT_DOUBLE_EQ(game._inputContainer->get_scaleY(), 1 / p.scaleY);
}

TEST_F(ScaleModeTest, RatioModeFitsAndCentresTheGameInEveryWindow) {
  // At 1280 by 800 the window is wider than 4:3, so the height is filled and the width is 800 *
  // 160 / 120 = 1066.67, floored to 1066. That makes the x scale 1066 / 640 = 1.665625 but the y
  // scale 800 / 480, and the left bar (1280 - 1066) / 2 = 107.
  const std::vector<Placement> cases = {
      {640, 480, 640, 480, 1, 1, 0, 0},
      {1920, 1080, 1440, 1080, 2.25, 2.25, 240, 0},
      {1000, 500, 666, 500, 666.0 / 640, 500.0 / 480, 167, 0},  // 666.67 floored; 334 left over
      {1280, 1024, 1280, 960, 2, 2, 0, 32},                     // taller than the game: bars above and below
      {1280, 800, 1066, 800, 1.665625, 800.0 / 480, 107, 0},    // the axes differ slightly
      {641, 480, 640, 480, 1, 1, 1, 0},                         // half a pixel rounds up
      {640, 481, 640, 480, 1, 1, 0, 1},
  };
  // The rows run on one game, so each starts from the scale the row before left behind and must
  // not build on it.
  for (const Placement& p : cases) {
    resize(p.windowWidth, p.windowHeight);
    expectPlaced(*VxG::get_scaleMode(), *game, p);
  }
}

TEST_F(ScaleModeTest, BaseModeStretchesEachAxisOverTheWindow) {
  // In this mode each axis is divided on its own, 1920 / 640 = 3 and 1080 / 480 = 2.25, and as the
  // window is filled there is no offset.
  VxG::set_scaleMode(make<BaseScaleMode>());
  const std::vector<Placement> cases = {
      {640, 480, 640, 480, 1, 1, 0, 0},
      {1920, 1080, 1920, 1080, 3, 2.25, 0, 0},
      {1000, 500, 1000, 500, 1.5625, 500.0 / 480, 0, 0},
  };
  for (const Placement& p : cases) {
    resize(p.windowWidth, p.windowHeight);
    expectPlaced(*VxG::get_scaleMode(), *game, p);
  }
}

TEST_F(ScaleModeTest, FullScreenAtStartAndBack) {
  // Opaque red tells the camera's area from the black bars in the pixel checks below.
  VxG::cameras->set_bgColor(0xFFFF0000u);
  VxG::set_fullscreen(true);
  harness.frame(34);
  expectPlaced(*VxG::get_scaleMode(), *game, {1920, 1080, 1440, 1080, 2.25, 2.25, 240, 0});
  // The camera's view covers exactly the fitted area, between two black bars.
  auto frame = harness.renderFrame();
  // The view runs from x = 240 up to, but not including, 240 + 1440 = 1680. The top, middle and
  // last rows show that it also fills the full height.
  for (int32_t y : {0, 540, 1079}) {
    EXPECT_EQ(frame->getPixel32(239, y), 0xFF000000u) << y;
    EXPECT_EQ(frame->getPixel32(240, y), 0xFFFF0000u) << y;
    EXPECT_EQ(frame->getPixel32(1679, y), 0xFFFF0000u) << y;
    EXPECT_EQ(frame->getPixel32(1680, y), 0xFF000000u) << y;
  }
  VxG::set_fullscreen(false);
  harness.frame(34);
  expectPlaced(*VxG::get_scaleMode(), *game, {640, 480, 640, 480, 1, 1, 0, 0});
}

// A minimised window reports 0 by 0; the game keeps its place instead of
// taking a scale of 0 that the tray and the input container would divide by.
TEST_F(ScaleModeTest, AZeroByZeroResizeChangesNoScale) {
  resize(1920, 1080);
  const Placement before{1920, 1080, 1440, 1080, 2.25, 2.25, 240, 0};
  // A zero on one side is enough for the resize to be ignored, and the mode's deviceSize then
  // stays at 1920 by 1080 as well.
  for (auto [w, h] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {0, 1080}, {1920, 0}}) {
    resize(w, h);
    expectPlaced(*VxG::get_scaleMode(), *game, before);
  }
}

TEST_F(ScaleModeTest, TheCurrentCamerasScaleIsTheZoomTheGameObjectLeavesOut) {
  // Keeps the shared zoom point itself, so that later checks see whether measuring writes into it
  // or puts another in its place.
  auto zoom = BaseScaleMode::zoom;
  VxG::camera->setScale(2, 8);
  VxG::resizeGame(1920, 1080);
  EXPECT_EQ(BaseScaleMode::zoom, zoom) << "overwritten in place";
  EXPECT_EQ(zoom->x, 2);
  EXPECT_EQ(zoom->y, 8);
  // The fitted size asks for 1440 / 160 = 9 in all on each axis. The camera supplies 2 and 8 of
  // that, which leaves 4.5 and 1.125 for the game object.
  EXPECT_DOUBLE_EQ(game->get_scaleX(), 1440.0 / 160 / 2);
  EXPECT_DOUBLE_EQ(game->get_scaleY(), 1080.0 / 120 / 8);

  // A current camera that was removed and destroyed, and none at all: the default zoom.
  VxG::cameras->remove(VxG::camera);
  VxG::resizeGame(1920, 1080);
  EXPECT_EQ(zoom->x, 4);
  EXPECT_DOUBLE_EQ(game->get_scaleX(), 2.25);
  VxG::camera = nullptr;
  VxG::resizeGame(640, 480);
  EXPECT_EQ(zoom->y, 4);
  EXPECT_DOUBLE_EQ(game->get_scaleY(), 1);
}

TEST(ScaleModeStatic, TheGameIsMeasuredAtConstructionWithTheDefaultZoom) {
  // There is no fixture here, so the test clears what earlier tests left in the statics by itself.
  vorn::initStatics();
  {
    Harness harness;
    Lib::create(nullptr, 1920, 1080, 30, 0, 0, "t");
    // No mode has been set, so this is the one in place from the start.
    ASSERT_NE(dynamic_cast<RatioScaleMode*>(VxG::get_scaleMode().get()), nullptr);
    auto game = make<VxGame>(160, 120, nullptr, 4.0, 30, 30, true);  // not on the stage: no camera yet
    EXPECT_EQ(VxG::camera, nullptr);
    EXPECT_DOUBLE_EQ(game->get_scaleX(), 2.25);
    EXPECT_EQ(game->get_x(), 240);
    // The reset stands inside the block so that the statics are cleared while the harness still
    // exists.
    vorn::initStatics();
  }
}

TEST(ScaleModeStatic, FieldsAndTheStaticZoomByName) {
  vorn::initStatics();
  // With no game object to supply them, the size and default zoom used for measuring are set by
  // hand; 500 * 160 / 120 is then floored to 666.
  VxG::width = 160;
  VxG::height = 120;
  vorn::VxCamera::defaultZoom = 4;
  auto mode = make<RatioScaleMode>();
  runtime::callMethod(mode, "onMeasure", {1000, 500});  // no game: only the fields change
  auto gameSize = runtime::getField(mode, "gameSize").as<vorn::math::VxPoint>();
  EXPECT_EQ(gameSize, mode->gameSize);
  EXPECT_EQ(gameSize->x, 666);
  auto replaced = vorn::math::VxPoint::get(1, 2);
  runtime::setField(mode, "offset", runtime::Dynamic(replaced));
  // Setting the field by name puts in the very point that was passed, not a copy of its numbers.
  EXPECT_EQ(mode->offset, replaced);
  // The lookup goes through the derived class but must yield the base class's one shared point.
  EXPECT_EQ(RatioScaleMode::staticClass().getStatic("zoom").as<vorn::math::VxPoint>(), BaseScaleMode::zoom);
  EXPECT_EQ(BaseScaleMode::zoom->x, 4);
  vorn::initStatics();
}

}  // namespace
