// The progress bar's images in the bitmap cache, its fill frames and the
// quads it draws.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../VxSpriteFixture.h"
#include "support/GameFrameTest.h"
#include "vorn/VxState.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/ui/VxBar.h"
#include "vorn/util/VxGradient.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace {

using platform::display::BitmapData;
using platform::geom::Rectangle;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::ui::VxBar;
using vorn::ui::VxBarFillDirection;
using vorn::util::loaders::CachedGraphics;

// Allowance for rectangles and positions worked out from fractions such as 5.1. Frame ids, colours
// and counts are compared exactly.
constexpr double kNear = 1e-12;

// Draws bars to the fixture's camera and reads the draw stack back as plain numbers, eight to a
// quad: the centre at 0 and 1, the frame id at 2, the four matrix terms at 3 to 6 and the alpha at
// 7. The empty image comes first, so the values of the fill start at index 8 and are there when
// something is filled.
class VxBarDrawTest : public VxSpriteFixture {
 protected:
  Ref<VxBar> bar(Ref<VxBarFillDirection> direction = nullptr, double x = 10, double y = 20) {
    auto b = make<VxBar>(x, y, direction);
    // Ties the bar to the camera whose stack drawn() reads.
    b->set_cameras(cameras);
    return b;
  }
  std::vector<double> drawn(const Ref<VxBar>& b) {
    // Quads left from an earlier draw would otherwise be counted again.
    camera->clearDrawStack();
    b->draw();
    return records();
  }
  // The rectangle of the fill frame the bar shows now.
  static Rectangle fillRect(const VxBar& b, const std::vector<double>& quads) {
    // Index 10 is 8 + 2, the fill quad's frame id, so the list must hold both quads.
    return b.get_cachedFrontGraphics()->get_tilesheet()->tileSheet->getTileRect(static_cast<int32_t>(quads[10]));
  }
};

TEST_F(VxBarDrawTest, ADefaultBarCachesItsTwoImagesUnderTheirKeys) {
  auto b = bar();
  // The keys spell a colour as alpha, a dot and the RGB value in decimal: 20736 is 0x005100 and
  // 62464 is 0x00F400.
  const Ref<CachedGraphics> empty = VxG::bitmap->get("empty: 100x10:255.20736showBorder: false");
  const Ref<CachedGraphics> fill = VxG::bitmap->get("filled: 100x10:255.62464showBorder: false");
  ASSERT_TRUE(empty && fill);
  EXPECT_EQ(b->get_cachedGraphics(), empty);
  EXPECT_EQ(b->get_cachedFrontGraphics(), fill);
  EXPECT_EQ(empty->bitmap->getPixel32(99, 9), 0xFF005100u);
  EXPECT_EQ(fill->bitmap->getPixel32(0, 0), 0xFF00F400u);
  EXPECT_EQ(b->get_filledBarFrames().size(), 200u);

  // A bordered 4 x 3 bar: one pixel of the border round a 2 x 1 centre.
  auto bordered = make<VxBar>(0, 0, nullptr, 4, 3, nullptr, "", 0, 100, true);
  const Ref<BitmapData> image = bordered->get_cachedGraphics()->bitmap;
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 4; ++x)
      EXPECT_EQ(image->getPixel32(x, y), (x == 1 || x == 2) && y == 1 ? 0xFF005100u : 0xFFFFFFFFu) << x << "," << y;
  // The border's colour joins the key: 16777215 is 0xFFFFFF, so a bar with another border colour
  // gets another entry.
  EXPECT_TRUE(VxG::bitmap->checkCache("empty: 4x3:255.20736showBorder: trueborder: 255.16777215"));
}

