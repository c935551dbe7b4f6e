#include "vorn/system/VxBGSprite.h"

#include <cstdint>
#include <vector>

#include "platform/display/BitmapData.h"
#include "support/EngineTest.h"
#include "support/GameFrameTest.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxState.h"
#include "vorn/VxSubState.h"
#include "vorn/system/frontEnds/CameraFrontEnd.h"
#include "vorn/system/layer/DrawStackItem.h"
#include "vorn/system/layer/frames/VxFrame.h"

using runtime::make;
using runtime::Ref;
using vorn::VxCamera;
using vorn::VxG;
using vorn::system::VxBGSprite;

namespace {

class VxBGSpriteTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    VxG::width = 160;
    VxG::height = 120;
  }
  // The records the sprite appended to the camera's current batch for its graphic.
  static std::vector<double> records(const Ref<VxCamera>& camera, const Ref<VxBGSprite>& bg) {
    auto item = camera->getDrawStackItem(bg->get_cachedGraphics(), bg->isColored, bg->get_blendInt(), false);
    return {item->drawData.begin(), item->drawData.begin() + item->position};
  }
};

TEST_F(VxBGSpriteTest, CoversEachVisibleCameraWhateverItsOwnPlacement) {
  auto big = make<VxCamera>(0, 0, 640, 480, 1);
  auto small = make<VxCamera>(10, 10, 320, 240, 1);
  auto hidden = make<VxCamera>(0, 0, 100, 100, 1);
  auto gone = make<VxCamera>(0, 0, 100, 100, 1);
  hidden->set_visible(false);
  gone->set_exists(false);
  auto bg = make<VxBGSprite>();
  bg->set_cameras(std::make_shared<VxBGSprite::CameraList>(VxBGSprite::CameraList{hidden, big, gone, small}));
  EXPECT_EQ(bg->get_pixels()->get_width(), 1);
  EXPECT_EQ(bg->get_pixels()->getPixel32(0, 0), 0u);
  EXPECT_EQ(bg->scrollFactor->x, 0);

  // Neither the sprite's own place, scale and angle nor a camera's scroll move it.
  bg->setPosition(33, 44);
  bg->scale->set(3, 3);
  bg->set_angle(45);
  small->scroll->set(100, 50);
  bg->draw();
  const double tile = bg->get_frame()->tileID;
  EXPECT_EQ(records(big, bg), (std::vector<double>{320, 240, tile, 640, 0, 0, 480, 1}));
  EXPECT_EQ(records(small, bg), (std::vector<double>{160, 120, tile, 320, 0, 0, 240, 1}));
  EXPECT_TRUE(records(hidden, bg).empty());
  EXPECT_TRUE(records(gone, bg).empty());

  // Tinted and faded: the colour's components come before the alpha.
  big->clearDrawStack();
  bg->set_color(0xFF0000);
  bg->set_alpha(0.5);
  bg->set_cameras(std::make_shared<VxBGSprite::CameraList>(VxBGSprite::CameraList{big}));
  bg->draw();
  EXPECT_EQ(records(big, bg), (std::vector<double>{320, 240, tile, 640, 0, 0, 480, 1, 0, 0, 0.5}));

  // Each background sprite has a cache entry of its own.
  EXPECT_NE(make<VxBGSprite>()->get_cachedGraphics(), bg->get_cachedGraphics());
}

// A substate's veil over a game whose two cameras differ in size and colour.
class VeiledScene : public vorn::VxState {
  VORN_CLASS()
 public:
  Ref<vorn::VxSubState> overlay;
  void create() override {
    (*VxG::cameras->list)[0]->bgColor = 0xFFFFFFFFu;
    auto second = make<VxCamera>(400, 300, 40, 30, 2);
    second->bgColor = 0xFFFF0000u;
    VxG::cameras->add(second);
    overlay = make<vorn::VxSubState>();
    openSubState(overlay);
  }
};

const runtime::ClassInfo& VeiledScene::staticClass() {
  static const runtime::ClassInfo info("test.bg.VeiledScene", &vorn::VxState::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<VeiledScene>(c).creatable(); });
  return info;
}

class VxBGSpriteFrameTest : public GameFrameTest {};

TEST_F(VxBGSpriteFrameTest, ASubstateVeilsEveryCamera) {
  auto scene = startGame<VeiledScene>(2);
  ASSERT_TRUE(scene);
  // Freshly made, the pixel is transparent: nothing shows.
  auto clear = harness.renderFrame();
  EXPECT_EQ(clear->getPixel32(10, 10), 0xFFFFFFFFu);
  EXPECT_EQ(clear->getPixel32(440, 330), 0xFFFF0000u);

  scene->overlay->set_bgColor(0x80000000u);
  harness.frames(1);
  auto veiled = harness.renderFrame();
  const uint32_t grey = veiled->getPixel32(10, 10);
  EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF);
  EXPECT_NEAR(static_cast<int>(grey & 0xFF), 127, 1);
  for (auto [x, y] : {std::pair{0, 0}, {639, 479}, {399, 299}, {480, 360}})
    EXPECT_EQ(veiled->getPixel32(x, y), grey) << x << "," << y;
  // The second camera, 80 x 60 stage pixels at (400, 300), is veiled over its whole area.
  for (auto [x, y] : {std::pair{400, 300}, {479, 359}, {440, 330}}) {
    const uint32_t red = veiled->getPixel32(x, y);
    EXPECT_NEAR(static_cast<int>((red >> 16) & 0xFF), 127, 1) << x << "," << y;
    EXPECT_EQ(red & 0xFFFF, 0u) << x << "," << y;
  }
}

}  // namespace
