#include <gtest/gtest.h>

#include <cstdint>

#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxSprite.h"
#include "vorn/system/layer/frames/VxFrame.h"
#include "vorn/util/VxSpriteUtil.h"

using platform::display::BitmapData;
using runtime::Ref;
using vorn::VxSprite;
using vorn::util::VxSpriteUtil;

namespace {

class VxSpriteUtilTest : public EngineTest {
 protected:
  platform::backend::headless::Harness harness;

  void TearDown() override { vorn::initStatics(); }

  static Ref<VxSprite> made(uint32_t color) {
    auto sprite = runtime::make<VxSprite>();
    sprite->makeGraphic(4, 3, color);
    return sprite;
  }

  static bool everyPixelIs(const Ref<BitmapData>& bitmap, uint32_t argb) {
    for (int32_t y = 0; y < bitmap->get_height(); ++y)
      for (int32_t x = 0; x < bitmap->get_width(); ++x)
        if (bitmap->getPixel32(x, y) != argb) return false;
    return true;
  }
};

TEST_F(VxSpriteUtilTest, FillStoresTheColourWithoutBlending) {
  for (uint32_t color : {0u, 0x80FFFFFFu, 0xFF00FF00u}) {
    auto sprite = made(0xFF336699u);
    sprite->dirty = false;
    EXPECT_EQ(VxSpriteUtil::fill(sprite, color), sprite);
    EXPECT_TRUE(everyPixelIs(sprite->get_pixels(), color)) << std::hex << color;
    EXPECT_TRUE(sprite->dirty);
  }
}

TEST_F(VxSpriteUtilTest, FillDropsFrameCopiesCutFromTheOldPixels) {
  auto sprite = made(0xFF336699u);
  ASSERT_TRUE(sprite->get_frame());
  ASSERT_TRUE(everyPixelIs(sprite->get_frame()->getBitmap(), 0xFF336699u));
  VxSpriteUtil::fill(sprite, 0x40102030u);
  EXPECT_TRUE(everyPixelIs(sprite->get_frame()->getBitmap(), 0x40102030u));
}

TEST_F(VxSpriteUtilTest, FramePixelsThatAreTheBitmapNeedNoRedraw) {
  auto sprite = made(0xFF336699u);
  sprite->framePixels = sprite->get_pixels();
  sprite->dirty = false;
  VxSpriteUtil::fill(sprite, 0u);
  EXPECT_FALSE(sprite->dirty);
  EXPECT_TRUE(everyPixelIs(sprite->framePixels, 0u));
}

TEST_F(VxSpriteUtilTest, SpriteWithoutGraphicIsLeftAlone) {
  auto sprite = runtime::make<VxSprite>();
  sprite->set_cachedGraphics(nullptr);
  sprite->dirty = false;
  EXPECT_EQ(VxSpriteUtil::fill(sprite, 0xFFFFFFFFu), sprite);
  EXPECT_FALSE(sprite->dirty);
  EXPECT_EQ(VxSpriteUtil::fill(nullptr, 0u), nullptr);
}

TEST_F(VxSpriteUtilTest, FillByName) {
  auto sprite = made(0xFF336699u);
  const runtime::ClassInfo* cls = runtime::findClass("vorn.util.VxSpriteUtil");
  ASSERT_NE(cls, nullptr);
  runtime::Dynamic result =
      cls->callStatic("fill", {runtime::Dynamic(sprite), runtime::Dynamic(static_cast<int32_t>(0x80FFFFFFu))});
  EXPECT_EQ(result.as<VxSprite>(), sprite);
  EXPECT_TRUE(everyPixelIs(sprite->get_pixels(), 0x80FFFFFFu));
}

}  // namespace