TEST_F(VxBarDrawTest, TheFillQuadShowsTheFrameOfThePercentAtItsPlace) {
  const struct {
    Ref<VxBarFillDirection> direction;
    double percent;
    // Frame 0 belongs to 1 percent, so percent p covers p - 1 hundredths in the growing
    // directions: 49 of 100 pixels at 50, and 99 × 0.1 = 9.9 at 100. The outside-in directions
    // take the same share away from the whole bar: 10 - 1 = 9 high at 11 percent.
    Rectangle frame;
    // A frame from 0 to 49 has its centre at 24.5, and 24.5 - 50 = -25.5. For RIGHT_TO_LEFT at 30
    // it is 71 + 14.5 - 50 = 35.5. Frames that shrink or grow evenly on both sides stay at 0.
    double dx, dy;  // of the fill quad's centre from the bar's centre
  } cases[] = {
      {VxBarFillDirection::LEFT_TO_RIGHT, 50, {0, 0, 49, 10}, -25.5, 0},
      {VxBarFillDirection::RIGHT_TO_LEFT, 30, {71, 0, 29, 10}, 35.5, 0},
      {VxBarFillDirection::HORIZONTAL_OUTSIDE_IN, 1, {0, 0, 100, 10}, 0, 0},
      {VxBarFillDirection::HORIZONTAL_OUTSIDE_IN, 100, {49.5, 0, 1, 10}, 0, 0},
      {VxBarFillDirection::HORIZONTAL_INSIDE_OUT, 51, {25, 0, 50, 10}, 0, 0},
      {VxBarFillDirection::BOTTOM_TO_TOP, 50, {0, 5.1, 100, 4.9}, 0, 2.55},
      {VxBarFillDirection::TOP_TO_BOTTOM, 100, {0, 0, 100, 9.9}, 0, -0.05},
      {VxBarFillDirection::VERTICAL_OUTSIDE_IN, 11, {0, 0.5, 100, 9}, 0, 0},
  };
  for (const auto& c : cases) {
    auto b = bar(c.direction);
    b->set_percent(c.percent);
    const std::vector<double> quads = drawn(b);
    const std::string label = c.direction->name + " at " + std::to_string(c.percent);
    // An assertion that stops the test, since the checks below read up to index 15.
    ASSERT_EQ(quads.size(), 16u) << label;
    // Empty quad: the whole image centred on the bar's centre (60, 25).
    EXPECT_EQ(quads[0], 60) << label;
    EXPECT_EQ(quads[1], 25) << label;
    EXPECT_EQ(quads[2], b->get_emptyBarFrameID()) << label;
    EXPECT_EQ(b->get_cachedGraphics()->get_tilesheet()->tileSheet->getTileRect(b->get_emptyBarFrameID()),
              (Rectangle{0, 0, 100, 10}));
    const Rectangle frame = fillRect(*b, quads);
    EXPECT_NEAR(frame.x, c.frame.x, kNear) << label;
    EXPECT_NEAR(frame.y, c.frame.y, kNear) << label;
    EXPECT_NEAR(frame.width, c.frame.width, kNear) << label;
    EXPECT_NEAR(frame.height, c.frame.height, kNear) << label;
    EXPECT_NEAR(quads[8], 60 + c.dx, kNear) << label;
    EXPECT_NEAR(quads[9], 25 + c.dy, kNear) << label;
    // An unturned matrix, 1 0 0 1, followed by full alpha.
    EXPECT_EQ((std::vector<double>(quads.begin() + 11, quads.end())), (std::vector<double>{1, 0, 0, 1, 1})) << label;
  }
}

TEST_F(VxBarDrawTest, BelowOnePercentOnlyTheEmptyQuadIsDrawn) {
  auto b = bar();
  // The default range makes value and percent the same number, so this is half a percent.
  b->set_currentValue(0.5);
  EXPECT_EQ(drawn(b).size(), 8u);
  b->set_currentValue(1);
  EXPECT_EQ(drawn(b).size(), 16u);
}

