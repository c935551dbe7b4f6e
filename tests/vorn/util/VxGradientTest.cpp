/*
 * Exercises the gradient helper by reading back cache entries, matrix values and pixels. A request
 * is first normalised (size, chunk size), then looked up in VxG::bitmap under a text key and drawn
 * only if nothing is cached there, so several tests compare the returned references to show that
 * two requests met in one entry. The overlay tests draw such a cached bitmap onto a destination
 * and then check that the cached one is still usable. The cache is static state, so the fixture
 * reinitialises the engine statics after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/util/VxGradient.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace {

using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::util::VxGradient;

class VxGradientTest : public EngineTest {
 protected:
  platform::backend::headless::Harness harness;

  // Runs before the harness member is destroyed, so the statics are set up again while the
  // platform still exists.
  void TearDown() override { vorn::initStatics(); }
};

// The shift binds tighter than the mask, so this is (c >> 16) & 0xFF: 0xFFFF0000 gives 0xFF, with
// the alpha byte cut off.
uint32_t red(uint32_t c) { return c >> 16 & 0xFF; }
uint32_t blue(uint32_t c) { return c & 0xFF; }

TEST_F(VxGradientTest, AGradientIsCachedUnderTheKeyOfItsParameters) {
  const Ref<BitmapData> g = VxGradient::createGradientBitmapData(16, 8, {0xFFFF0000u, 0x800000FFu});
  // A colour enters the key as its RGB part in decimal, then its alpha: 0xFF0000 is 16711680 with
  // alpha 255, and 0x800000FF is 255 with alpha 0x80 = 128.
  const std::string key = "Gradient: 16 x 8, colors: [16711680_255, 255_128, ], chunkSize: 1, rotation: 90";
  ASSERT_TRUE(VxG::bitmap->checkCache(key));
  EXPECT_EQ(VxG::bitmap->get(key)->bitmap, g);
  EXPECT_EQ(g->get_width(), 16);
  EXPECT_EQ(g->get_height(), 8);
  // Interpolation is not part of the key.
  EXPECT_EQ(VxGradient::createGradientBitmapData(16, 8, {0xFFFF0000u, 0x800000FFu}, 1, 90, false), g);

  // Width 0 and height -3 are both raised to 1 before the key is built, so the entry is found
  // under 1 x 1.
  const Ref<BitmapData> tiny = VxGradient::createGradientBitmapData(0, -3, {0xFFFF0000u, 0xFF0000FFu});
  EXPECT_EQ(tiny->get_width(), 1);
  EXPECT_EQ(tiny->get_height(), 1);
  EXPECT_TRUE(VxG::bitmap->checkCache("Gradient: 1 x 1, colors: [16711680_255, 255_255, ], chunkSize: 1, rotation: 90"));
}

TEST_F(VxGradientTest, TheMatrixSpreadsStopsEvenlyAndTakesAlphaFromEachColour) {
  const struct {
    std::vector<uint32_t> colors;
    std::vector<int32_t> ratio;
  } cases[] = {
      {{1, 2}, {0, 255}},
      {{1, 2, 3}, {0, 127, 255}},
      {{1, 2, 3, 4}, {0, 85, 170, 255}},
      {{1, 2, 3, 4, 5}, {0, 63, 126, 189, 255}},
      {{0x80FFFFFFu}, {0, 255}},  // one colour is drawn as two
      {{}, {}},
  };
  // The expected stops are multiples of a whole-number step with the last one set to 255. Five
  // colours give 255 / 4 = 63, hence 63, 126, 189 and then 255 rather than 252.
  for (const auto& c : cases) EXPECT_EQ(VxGradient::createGradientMatrix(4, 4, c.colors).ratio, c.ratio);
  const auto m = VxGradient::createGradientMatrix(4, 4, {0x80FFFFFFu, 0xFF000000u});
  // Alpha is the top byte scaled to 0..1: 0x80 is 128, so 128 / 255.
  EXPECT_EQ(m.alpha, (std::vector<double>{128 / 255.0, 1.0}));
  EXPECT_EQ(VxGradient::createGradientMatrix(4, 4, {0x80FFFFFFu}).alpha.size(), 2u);
}

TEST_F(VxGradientTest, ItRunsTopToBottomAndTheArrayIsItsFirstColumn) {
  const auto column = VxGradient::createGradientArray(4, 32, {0xFFFF0000u, 0xFF0000FFu});
  ASSERT_EQ(column.size(), 32u);
  // Over 32 rows a channel moves about 8 per row, so the first and last rows lie close to the pure
  // colours without having to equal them.
  EXPECT_GT(red(column[0]), 240u);
  EXPECT_LT(blue(column[0]), 15u);
  EXPECT_GT(blue(column[31]), 240u);
  // Equal neighbours are allowed; red must only not rise on the way down.
  for (std::size_t y = 1; y < column.size(); ++y) EXPECT_LE(red(column[y]), red(column[y - 1])) << y;
  const Ref<BitmapData> g = VxGradient::createGradientBitmapData(4, 32, {0xFFFF0000u, 0xFF0000FFu});
  // Column 3 is the far edge of the bitmap, so a match with the array also shows that the colour
  // does not vary across a row.
  for (int32_t y = 0; y < 32; ++y) EXPECT_EQ(g->getPixel32(3, y), column[static_cast<std::size_t>(y)]) << y;
}

TEST_F(VxGradientTest, ChunksDrawBandsAndOddInputsHaveAnAnswer) {
  // 10 / 4 gives 2 computed rows stretched 4 times: two bands and 2 empty rows.
  const Ref<BitmapData> banded = VxGradient::createGradientBitmapData(10, 10, {0xFFFF0000u, 0xFF0000FFu}, 4);
  for (int32_t y = 1; y < 4; ++y) EXPECT_EQ(banded->getPixel32(5, y), banded->getPixel32(5, 0)) << y;
  for (int32_t y = 5; y < 8; ++y) EXPECT_EQ(banded->getPixel32(5, y), banded->getPixel32(5, 4)) << y;
  EXPECT_NE(banded->getPixel32(5, 0), banded->getPixel32(5, 4));
  EXPECT_EQ(banded->getPixel32(5, 8), 0u);
  EXPECT_EQ(banded->getPixel32(5, 9), 0u);

  // A chunk size below 1 counts as 1.
  const Ref<BitmapData> plain = VxGradient::createGradientBitmapData(6, 6, {0xFFFF0000u, 0xFF0000FFu}, 1);
  // The same reference comes back because the chunk size is raised to 1 before the key is made; a
  // key holding 0 or -2 would create separate entries.
  EXPECT_EQ(VxGradient::createGradientBitmapData(6, 6, {0xFFFF0000u, 0xFF0000FFu}, 0), plain);
  EXPECT_EQ(VxGradient::createGradientBitmapData(6, 6, {0xFFFF0000u, 0xFF0000FFu}, -2), plain);

  // One colour is a flat band of it; no colour a transparent bitmap.
  const Ref<BitmapData> flat = VxGradient::createGradientBitmapData(5, 5, {0xFF336699u});
  const Ref<BitmapData> none = VxGradient::createGradientBitmapData(5, 5, {});
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 5; ++x) {
      EXPECT_EQ(flat->getPixel32(x, y), 0xFF336699u) << x << "," << y;
      EXPECT_EQ(none->getPixel32(x, y), 0u) << x << "," << y;
    }
}

TEST_F(VxGradientTest, AnOverlayLeavesTheCachedGradientAliveForTheNextRequest) {
  auto dest = make<BitmapData>(40, 20, true, 0xFF00FF00u);
  const std::vector<uint32_t> colors = {0xFFFF0000u, 0xFF0000FFu};
  // A width of 100 exceeds the 40 pixels of the destination, while 10 rows starting at y = 5 fit
  // within its 20.
  VxGradient::overlayGradientOnBitmapData(dest, 100, 10, colors, 0, 5);
  // Cut to the destination's width before it is made, so cached at 40 wide.
  const std::string key = vorn::util::detail::gradientCacheKey(40, 10, colors, 1, 90);
  ASSERT_TRUE(VxG::bitmap->checkCache(key));
  const Ref<BitmapData> again = VxGradient::createGradientBitmapData(40, 10, colors);
  EXPECT_EQ(again, VxG::bitmap->get(key)->bitmap);
  EXPECT_EQ(again->get_width(), 40);  // not disposed
  EXPECT_GT(red(again->getPixel32(0, 0)), 240u);
  // Copied with its alpha merged at (0, 5); the rows above stay green.
  EXPECT_EQ(dest->getPixel32(10, 4), 0xFF00FF00u);
  // Both colours are opaque, so merging replaces the green completely and the pixels must match
  // exactly. Destination row 14 is gradient row 14 - 5 = 9, its last.
  EXPECT_EQ(dest->getPixel32(10, 5), again->getPixel32(10, 0));
  EXPECT_EQ(dest->getPixel32(10, 14), again->getPixel32(10, 9));
}

TEST_F(VxGradientTest, AnOverlayOnASpriteStampsTheGradientIntoItsPixels) {
  auto sprite = make<vorn::VxSprite>();
  sprite->makeGraphic(8, 8, 0xFF000000u, true);
  // Four columns from x = 2 cover 2 to 5, so columns 1 and 6 must stay black; the height of 20 is
  // cut to 8.
  vorn::util::VxGradient::overlayGradientOnVxSprite(sprite, 4, 20, {0xFFFFFFFFu}, 2, 0);
  const Ref<BitmapData> pixels = sprite->get_pixels();
  EXPECT_EQ(pixels->getPixel32(2, 0), 0xFFFFFFFFu);
  EXPECT_EQ(pixels->getPixel32(5, 7), 0xFFFFFFFFu);  // cut to the sprite's height
  EXPECT_EQ(pixels->getPixel32(1, 0), 0xFF000000u);
  EXPECT_EQ(pixels->getPixel32(6, 0), 0xFF000000u);

  // The sprite that carried the gradient is gone; the gradient stays cached and alive.
  const std::string key = vorn::util::detail::gradientCacheKey(4, 8, {0xFFFFFFFFu}, 1, 90);
  // The key carries the cut height of 8, not the requested 20.
  ASSERT_TRUE(VxG::bitmap->checkCache(key));
  EXPECT_EQ(VxG::bitmap->get(key)->bitmap->getPixel32(0, 0), 0xFFFFFFFFu);
}

}  // namespace
