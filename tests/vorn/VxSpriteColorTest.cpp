// Sprite colour, alpha, blend, facing and the operations on real pixels:
// frame pixels, the pixel test, stamping and colour replacement.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VxSpriteFixture.h"
#include "platform/display/Tilesheet.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/math/VxPoint.h"
#include "vorn/system/layer/frames/VxFrame.h"
#include "vorn/util/loaders/CachedGraphics.h"

using platform::display::BitmapData;
using platform::display::BlendMode;
using platform::display::Tilesheet;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::VxObject;
using vorn::VxSprite;
using vorn::math::VxPoint;

namespace {

// Colours hold alpha in the top byte, then red, green and blue. The first four are opaque and T is
// fully clear.
constexpr uint32_t R = 0xFFFF0000u;
constexpr uint32_t G = 0xFF00FF00u;
constexpr uint32_t B = 0xFF0000FFu;
constexpr uint32_t W = 0xFFFFFFFFu;
constexpr uint32_t T = 0x00000000u;

class VxSpriteColorTest : public VxSpriteFixture {};

TEST_F(VxSpriteColorTest, AlphaIsClampedAndOnlyAChangeDirtiesTheFrame) {
  auto s = sprite();
  // The setter returns the value it stored, not the one it was given, so 1.5 comes back as 1.
  for (auto [in, stored] : {std::pair{1.5, 1.0}, {-1.0, 0.0}, {0.25, 0.25}}) EXPECT_EQ(s->set_alpha(in), stored);
  EXPECT_TRUE(s->useColorTransform);
  EXPECT_EQ(s->colorTransform->alphaMultiplier, 0.25);
  // Cleared by hand, so that a later true can only come from the setter under test.
  s->dirty = false;
  s->set_alpha(0.25);
  EXPECT_FALSE(s->dirty);
  s->set_alpha(1);
  EXPECT_TRUE(s->dirty);
  // Full alpha needs no transform, so the flag drops, but the multiplier is still written back to
  // 1 and does not keep 0.25.
  EXPECT_FALSE(s->useColorTransform);
  EXPECT_EQ(s->colorTransform->alphaMultiplier, 1);
}

// The top byte of the given value is dropped, so 0xFF8000FF is stored as 0x8000FF. Each channel is
// then divided by 255: 0x80 is 128, giving 128 / 255.
TEST_F(VxSpriteColorTest, ColourMasksToRgbAndSetsTheTintChannels) {
  auto s = sprite();
  EXPECT_EQ(s->set_color(0xFF8000FFu), 0x8000FFu);
  EXPECT_DOUBLE_EQ(s->get_red(), 128 / 255.0);
  EXPECT_EQ(s->get_green(), 0);
  EXPECT_EQ(s->get_blue(), 1);
  EXPECT_TRUE(s->isColored);
  EXPECT_TRUE(s->useColorTransform);
  EXPECT_DOUBLE_EQ(s->colorTransform->redMultiplier, 128 / 255.0);
  // White is the untinted state: both flags go off and the multipliers return to 1, so nothing of
  // the old tint stays behind.
  s->set_color(0xFFFFFF);
  EXPECT_FALSE(s->isColored);
  EXPECT_FALSE(s->useColorTransform);
  EXPECT_EQ(s->colorTransform->redMultiplier, 1);
  EXPECT_EQ(s->colorTransform->blueMultiplier, 1);
}

// Two results come from one call. The sprite's colour and alpha are clamped to 0..1 and rounded,
// so 0.5 * 255 = 127.5 becomes 0x80, while the transform keeps the raw arguments. Whether the
// transform is used follows from the clamped values and the offsets: {2, 2, 2} clamps to white at
// full alpha and is not used, but a red offset of 50 alone turns it on.
TEST_F(VxSpriteColorTest, SetColorTransformRoundsChannelsAndKeepsOffsets) {
  struct Case {
    std::vector<double> args;
    uint32_t color;
    double alpha;
    bool used;
  };
  for (const Case& c : {Case{{0.5, 1, 1, 1}, 0x80FFFF, 1, true}, Case{{2, 2, 2}, 0xFFFFFF, 1, false},
                        Case{{1, 1, 1, 1, 50}, 0xFFFFFF, 1, true}, Case{{1, 0, -1, 3}, 0xFF0000, 1, true}}) {
    auto s = sprite();
    std::vector<double> a = c.args;
    a.resize(8, 0);
    // resize filled the gaps with 0, which suits offsets but not multipliers. For {2, 2, 2} this
    // sets the fourth value, alpha, to 1.
    for (size_t i = c.args.size(); i < 4; ++i) a[i] = 1;
    s->setColorTransform(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    EXPECT_EQ(s->get_color(), c.color) << a[0];
    EXPECT_EQ(s->get_alpha(), c.alpha);
    EXPECT_EQ(s->useColorTransform, c.used) << a[0] << " " << a[4];
    // An assertion, because the lines below dereference the transform.
    ASSERT_TRUE(s->colorTransform);
    EXPECT_EQ(s->colorTransform->redMultiplier, a[0]) << "the arguments as given";
    EXPECT_EQ(s->colorTransform->alphaMultiplier, a[3]);
    EXPECT_EQ(s->colorTransform->redOffset, a[4]);
    EXPECT_TRUE(s->dirty);
  }
}

// NORMAL and no mode at all share flag 0 in the batch, yet the getter still tells them apart, so
// the mode cannot be recovered from the flag.
TEST_F(VxSpriteColorTest, BlendModesMapToBatchFlags) {
  auto s = sprite();
  struct Case {
    std::optional<BlendMode> mode;
    int32_t flag;
  };
  for (Case c : {Case{BlendMode::ADD, Tilesheet::TILE_BLEND_ADD}, Case{BlendMode::MULTIPLY, Tilesheet::TILE_BLEND_MULTIPLY},
                 Case{BlendMode::SCREEN, Tilesheet::TILE_BLEND_SCREEN}, Case{BlendMode::NORMAL, 0},
                 Case{std::nullopt, 0}}) {
    s->set_blend(c.mode);
    EXPECT_EQ(s->get_blendInt(), c.flag);
    EXPECT_EQ(s->get_blend(), c.mode);
  }
}

// An entry sets both flips at once, so turning to DOWN clears the horizontal flip left by LEFT. A
// side without an entry changes the facing and leaves the flips as they were.
TEST_F(VxSpriteColorTest, FacingFlipsOnlyWhereAnEntryExists) {
  auto s = sprite();
  s->setFacingFlip(VxObject::LEFT, true, false);
  s->setFacingFlip(VxObject::DOWN, false, true);
  s->set_facing(VxObject::LEFT);
  EXPECT_TRUE(s->get_flipX());
  // A multiplier of -1 mirrors the axis it belongs to.
  EXPECT_EQ(s->get_facingHorizontalMult(), -1);
  s->set_facing(VxObject::UP);  // no entry
  EXPECT_EQ(s->get_facing(), VxObject::UP);
  EXPECT_TRUE(s->get_flipX());
  s->set_facing(VxObject::DOWN);
  EXPECT_FALSE(s->get_flipX());
  EXPECT_TRUE(s->get_flipY());
  EXPECT_EQ(s->get_facingVerticalMult(), -1);
  s->dirty = false;
  // The vertical flip is already on, so there is nothing to redraw.
  s->set_flipY(true);
  EXPECT_FALSE(s->dirty) << "the same value again";
}

TEST_F(VxSpriteColorTest, FramePixelsFollowTheFrameTheFlipsAndTheColourTransform) {
  auto s = sprite();
  // Two 2 x 2 frames: [R G / B W] and [G G / T T].
  s->loadGraphic(Dynamic(pixels(4, {R, G, G, G, B, W, T, T})), false, 2, 2);
  ASSERT_EQ(s->frames, 2);
  // The lambda fetches framePixels anew on each call, so it reads whichever bitmap the sprite
  // holds at that moment.
  auto row = [&](int32_t y) {
    auto p = s->framePixels;
    return std::vector<uint32_t>{p->getPixel32(0, y), p->getPixel32(1, y)};
  };
  s->calcFrame(true);
  EXPECT_FALSE(s->dirty);
  EXPECT_EQ(row(0), (std::vector<uint32_t>{R, G}));
  EXPECT_EQ(row(1), (std::vector<uint32_t>{B, W}));

  // Reused for the next frame, which holds only that frame: no ghost of the last one.
  Ref<BitmapData> reused = s->framePixels;
  s->animation->set_frameIndex(1);
  s->drawFrame();
  EXPECT_EQ(s->framePixels, reused);
  EXPECT_EQ(row(0), (std::vector<uint32_t>{G, G}));
  // The clear row is the telling one: drawing clear pixels over an unwiped bitmap would leave B
  // and W showing.
  EXPECT_EQ(row(1), (std::vector<uint32_t>{T, T}));

  s->animation->set_frameIndex(0);
  s->set_flipX(true);
  s->calcFrame(true);
  // The top row R G is mirrored to G R.
  EXPECT_EQ(row(0), (std::vector<uint32_t>{G, R}));
  s->set_flipY(true);
  s->calcFrame(true);
  // With both flips on, the top row comes from the bottom one, B W, read backwards.
  EXPECT_EQ(row(0), (std::vector<uint32_t>{W, B}));

  s->set_flipX(false);
  s->set_flipY(false);
  s->set_color(0x00FF00);
  s->calcFrame(true);
  // Green keeps only the green channel: red becomes opaque black, green is unchanged, and alpha is
  // not touched by the tint.
  EXPECT_EQ(row(0), (std::vector<uint32_t>{0xFF000000u, G}));
}

// The tested pixel is the whole part of the point minus the sprite's position: 11.5 - 10 gives
// column 1, whose alpha is 128. A hit needs alpha at or above the threshold, so 128 passes and 255
// fails. The columns cover x from 10 up to but not including 14.
TEST_F(VxSpriteColorTest, PixelTestsReadTheFrameUnderThePoint) {
  auto s = sprite(10, 20);
  // A 4 x 1 frame: opaque, half, clear, opaque.
  s->loadGraphic(Dynamic(pixels(4, {R, 0x80FF0000u, T, B})));
  camera->scroll->set(0, 0);
  struct Case {
    double x;
    int32_t threshold;
    bool hit;
  };
  for (Case c : {Case{10, 255, true}, Case{11.5, 255, false}, Case{11.5, 128, true}, Case{12, 1, false},
                 Case{13.9, 255, true}, Case{9.9, 0, false},
                 // x at frameWidth lies one past the frame: outside even at threshold 0.
                 Case{14, 0, false}}) {
    EXPECT_EQ(s->pixelsOverlapPoint(VxPoint::weak(c.x, 20.5), c.threshold), c.hit) << c.x << " " << c.threshold;
  }
  EXPECT_FALSE(s->pixelsOverlapPoint(VxPoint::weak(10, 21), 0)) << "y at frameHeight";
  // Halving alpha leaves about 128 in the frame's first pixel, and applying it again gives about
  // 64, which lies between the two thresholds below.
  s->set_alpha(0.5);
  EXPECT_FALSE(s->pixelsOverlapPoint(VxPoint::weak(10, 20), 255));
  // The frame pixels carry the alpha already and the sprite's alpha applies again.
  EXPECT_TRUE(s->pixelsOverlapPoint(VxPoint::weak(10, 20), 63));
  EXPECT_FALSE(s->pixelsOverlapPoint(VxPoint::weak(10, 20), 65));

  // The weak point goes back to its pool.
  auto p = VxPoint::weak(10, 20);
  s->pixelsOverlapPoint(p);
  EXPECT_TRUE(p->_inPool);
}

// The third argument asks for the list of changed places; without it the call returns nothing.
// Places come row by row, x running fastest.
TEST_F(VxSpriteColorTest, ReplaceColorScansTheRegionInRowOrder) {
  auto s = sprite();
  s->makeGraphic(2, 2, R);
  s->dirty = false;
  auto found = s->replaceColor(R, G, true);
  ASSERT_TRUE(found);
  std::vector<std::pair<double, double>> at;
  // Copied into plain pairs so the comparison is by coordinates and not by reference.
  for (const auto& p : *found) at.emplace_back(p->x, p->y);
  EXPECT_EQ(at, (std::vector<std::pair<double, double>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
  EXPECT_TRUE(s->dirty);
  EXPECT_EQ(s->get_pixels()->getPixel32(1, 1), G);

  s->dirty = false;
  // The graphic is all green by now, so no red is left to find and the dirty flag stays off.
  EXPECT_FALSE(s->replaceColor(R, B)) << "nothing collected without asking";
  EXPECT_FALSE(s->dirty) << "no pixel changed";

  // Cached frame pictures are cut again from the changed graphic.
  s->set_flipX(true);
  s->calcFrame(true);
  s->replaceColor(G, B);
  s->set_flipX(false);
  // Switching the flip off and on again asks for the flipped picture once more. One kept from
  // before the replacement would still show green.
  s->set_flipX(true);
  s->calcFrame(true);
  EXPECT_EQ(s->framePixels->getPixel32(0, 0), B);
}

TEST_F(VxSpriteColorTest, StampCopiesOrDrawsTheSourceFrameIntoTheGraphic) {
  auto brush = sprite();
  brush->loadGraphic(Dynamic(pixels(2, {R, 0x80FFFFFFu, T, G})));

  // Unturned target: the frame pixels as they are, merged over the old ones.
  auto target = sprite();
  target->makeGraphic(4, 4, B, true);
  // The source's top left lands at (1, 2), so its pixels R, half white, clear and green fall on
  // (1, 2), (2, 2), (1, 3) and (2, 3).
  target->stamp(brush, 1, 2);
  auto px = target->get_pixels();
  EXPECT_EQ(px->getPixel32(1, 2), R);
  EXPECT_EQ(px->getPixel32(1, 3), B) << "clear source pixels leave the target";
  EXPECT_EQ(px->getPixel32(2, 3), G);
  const uint32_t merged = px->getPixel32(2, 2);
  // The merge is checked by bounds, not by an exact colour, since blending rounds. Over opaque
  // blue, alpha stays full, blue stays high and red rises to about half.
  EXPECT_EQ(merged >> 24, 0xFFu);
  EXPECT_GT(merged & 0xFF, 0xC0u) << "half white over blue";
  EXPECT_GT(merged >> 16 & 0xFF, 0x70u);
  EXPECT_EQ(px->getPixel32(0, 0), B);
  EXPECT_EQ(target->get_flashRect2(), (platform::geom::Rectangle{0, 0, 4, 4}));

  // A turned target draws the source with the source's own transform.
  auto turned = sprite();
  turned->makeGraphic(4, 4, B, true);
  // Any turn takes the target off the simple path, so stamp draws the source instead of copying
  // its pixels.
  turned->set_angle(30);
  EXPECT_FALSE(turned->isSimpleRenderBlit());
  brush->scale->set(2, 2);
  // With the origin at (0, 0) the source grows from its top left corner: at scale 2 the red pixel
  // covers 0 to 2 on both axes and the green one 2 to 4.
  brush->origin->set(0, 0);
  turned->stamp(brush, 0, 0);
  EXPECT_EQ(turned->get_pixels()->getPixel32(1, 1), R) << "the red pixel, twice as large";
  EXPECT_EQ(turned->get_pixels()->getPixel32(3, 3), G);
}

// Each condition is broken on its own and put back before the next, so a false result points to
// one cause.
TEST_F(VxSpriteColorTest, BlitIsSimpleOnlyUnturnedUnscaledUnblendedAndPixelPerfect) {
  auto s = sprite();
  s->makeGraphic(4, 4);
  EXPECT_TRUE(s->isSimpleRenderBlit());
  s->set_pixelPerfectRender(false);
  EXPECT_FALSE(s->isSimpleRenderBlit());
  camera->pixelPerfectRender = true;
  EXPECT_FALSE(s->isSimpleRenderBlit(camera)) << "the sprite's own setting decides";
  // Null removes the sprite's own setting, so the camera's true takes effect.
  runtime::setField(s, "pixelPerfectRender", nullptr);  // the camera decides again
  EXPECT_TRUE(s->isSimpleRenderBlit(camera));
  s->set_blend(BlendMode::ADD);
  EXPECT_FALSE(s->isSimpleRenderBlit());
  s->set_blend(std::nullopt);
  // One scaled axis is enough to rule out the simple path.
  s->scale->set(1, 2);
  EXPECT_FALSE(s->isSimpleRenderBlit());
}

}  // namespace