TEST_F(VxBarDrawTest, ATurnedBarTurnsBothQuadsAndTheCamerasAlphaIsNotApplied) {
  auto b = bar();
  b->set_percent(50);
  b->set_angle(90);
  camera->set_alpha(0.5);
  const std::vector<double> quads = drawn(b);
  ASSERT_EQ(quads.size(), 16u);
  // q is where each quad starts: 0 for the empty one, 8 for the fill.
  for (std::size_t q : {0u, 8u}) {
    // Cosine 0 and sine 1 for a turn of 90 degrees, within rounding.
    EXPECT_NEAR(quads[q + 3], 0, kNear);
    EXPECT_NEAR(quads[q + 4], 1, kNear);
    EXPECT_NEAR(quads[q + 5], -1, kNear);
    EXPECT_NEAR(quads[q + 6], 0, kNear);
    // Still 1 although the camera's alpha is 0.5.
    EXPECT_EQ(quads[q + 7], 1);
  }
  // The fill is 25.5 left of the centre along the bar, which now points down.
  EXPECT_NEAR(quads[8], 60, 1e-9);
  // Turning the offset (-25.5, 0) by 90 degrees gives (0, -25.5), so the fill now lies straight
  // above the centre.
  EXPECT_NEAR(quads[9], 25 - 25.5, 1e-9);
}

TEST_F(VxBarDrawTest, BarsOfOneLookShareEntriesThatGoOnlyWithTheirLastUser) {
  auto first = bar();
  auto second = bar();
  const Ref<CachedGraphics> empty = first->get_cachedGraphics();
  const Ref<CachedGraphics> fill = first->get_cachedFrontGraphics();
  EXPECT_EQ(second->get_cachedGraphics(), empty);
  EXPECT_EQ(second->get_cachedFrontGraphics(), fill);
  EXPECT_EQ(empty->get_useCount(), 2);
  EXPECT_EQ(fill->get_useCount(), 2);
  // Kept apart from the entry, to see what became of the pixels once the entry is gone.
  const Ref<BitmapData> emptyImage = empty->bitmap;

  first->destroy();
  EXPECT_EQ(empty->get_useCount(), 1);
  // The first bar gave up its use, but the second still needs the pixels, so they must be intact.
  EXPECT_EQ(emptyImage->get_width(), 100);
  second->destroy();
  EXPECT_FALSE(VxG::bitmap->checkCache("empty: 100x10:255.20736showBorder: false"));
  EXPECT_FALSE(VxG::bitmap->checkCache("filled: 100x10:255.62464showBorder: false"));
  EXPECT_EQ(emptyImage->get_width(), 0);  // disposed, once
}

TEST_F(VxBarDrawTest, AGradientBarsEntryHoldsACopySoTheGradientOutlivesIt) {
  const std::vector<uint32_t> colors = {0xFFFF0000u, 0xFF0000FFu};
  auto b = bar();
  b->createGradientBar(colors, colors);
  // Equal colour lists: one image for both.
  EXPECT_EQ(b->get_cachedGraphics(), b->get_cachedFrontGraphics());
  // Here each colour is written as RGB and then alpha, the other way round from the plain bar's
  // keys: 16711680 is 0xFF0000, and 255 is blue.
  const std::string barKey =
      "Gradient: 100 x 10, colors: [16711680_255, 255_255, ], chunkSize: 1, rotation: 180showBorder: false";
  EXPECT_EQ(b->get_cachedGraphics()->key, barKey);
  const Ref<CachedGraphics> gradient = VxG::bitmap->get(vorn::util::detail::gradientCacheKey(100, 10, colors, 1, 180));
  ASSERT_TRUE(gradient);
  // They have to be different bitmaps, because letting the bar's entry go disposes its pixels.
  EXPECT_NE(gradient->bitmap, b->get_cachedGraphics()->bitmap);

  b->destroy();
  EXPECT_FALSE(VxG::bitmap->checkCache(barKey));
  EXPECT_EQ(gradient->bitmap->get_width(), 100);
  // Asking for the same gradient again returns the cached bitmap itself, so it survived the bar.
  EXPECT_EQ(vorn::util::VxGradient::createGradientBitmapData(100, 10, colors, 1, 180), gradient->bitmap);
}

