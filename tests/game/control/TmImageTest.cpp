// Atlas frames: every frame of the table, cut by name, is its atlas rectangle
// bit for bit at its paste point in a bitmap of its size, the rest transparent.

#include <gtest/gtest.h>

#include <string>

#include "game/control/Image_Atlas.h"
#include "game/control/TmImage.h"
#include "platform/display/BitmapData.h"
#include "support/GameTest.h"

namespace {

using control::TmImage;
using platform::display::BitmapData;
using runtime::Ref;

class TmImageTest : public GameTest {
 protected:
  Ref<control::Image_Atlas> atlas;
  void SetUp() override {
    GameTest::SetUp();
    atlas = TmImage::IMAGE_ATLAS();
  }

  // The frame's bitmap against the atlas, pixel by pixel.
  void expectCut(const Ref<BitmapData>& bitmap, const TmImage::Frame& f, const std::string& name) {
    const int* v = f.values;
    bool padded = f.count == 8;
    int width = padded ? v[6] : v[2], height = padded ? v[7] : v[3];
    int px = padded ? v[4] : 0, py = padded ? v[5] : 0;
    ASSERT_EQ(bitmap->get_width(), width) << name;
    ASSERT_EQ(bitmap->get_height(), height) << name;
    ASSERT_TRUE(bitmap->get_transparent()) << name;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        bool inside = x >= px && x < px + v[2] && y >= py && y < py + v[3];
        uint32_t want = inside ? atlas->getPixel32(v[0] + x - px, v[1] + y - py) : 0u;
        ASSERT_EQ(bitmap->getPixel32(x, y), want) << name << " at " << x << "," << y;
      }
  }
};

TEST_F(TmImageTest, EveryFrameIsItsAtlasRectangle) {
  ASSERT_EQ(atlas->get_width(), 256);
  ASSERT_EQ(atlas->get_height(), 256);
  ASSERT_EQ(TmImage::table().size(), 30u);
  for (const TmImage::Frame& f : TmImage::table()) {
    std::string name = f.name;
    if (name.empty()) continue;
    expectCut(TmImage::image(name), f, name);
  }
  // The padding the table gives: the strip's last columns and the medal's first frame stay empty.
  Ref<BitmapData> coin = TmImage::image("coin");
  EXPECT_EQ(coin->get_width(), 32);
  for (int y = 0; y < 8; ++y) EXPECT_EQ(coin->getPixel32(30, y) | coin->getPixel32(31, y), 0u);
  Ref<BitmapData> glass = TmImage::image("glass");
  for (int y = 0; y < 24; ++y) EXPECT_EQ(glass->getPixel32(0, y) | glass->getPixel32(7, y), 0u);
}

TEST_F(TmImageTest, OtherNamesGetTheErrorMarker) {
  const TmImage::Frame& marker = TmImage::table().back();
  EXPECT_EQ(std::string(marker.name), "");
  for (const char* name : {"Coin", "", "nothing", "coin "}) expectCut(TmImage::image(name), marker, name);
  EXPECT_EQ(&TmImage::frameOf("Coin"), &marker);
}

TEST_F(TmImageTest, EachCallGivesANewBitmapAndKeepsPartialAlpha) {
  Ref<BitmapData> a = TmImage::image("glass"), b = TmImage::image("glass");
  ASSERT_NE(a, b);
  // The glass has semi-transparent pixels: they are copied, not blended.
  bool partial = false;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 8; ++x) {
      uint32_t alpha = a->getPixel32(x, y) >> 24;
      partial = partial || (alpha > 0 && alpha < 255);
    }
  EXPECT_TRUE(partial);
  uint32_t before = b->getPixel32(3, 3);
  a->setPixel32(3, 3, before ^ 0xFFFFFFFFu);
  EXPECT_EQ(b->getPixel32(3, 3), before);
}

}  // namespace
