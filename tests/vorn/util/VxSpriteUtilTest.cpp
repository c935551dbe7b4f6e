/*
 * Checks the pixel operations of the sprite utilities by running them on small bitmaps and reading
 * pixels back. Most tests build a solid sprite with made(), apply one operation, and compare
 * pixels inside and outside the expected shape. The dirty flag and the current frame's bitmap are
 * checked too, because both have to follow a change to the sprite's pixels. Style records are
 * passed by pointer and may be altered by the call, so some tests read them again afterwards.
 * Calls by name go through runtime::Dynamic, where colours travel as signed 32-bit integers.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxSprite.h"
#include "vorn/system/layer/frames/VxFrame.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/VxSpriteUtil.h"

using platform::display::BitmapData;
using runtime::Ref;
using vorn::VxSprite;
using vorn::util::DrawStyle;
using vorn::util::FillStyle;
using vorn::util::LineStyle;
using vorn::util::VxSpriteUtil;

namespace {

class VxSpriteUtilTest : public EngineTest {
 protected:
  platform::backend::headless::Harness harness;

  void TearDown() override { vorn::initStatics(); }

  // The position matters only to a test that has to tell world coordinates from bitmap
  // coordinates, as the circle test does with a sprite at 30, 40.
  static Ref<VxSprite> made(uint32_t color, int32_t width = 4, int32_t height = 3, double x = 0, double y = 0) {
    auto sprite = runtime::make<VxSprite>(x, y);
    sprite->makeGraphic(width, height, color, true);
    return sprite;
  }

  // Compares all four channels exactly and stops at the first mismatch. A bitmap without pixels
  // would count as a match.
  static bool everyPixelIs(const Ref<BitmapData>& bitmap, uint32_t argb) {
    for (int32_t y = 0; y < bitmap->get_height(); ++y)
      for (int32_t x = 0; x < bitmap->get_width(); ++x)
        if (bitmap->getPixel32(x, y) != argb) return false;
    return true;
  }
};

TEST_F(VxSpriteUtilTest, FillStoresTheColourWithoutBlending) {
  // A blend would give other results: colour 0 would leave the old pixels, and 0x80FFFFFF would
  // mix with them. Exact equality therefore shows that the old value is replaced, alpha included.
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
  // Reading the frame's bitmap before the fill makes sure a copy of the old pixels exists.
  // Otherwise the copy could be cut for the first time after the fill, and the last check would
  // prove nothing.
  ASSERT_TRUE(everyPixelIs(sprite->get_frame()->getBitmap(), 0xFF336699u));
  VxSpriteUtil::fill(sprite, 0x40102030u);
  EXPECT_TRUE(everyPixelIs(sprite->get_frame()->getBitmap(), 0x40102030u));
}

TEST_F(VxSpriteUtilTest, FramePixelsThatAreTheBitmapNeedNoRedraw) {
  auto sprite = made(0xFF336699u);
  // With both fields on the same bitmap, the fill has already changed what framePixels shows, so
  // the dirty flag may stay false.
  sprite->framePixels = sprite->get_pixels();
  sprite->dirty = false;
  VxSpriteUtil::fill(sprite, 0u);
  EXPECT_FALSE(sprite->dirty);
  EXPECT_TRUE(everyPixelIs(sprite->framePixels, 0u));
}

TEST_F(VxSpriteUtilTest, SpriteWithoutGraphicIsLeftAlone) {
  auto sprite = runtime::make<VxSprite>();
  // Without a graphic there is nothing to fill: the sprite comes back with its flag unchanged, and
  // a null sprite comes back as null.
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
  // 0x80FFFFFF is above the largest signed 32-bit value, so it travels as a negative number. The
  // pixels then show that the same 32 bits arrived.
  runtime::Dynamic result =
      cls->callStatic("fill", {runtime::Dynamic(sprite), runtime::Dynamic(static_cast<int32_t>(0x80FFFFFFu))});
  EXPECT_EQ(result.as<VxSprite>(), sprite);
  EXPECT_TRUE(everyPixelIs(sprite->get_pixels(), 0x80FFFFFFu));
}

// The background is opaque, so drawing something transparent over it leaves exactly this value.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

TEST_F(VxSpriteUtilTest, ALineWithoutStylesIsOnePixelOfOpaqueWhiteOverUnchangedPixels) {
  auto sprite = made(kBlack, 12, 12);
  // A line one pixel thick at y = 5.5 covers 5.0 to 6.0, which is exactly row 5. At y = 5 it would
  // cover half of rows 4 and 5, and neither would be pure white.
  VxSpriteUtil::drawLine(sprite, 0, 5.5, 12, 5.5);
  const Ref<BitmapData> pixels = sprite->get_pixels();
  // Columns 0 and 11 are left out, so the ends of the line play no part.
  for (int32_t x = 1; x < 11; ++x) {
    EXPECT_EQ(pixels->getPixel32(x, 5), kWhite) << x;
    EXPECT_EQ(pixels->getPixel32(x, 4), kBlack) << x;
    EXPECT_EQ(pixels->getPixel32(x, 6), kBlack) << x;
  }
  EXPECT_TRUE(sprite->dirty);

  auto diagonal = made(kBlack, 12, 12);
  VxSpriteUtil::drawLine(diagonal, 0, 0, 10, 10);
  // The sloping line is smoothed at its edges, so the test asks for more than half brightness
  // instead of pure white. White over black is grey, so the blue channel alone is enough.
  EXPECT_GT(diagonal->get_pixels()->getPixel32(5, 5) & 0xFF, 0x80u);
  EXPECT_EQ(diagonal->get_pixels()->getPixel32(2, 8), kBlack);  // the transparent fill changes nothing
}

TEST_F(VxSpriteUtilTest, ALineStyleWithOnlyAThicknessDrawsNothingAndGetsItsDefaultsWrittenBack) {
  auto sprite = made(kBlack, 8, 8);
  LineStyle style;
  style.thickness = 3;
  // A thickness alone gives no visible line because the style has no colour. The missing settings
  // are stored in the caller's object, which is why the style is passed by address.
  VxSpriteUtil::drawLine(sprite, 0, 4, 8, 4, &style);
  EXPECT_TRUE(everyPixelIs(sprite->get_pixels(), kBlack));
  EXPECT_EQ(style.pixelHinting, false);
  EXPECT_EQ(style.miterLimit, 3.0);

  // By name the record itself receives them, and a line style without a thickness gets 1.
  auto record = runtime::make<runtime::Record>();
  // Here the colour is given and the thickness is missing, the reverse of the case above. The
  // default of 1 around y = 4.5 covers row 4 exactly.
  record->set("color", static_cast<int32_t>(0xFFFF0000u));
  runtime::findClass("vorn.util.VxSpriteUtil")
      ->callStatic("drawLine", {runtime::Dynamic(sprite), 0, 4.5, 8, 4.5, runtime::Dynamic(record)});
  EXPECT_EQ(record->get("thickness").asFloat(), 1.0);
  EXPECT_EQ(record->get("pixelHinting").asBool(), false);
  EXPECT_EQ(record->get("miterLimit").asFloat(), 3.0);
  EXPECT_EQ(sprite->get_pixels()->getPixel32(3, 4), 0xFFFF0000u);
}

TEST_F(VxSpriteUtilTest, AFillStyleWithHasFillReplacesTheColour) {
  const struct {
    const char* label;
    std::optional<FillStyle> fillStyle;
    uint32_t want;
  } cases[] = {
      {"no fill style", std::nullopt, 0xFFFF0000u},
      {"hasFill true", FillStyle{true, 0xFF00FF00u}, 0xFF00FF00u},
      {"hasFill false", FillStyle{false, 0xFF00FF00u}, 0xFFFF0000u},
      {"hasFill without a colour: transparent", FillStyle{true, std::nullopt}, kBlack},
  };
  for (const auto& c : cases) {
    auto sprite = made(kBlack, 6, 6);
    // The case table is const, but the call takes a pointer it may write through, so it gets a
    // copy. An absent style is passed as a null pointer, which differs from a style with empty
    // fields.
    std::optional<FillStyle> fillStyle = c.fillStyle;
    // Red is the colour argument, so a red pixel means the style was not used. With hasFill set
    // but no colour, red is not a fallback: the fill is transparent and the black background
    // stays.
    VxSpriteUtil::drawRect(sprite, 1, 1, 4, 4, 0xFFFF0000u, nullptr, fillStyle ? &*fillStyle : nullptr);
    EXPECT_EQ(sprite->get_pixels()->getPixel32(2, 2), c.want) << c.label;
    EXPECT_EQ(sprite->get_pixels()->getPixel32(0, 0), kBlack) << c.label;
    // Frames cut from the old pixels were dropped.
    EXPECT_EQ(sprite->get_frame()->getBitmap()->getPixel32(4, 4), c.want) << c.label;
  }
}

TEST_F(VxSpriteUtilTest, ACircleDefaultsToTheLargestDiscCentredInTheFrame) {
  // Away from the world's origin: the centre is the frame's, in its own pixels.
  const struct {
    const char* label;
    double x, y, radius;
    bool wideDisc;
  } cases[] = {
      {"all defaults", -1, -1, -1, true},
      {"x given, y from the frame", 5, -1, -1, true},
      {"radius 0.5 replaced", -1, -1, 0.5, true},
      {"radius 1 kept", -1, -1, 1, false},
  };
  for (const auto& c : cases) {
    auto sprite = made(kBlack, 10, 6, 30, 40);
    // The frame is 10 by 6, so the centre is (5, 3) and the radius is 6 / 2 = 3. The disc spans x
    // 2 to 8, which makes pixels 2 and 7 white. With radius 1 it spans 4 to 6 and both stay black.
    // Using the sprite's world position would put the centre at (35, 43), outside the bitmap.
    VxSpriteUtil::drawCircle(sprite, c.x, c.y, c.radius);
    const Ref<BitmapData> p = sprite->get_pixels();
    EXPECT_EQ(p->getPixel32(5, 3), kWhite) << c.label;
    EXPECT_EQ(p->getPixel32(2, 3), c.wideDisc ? kWhite : kBlack) << c.label;
    EXPECT_EQ(p->getPixel32(7, 3), c.wideDisc ? kWhite : kBlack) << c.label;
    EXPECT_EQ(p->getPixel32(1, 3), kBlack) << c.label;  // radius 3: nothing left of x 2
    EXPECT_EQ(p->getPixel32(0, 0), kBlack) << c.label;
  }
}

TEST_F(VxSpriteUtilTest, TrianglesEllipsesAndPolygonsFillTheirShapes) {
  auto triangle = made(kBlack, 8, 8);
  // The apex is at the middle of the top edge, so both ends of row 1 lie outside the sloping
  // sides.
  VxSpriteUtil::drawTriangle(triangle, 0, 0, 8, 0xFFFF0000u);
  EXPECT_EQ(triangle->get_pixels()->getPixel32(4, 6), 0xFFFF0000u);
  EXPECT_EQ(triangle->get_pixels()->getPixel32(0, 1), kBlack);  // beside the apex
  EXPECT_EQ(triangle->get_pixels()->getPixel32(7, 1), kBlack);

  auto ellipse = made(kBlack, 12, 6);
  VxSpriteUtil::drawEllipse(ellipse, 0, 0, 12, 6, kWhite);
  EXPECT_EQ(ellipse->get_pixels()->getPixel32(6, 3), kWhite);
  EXPECT_EQ(ellipse->get_pixels()->getPixel32(0, 0), kBlack);

  auto round = made(kBlack, 10, 10);
  VxSpriteUtil::drawRoundRect(round, 0, 0, 10, 10, 6, 6, kWhite);
  EXPECT_EQ(round->get_pixels()->getPixel32(5, 0), kWhite);
  EXPECT_EQ(round->get_pixels()->getPixel32(0, 0), kBlack);  // the corner is rounded off

  auto polygon = made(kBlack, 6, 6);
  // The list has to be a named variable because the call changes it: (0, 0) is removed, and (4, 0)
  // and (4, 4) move to indexes 0 and 1. A caller that wants to draw the same polygon again must
  // rebuild the list. The shape lies above the diagonal, so (3, 1) is inside and (0, 3) is
  // outside.
  VxSpriteUtil::Points vertices = {vorn::math::VxPoint::get(0, 0), vorn::math::VxPoint::get(4, 0),
                                   vorn::math::VxPoint::get(4, 4)};
  VxSpriteUtil::drawPolygon(polygon, vertices, kWhite);
  ASSERT_EQ(vertices.size(), 2u);  // the first vertex was taken out
  EXPECT_EQ(vertices[0]->x, 4);
  EXPECT_EQ(vertices[1]->y, 4);
  EXPECT_EQ(polygon->get_pixels()->getPixel32(3, 1), kWhite);  // closed by the fill
  EXPECT_EQ(polygon->get_pixels()->getPixel32(0, 3), kBlack);
}

TEST_F(VxSpriteUtilTest, ADrawStyleMovesTheShapeAndGetsSmoothingWrittenBack) {
  auto sprite = made(kBlack, 8, 8);
  DrawStyle style;
  // This is the identity with a shift of 4 in x, so the 2 by 2 square lands on columns 4 and 5 and
  // leaves column 1 black.
  style.matrix = platform::geom::Matrix(1, 0, 0, 1, 4, 0);
  VxSpriteUtil::drawRect(sprite, 0, 0, 2, 2, kWhite, nullptr, nullptr, &style);
  EXPECT_EQ(style.smoothing, false);
  EXPECT_EQ(sprite->get_pixels()->getPixel32(4, 1), kWhite);
  EXPECT_EQ(sprite->get_pixels()->getPixel32(1, 1), kBlack);
}

TEST_F(VxSpriteUtilTest, AnAlphaMaskTakesTheSourcesColoursAndTheMasksAlpha) {
  auto source = runtime::make<BitmapData>(2, 1, true, 0xFF112233u);
  // The mask's first pixel is transparent and its second has alpha 0x80. The result 0x80112233
  // takes 112233 from the source and 80 from the mask, and the mask's white has no effect. For the
  // first pixel only the alpha is compared, since colour is invisible at alpha 0.
  auto mask = runtime::make<BitmapData>(2, 1, true, 0u);
  mask->setPixel32(1, 0, 0x80FFFFFFu);
  auto output = runtime::make<VxSprite>();
  EXPECT_EQ(VxSpriteUtil::alphaMask(output, runtime::Dynamic(source), runtime::Dynamic(mask)), output);
  EXPECT_EQ(output->get_pixels()->getPixel32(0, 0) >> 24, 0u);
  EXPECT_EQ(output->get_pixels()->getPixel32(1, 0), 0x80112233u);
  EXPECT_EQ(source->getPixel32(0, 0), 0xFF112233u);  // the source itself is copied, not altered

  auto untouched = made(kBlack);
  const Ref<BitmapData> before = untouched->get_pixels();
  // The number 7 cannot serve as an image, so the call returns null and the output sprite keeps
  // the bitmap it had.
  EXPECT_EQ(VxSpriteUtil::alphaMask(untouched, runtime::Dynamic(7), runtime::Dynamic(mask)), nullptr);
  EXPECT_EQ(untouched->get_pixels(), before);

  auto masked = made(0xFF445566u, 2, 1);
  auto maskSprite = runtime::make<VxSprite>();
  maskSprite->loadGraphic(runtime::Dynamic(mask));
  auto out = runtime::make<VxSprite>();
  // The output comes last here, while alphaMask takes it first. All three are sprites, so a
  // swapped order would still compile.
  EXPECT_EQ(VxSpriteUtil::alphaMaskVxSprite(masked, maskSprite, out), out);
  EXPECT_EQ(out->get_pixels()->getPixel32(1, 0), 0x80445566u);
  EXPECT_EQ(masked->get_pixels()->getPixel32(1, 0), 0xFF445566u);
}

}  // namespace