TEST_F(VxBarDrawTest, AnImageBarTakesItsSizeFromTheImageAndKeysItByItsName) {
  auto b = bar();
  const Ref<BitmapData> before = b->get_cachedGraphics()->bitmap;
  b->createImageBar(nullptr, nullptr);
  // With neither an image given, the bar keeps what it had.
  EXPECT_EQ(b->get_cachedGraphics()->bitmap, before);

  auto picture = make<BitmapData>(30, 6, true, 0xFF123456u);
  b->createImageBar(runtime::Dynamic(picture), nullptr, 0xFF000000u, 0xFF00FF00u);
  EXPECT_EQ(b->get_barWidth(), 30);
  EXPECT_EQ(b->get_barHeight(), 6);
  const Ref<CachedGraphics> own = VxG::bitmap->get(*VxG::bitmap->getCacheKeyFor(picture));
  EXPECT_EQ(b->get_cachedGraphics()->key, own->key + "emptyBackground: 255.0");
  // No fill image was given, so the key has no image part, just the colour: 65280 is 0x00FF00.
  EXPECT_EQ(b->get_cachedFrontGraphics()->key, "fillBackground: 255.65280");
  // The last pixel of a 30 x 6 image, which shows that the plain fill took the picture's size.
  EXPECT_EQ(b->get_cachedFrontGraphics()->bitmap->getPixel32(29, 5), 0xFF00FF00u);
  // The picture is opaque, so nothing of the black background shows through.
  EXPECT_EQ(b->get_cachedGraphics()->bitmap->getPixel32(0, 0), 0xFF123456u);
  // The bar's entry keeps a copy: letting it go leaves the image's own entry whole.
  b->destroy();
  EXPECT_EQ(own->bitmap, picture);
  EXPECT_EQ(picture->get_width(), 30);
}

// Whole frames: the fill covers its share of the bar, and frame 0 of a
// growing direction (shown at 1 percent) draws nothing.
class BarScene : public vorn::VxState {
  VORN_CLASS()
 public:
  Ref<VxBar> half, one;
  void create() override {
    set_bgColor(0xFF000000u);
    half = make<VxBar>(10, 10);
    half->set_percent(50);
    // Twenty below the first bar, which is 10 high, so the two don't overlap.
    one = make<VxBar>(10, 30);
    one->set_percent(1);
    add(half);
    add(one);
  }
};

const runtime::ClassInfo& BarScene::staticClass() {
  static const runtime::ClassInfo info("test.BarScene", &vorn::VxState::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<BarScene>(c).creatable(); });
  return info;
}

class VxBarFrameTest : public GameFrameTest {};

TEST_F(VxBarFrameTest, TheFillCoversItsShareOfTheBar) {
  ASSERT_TRUE(startGame<BarScene>(3));
  const Ref<BitmapData> frame = harness.renderFrame();
  EXPECT_EQ(worldPixel(*frame, 10, 10), 0xFF00F400u);
  // The last filled column: the fill starts at x = 10 and is 49 wide, so it covers 10 to 58.
  EXPECT_EQ(worldPixel(*frame, 58, 19), 0xFF00F400u);
  EXPECT_EQ(worldPixel(*frame, 59, 10), 0xFF005100u);  // frame 49 is 49 wide
  EXPECT_EQ(worldPixel(*frame, 109, 19), 0xFF005100u);
  // One past the bar's right edge, 10 + 100, where the state's background shows.
  EXPECT_EQ(worldPixel(*frame, 110, 10), 0xFF000000u);
  // Samples across the middle of the second bar, which spans y = 30 to 39. At 1 percent each of
  // them must have the empty colour, the first column included.
  for (int32_t x = 10; x < 110; x += 7) EXPECT_EQ(worldPixel(*frame, x, 35), 0xFF005100u) << x;
}

}  // namespace
