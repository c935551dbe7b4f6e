// Loading graphics into sprites: grids, rotated sheets, made and shared
// graphics, use counts, and the size and origin helpers.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "VxSpriteFixture.h"
#include "runtime/Reflect.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/layer/Region.h"
#include "vorn/system/layer/frames/VxFrame.h"
#include "vorn/system/layer/frames/VxSpriteFrames.h"
#include "vorn/util/loaders/CachedGraphics.h"
#include "vorn/util/loaders/TextureRegion.h"

using platform::display::BitmapData;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::VxSprite;
using vorn::util::loaders::CachedGraphics;
using vorn::util::loaders::TextureRegion;

namespace {

// Works on the fixture's sprite(), so each sprite made that way uses the shared camera list. The
// helpers add a one-colour bitmap and a quick look at the use count of the entry a sprite holds.
class VxSpriteGraphicTest : public VxSpriteFixture {
 protected:
  // The default fill is opaque green, enough for tests that only look at sizes; tests that check
  // pixels pass their own ARGB colour.
  static Ref<BitmapData> blank(int32_t w, int32_t h, uint32_t fill = 0xFF00FF00u) {
    return make<BitmapData>(w, h, true, fill);
  }
  // Reads through the entry without a null check, so the sprite must hold one when this is called.
  static int32_t uses(const Ref<VxSprite>& s) { return s->get_cachedGraphics()->get_useCount(); }
};

// Loads the same 64 x 16 size with different strip flags and cell sizes, then checks that frame
// size, hit box, origin, rectangles and tiles all agree with the cut.
TEST_F(VxSpriteGraphicTest, GridFramesFollowTheStripAndCellSizeRules) {
  struct Case {
    bool isStrip;
    int32_t cellWidth, cellHeight;
    int32_t frameWidth, frameHeight, frames;
  };
  // A strip with no cell size gets square cells as high as the bitmap, 64 / 16 = 4 frames. No
  // strip and no size keeps the whole bitmap as one frame. A width of 16 alone takes 16 as its
  // height, and 32 x 8 cells cut 2 columns by 2 rows, again 4.
  for (Case c : {Case{true, 0, 0, 16, 16, 4}, Case{false, 0, 0, 64, 16, 1}, Case{false, 16, 0, 16, 16, 4},
                 Case{false, 32, 8, 32, 8, 4}}) {
    auto s = sprite();
    EXPECT_EQ(s->loadGraphic(Dynamic(blank(64, 16)), c.isStrip, c.cellWidth, c.cellHeight), s);
    SCOPED_TRACE(std::to_string(c.isStrip) + " " + std::to_string(c.cellWidth) + "x" + std::to_string(c.cellHeight));
    EXPECT_EQ(s->frameWidth, c.frameWidth);
    EXPECT_EQ(s->frameHeight, c.frameHeight);
    EXPECT_EQ(s->get_width(), c.frameWidth);
    EXPECT_EQ(s->get_height(), c.frameHeight);
    EXPECT_EQ(s->frames, c.frames);
    ASSERT_TRUE(s->get_frame());
    // A fresh load shows the first frame of the list.
    EXPECT_EQ(s->get_frame(), s->framesData->frames->front());
    EXPECT_EQ(s->origin->x, c.frameWidth * 0.5);
    EXPECT_EQ(s->origin->y, c.frameHeight * 0.5);
    // The first rectangle follows the frame, the second the whole bitmap, so they differ as soon
    // as there is more than one frame.
    EXPECT_EQ(s->get_flashRect(), (platform::geom::Rectangle{0, 0, double(c.frameWidth), double(c.frameHeight)}));
    EXPECT_EQ(s->get_flashRect2(), (platform::geom::Rectangle{0, 0, 64, 16}));
    // A set drops duplicates, so its size equals the frame count only if no two frames share a
    // tileID.
    std::set<int32_t> ids;
    for (const auto& f : *s->framesData->frames) ids.insert(f->tileID);
    EXPECT_EQ(ids.size(), static_cast<size_t>(c.frames)) << "each frame has its own tile";
  }
}

// Follows one cache entry through its use count: two loads and a clone raise it to 3, then a null
// assignment, a destroy and a new graphic bring it down to 0.
TEST_F(VxSpriteGraphicTest, SpritesOnTheSameGraphicAndGridShareFramesAndCountUses) {
  auto bitmap = blank(32, 16);
  auto a = sprite();
  auto b = sprite();
  // Both loads pass the same bitmap object and the same strip flag; that is what leads the second
  // one to the first one's entry and frames.
  a->loadGraphic(Dynamic(bitmap), true);
  b->loadGraphic(Dynamic(bitmap), true);
  EXPECT_EQ(a->get_cachedGraphics(), b->get_cachedGraphics());
  EXPECT_EQ(a->framesData, b->framesData);
  EXPECT_EQ(uses(a), 2);

  // The clone counts as a third user of the entry but has a region object of its own, with the
  // same 16-pixel tile width, so changing one sprite's region does not alter the other's.
  auto c = a->clone();
  EXPECT_EQ(c->get_x(), 0);
  EXPECT_EQ(c->get_cachedGraphics(), a->get_cachedGraphics());
  EXPECT_EQ(uses(a), 3);
  EXPECT_NE(c->region, a->region);
  EXPECT_EQ(c->region->tileWidth, 16);
  EXPECT_EQ(c->frames, 2);

  // The same entry again changes no count; null and destroy each give one back.
  const Ref<CachedGraphics> entry = a->get_cachedGraphics();
  // Copied now because the cache is asked for this key again after the entry has left it.
  const std::string key = entry->key;
  a->set_cachedGraphics(entry);
  EXPECT_EQ(entry->get_useCount(), 3);
  c->set_cachedGraphics(nullptr);
  EXPECT_EQ(entry->get_useCount(), 2);
  b->destroy();
  EXPECT_EQ(entry->get_useCount(), 1);
  EXPECT_TRUE(VxG::bitmap->checkCache(key));
  a->makeGraphic(4, 4);  // the last user moves on: the entry leaves the cache
  EXPECT_EQ(entry->get_useCount(), 0);
  EXPECT_FALSE(VxG::bitmap->checkCache(key));
  EXPECT_EQ(bitmap->get_width(), 0) << "its bitmap is disposed";
}

// No 32 x 32 cell fits into a 16 x 16 bitmap, so the sprite holds a graphic but has no frame. Each
// call below has to cope with that state.
TEST_F(VxSpriteGraphicTest, AFrameSizeLargerThanTheBitmapLoadsWithoutFrames) {
  auto s = sprite(10, 10);
  s->loadGraphic(Dynamic(blank(16, 16)), false, 32, 32);
  EXPECT_EQ(s->frames, 0);
  EXPECT_FALSE(s->get_frame());
  EXPECT_EQ(s->frameWidth, 32);  // an explicit size is never clamped
  // With no frames the index is -1, and asking for frame 3 leaves it there.
  EXPECT_EQ(s->animation->get_frameIndex(), -1);
  s->animation->set_frameIndex(3);
  EXPECT_EQ(s->animation->get_frameIndex(), -1);

  // Nothing to draw, nothing on screen, no frame pixels to test or give.
  s->draw();
  EXPECT_TRUE(records().empty());
  EXPECT_FALSE(s->isOnScreen());
  // Even a forced calcFrame makes no framePixels when there is no frame to copy from.
  s->calcFrame(true);
  EXPECT_FALSE(s->framePixels);
  // The point (12, 12) lies inside the 32 x 32 area that starts at (10, 10), so the answer false
  // comes from the lack of pixels and not from the position.
  EXPECT_FALSE(s->pixelsOverlapPoint(vorn::math::VxPoint::get(12, 12), 0));
  auto target = sprite();
  target->makeGraphic(4, 4, 0xFF0000FFu);
  // Stamping a sprite without a frame leaves the target's blue pixels as they were.
  target->stamp(s);
  EXPECT_EQ(target->get_pixels()->getPixel32(0, 0), 0xFF0000FFu);
  s->update();
}

// Uses two sprites on one entry: after the first is destroyed, the count of 1 belongs to the
// second, and any wrong release or new use would show in it.
TEST_F(VxSpriteGraphicTest, ADestroyedSpriteOrCameraIsLeftAloneAndReleasesItsEntryOnce) {
  auto s = sprite();
  s->makeGraphic(8, 8, 0xFFFF0000u, false, "red");
  auto other = sprite();
  // A string is looked up as a cache key, so this joins the entry made under "red" and raises its
  // count to 2.
  other->loadGraphic(Dynamic(std::string("red")));
  const Ref<CachedGraphics> entry = s->get_cachedGraphics();
  ASSERT_EQ(entry->get_useCount(), 2);
  s->destroy();
  EXPECT_EQ(entry->get_useCount(), 1);

  // Loading, drawing and testing a destroyed sprite touch neither it nor the cache.
  s->loadGraphic(Dynamic(std::string("red")));
  s->makeGraphic(4, 4);
  s->set_pixels(blank(4, 4));
  s->loadGraphicFromSprite(other);
  // Here the destroyed sprite is the source: the receiver keeps the entry it has, so the count
  // stays at 1.
  other->loadGraphicFromSprite(s);
  other->stamp(s);
  s->draw();
  EXPECT_FALSE(s->get_cachedGraphics());
  EXPECT_EQ(entry->get_useCount(), 1);
  EXPECT_TRUE(records().empty());
  EXPECT_FALSE(s->isOnScreen(camera));
  EXPECT_FALSE(s->pixelsOverlapPoint(vorn::math::VxPoint::get(1, 1), 0, camera));

  // A destroyed or missing camera sees nothing.
  camera->destroy();
  EXPECT_FALSE(other->isOnScreen(camera));
  EXPECT_FALSE(other->pixelsOverlapPoint(vorn::math::VxPoint::get(1, 1), 0, camera));
  // Called without an argument, isOnScreen has no camera to fall back on once this one is null.
  VxG::camera = nullptr;
  EXPECT_FALSE(other->isOnScreen());
}

// A region can carry a tile size or leave it 0; the sprite works out its own size from it without
// writing back to the region it was given.
TEST_F(VxSpriteGraphicTest, TextureRegionsGiveTheirTileSizeOrTheirOwnSize) {
  auto entry = VxG::bitmap->add(Dynamic(blank(64, 32)), false, std::string("sheet"));
  struct Case {
    int32_t tileW, tileH, expectW, expectH;
  };
  // Tiles of 8 x 4 are used as given, while 0 x 0 falls back to the region's own 16 x 8.
  for (Case c : {Case{8, 4, 8, 4}, Case{0, 0, 16, 8}}) {
    auto region = make<TextureRegion>(entry, 16, 8, c.tileW, c.tileH, 0, 0, 16, 8);
    auto s = sprite();
    s->loadGraphic(Dynamic(region));
    EXPECT_EQ(s->frameWidth, c.expectW);
    EXPECT_EQ(s->frameHeight, c.expectH);
    EXPECT_EQ(s->region->tileWidth, c.expectW);
    EXPECT_EQ(s->region->tileHeight, c.expectH);
    // The sprite holds a separate region object. That is why the 0 in the second case can become
    // 16 for the sprite while the one handed in keeps its 0.
    EXPECT_NE(s->region, region->region);
    EXPECT_EQ(region->region->tileWidth, c.tileW) << "the region handed in stays as it was";
    EXPECT_GE(s->frames, 1);
  }
}

// Checks the sheet's layout, its reuse by key, the padded form and a count of angles that does not
// fill the grid.
TEST_F(VxSpriteGraphicTest, RotatedGraphicsBakeOneSheetPerKey) {
  auto image = blank(10, 12, 0xFFFF0000u);
  auto s = sprite();
  ASSERT_EQ(s->loadRotatedGraphic(Dynamic(image), 16, -1, false, false, std::string("ship")), s);
  // The key joins the given name, the frame number, the sheet size without gaps and the number of
  // angles. Cells are squares of the longer side, 12, in a 4 x 4 grid, hence 48 x 48.
  EXPECT_EQ(s->get_cachedGraphics()->key, "ship:-1:48x48:16");
  // Four cells of 12 and three one-pixel gaps: 48 + 3 = 51.
  EXPECT_EQ(s->get_pixels()->get_width(), 51);
  EXPECT_EQ(s->get_pixels()->get_height(), 51);
  // A full turn shared by 16 cells: 360 / 16 = 22.5.
  EXPECT_EQ(s->bakedRotationAngle, 22.5);
  EXPECT_EQ(s->frameWidth, 12);
  EXPECT_EQ(s->get_width(), 12);
  EXPECT_EQ(s->get_height(), 12);
  EXPECT_EQ(s->frames, 16);
  // Cell (1, 0) is 13 pixels along and holds the image turned by 22.5 degrees around its centre.
  EXPECT_EQ(s->get_pixels()->getPixel32(13 + 6, 6), 0xFFFF0000u);
  // Cell 0 covers columns 0 to 11 and cell 1 starts at 13, so column 12 is the gap.
  EXPECT_EQ(s->get_pixels()->getPixel32(12, 6) >> 24, 0u) << "one clear pixel between cells";

  // A later sprite with the same arguments reuses the painted sheet as it is.
  s->get_pixels()->setPixel32(6, 6, 0xFF0000FFu);
  // The blue mark set above would turn red again if this second load painted the sheet anew.
  auto again = sprite();
  again->loadRotatedGraphic(Dynamic(image), 16, -1, false, false, std::string("ship"));
  EXPECT_EQ(again->get_cachedGraphics(), s->get_cachedGraphics());
  EXPECT_EQ(uses(s), 2);
  EXPECT_EQ(s->get_pixels()->getPixel32(6, 6), 0xFF0000FFu);

  // Padding makes the cells half as large again, 12 * 1.5 = 18, so the sheet is 4 * 18 + 3 = 75
  // wide. The hit box stays at the image's 10 x 12, and the offsets centre it: (18 - 10) / 2 = 4
  // and (18 - 12) / 2 = 3.
  auto padded = sprite();
  padded->loadRotatedGraphic(Dynamic(image), 16, -1, false, true, std::string("ship"));
  EXPECT_EQ(padded->get_pixels()->get_width(), 75);
  EXPECT_EQ(padded->frameWidth, 18);
  EXPECT_EQ(padded->get_width(), 10);
  EXPECT_EQ(padded->get_height(), 12);
  EXPECT_EQ(padded->offset->x, 4);
  EXPECT_EQ(padded->offset->y, 3);

  auto ten = sprite();
  ten->loadRotatedGraphic(Dynamic(image), 10, -1, false, false, std::string("ship"));
  EXPECT_EQ(ten->bakedRotationAngle, 36);
  EXPECT_EQ(ten->frames, 12);  // 3 rows of 4 cells, all painted
  // Four columns with three gaps give 51, three rows with two gaps give 38.
  EXPECT_EQ(ten->get_pixels()->get_width(), 4 * 13 - 1);
  EXPECT_EQ(ten->get_pixels()->get_height(), 3 * 13 - 1);
}

TEST_F(VxSpriteGraphicTest, RotatedGraphicsCutStripFramesAndNeedAKeyForABitmap) {
  // A strip of two 4 x 4 squares.
  auto strip = make<BitmapData>(8, 4, true, 0u);
  // Only the right square is green; the left stays clear, so one pixel tells which square was
  // baked.
  strip->fillRect({4, 0, 4, 4}, 0xFF00FF00u);
  auto s = sprite();
  ASSERT_TRUE(s->loadRotatedGraphic(Dynamic(strip), 4, 1, false, false, std::string("strip")));
  // Four angles of a 4 x 4 square fill a 2 x 2 grid, hence 8x8 in the key.
  EXPECT_EQ(s->get_cachedGraphics()->key, "strip:1:8x8:4");
  EXPECT_EQ(s->get_pixels()->getPixel32(2, 2), 0xFF00FF00u) << "the unturned cell shows square 1";

  auto noKey = sprite();
  const double widthBefore = noKey->get_width();
  // A bare bitmap has no name to build the sheet's key from, so the call returns null and takes no
  // entry.
  EXPECT_FALSE(noKey->loadRotatedGraphic(Dynamic(strip), 4));
  EXPECT_FALSE(noKey->get_cachedGraphics());
  EXPECT_NE(noKey->get_width(), widthBefore);  // the sheet size was already worked out
}

// Entries are named by size and colour for made graphics, and by a free "pixels" name for bitmaps
// the cache does not know yet.
TEST_F(VxSpriteGraphicTest, MadeGraphicsAndPixelsShareOrMakeEntries) {
  auto s = sprite();
  s->makeGraphic(8, 8);
  // The colour is written as a signed 32-bit number, so opaque white, 0xFFFFFFFF, reads -1.
  EXPECT_EQ(s->get_cachedGraphics()->key, "8x8:-1");
  EXPECT_EQ(s->get_pixels()->getPixel32(7, 7), 0xFFFFFFFFu);
  EXPECT_EQ(s->frames, 1);
  EXPECT_EQ(s->get_width(), 8);

  // A bitmap already in the cache shares its entry; others take the free "pixels" keys.
  auto other = sprite();
  other->set_pixels(s->get_pixels());
  EXPECT_EQ(other->get_cachedGraphics(), s->get_cachedGraphics());
  EXPECT_EQ(uses(s), 2);
  auto fresh = blank(5, 3);
  other->set_pixels(fresh);
  EXPECT_EQ(other->get_cachedGraphics()->key, "pixels");
  EXPECT_EQ(other->frameWidth, 5);
  EXPECT_EQ(other->frameHeight, 3);
  EXPECT_EQ(other->region->tileWidth, 5);
  EXPECT_EQ(uses(other), 1);
  auto third = sprite();
  // The name "pixels" is still held by the other sprite's entry, so the next free one is
  // "pixels0".
  third->set_pixels(blank(2, 2));
  EXPECT_EQ(third->get_cachedGraphics()->key, "pixels0");
  // Such an entry goes once nobody uses it.
  other->set_cachedGraphics(nullptr);
  EXPECT_FALSE(VxG::bitmap->checkCache("pixels"));
}

// Keeps scale, hit box and offset apart: setGraphicSize changes only the scale, updateHitbox fits
// the box to it, and centerOffsets works from the box.
TEST_F(VxSpriteGraphicTest, GraphicSizeHitboxAndOffsets) {
  auto s = sprite(20, 30);
  s->makeGraphic(16, 8);
  // Zero for both sides asks for nothing, so the scale stays 1.
  s->setGraphicSize(0, 0);
  EXPECT_EQ(s->scale->x, 1);
  // One side given as 0 takes the other's factor: 32 / 16 = 2 for both, and below 4 / 8 = 0.5 for
  // both.
  s->setGraphicSize(32, 0);
  EXPECT_EQ(s->scale->x, 2);
  EXPECT_EQ(s->scale->y, 2);
  EXPECT_EQ(s->get_width(), 16);  // the hit box waits for updateHitbox
  s->setGraphicSize(0, 4);
  EXPECT_EQ(s->scale->x, 0.5);
  EXPECT_EQ(s->scale->y, 0.5);

  s->makeGraphic(16, 16);
  s->scale->set(2, 2);
  s->updateHitbox();
  EXPECT_EQ(s->get_width(), 32);
  EXPECT_EQ(s->get_height(), 32);
  // The box grew from 16 to 32 around the same centre, so the offset is -(32 - 16) / 2 = -8 on
  // each axis.
  EXPECT_EQ(s->offset->x, -8);
  EXPECT_EQ(s->offset->y, -8);
  EXPECT_EQ(s->origin->x, 8);

  s->setSize(10, 12);
  // The offsets become (16 - 10) / 2 = 3 and (16 - 12) / 2 = 2. Passing true moves the sprite by
  // the same amounts, from (20, 30) to (23, 32), so the picture stays in place.
  s->centerOffsets(true);
  EXPECT_EQ(s->offset->x, 3);
  EXPECT_EQ(s->offset->y, 2);
  EXPECT_EQ(s->get_x(), 23);
  EXPECT_EQ(s->get_y(), 32);
  // The midpoint comes from the 16 x 16 frame and not from the 10 x 12 box: 23 + 8 = 31 and 32 + 8
  // = 40.
  Ref<vorn::math::VxPoint> mid = s->getGraphicMidpoint();
  EXPECT_EQ(mid->x, 31);
  EXPECT_EQ(mid->y, 40);
}

TEST_F(VxSpriteGraphicTest, TheFrameSetterKeepsAFrameAndTakesItsSize) {
  auto s = sprite();
  s->loadGraphic(Dynamic(blank(48, 16)), true);
  auto second = (*s->framesData->frames)[1];
  // Cleared by hand so that the check below can only pass if the setter marks the sprite itself.
  s->dirty = false;
  EXPECT_EQ(s->set_frame(second), second);
  EXPECT_TRUE(s->dirty);
  // Null does not empty the frame; it returns to the first one.
  EXPECT_EQ(s->set_frame(nullptr), s->framesData->frames->front());
  EXPECT_EQ(s->frameWidth, 16);
}

// Goes through the reflection calls by string name and compares the results with the typed
// members.
TEST_F(VxSpriteGraphicTest, MembersAreReachableByName) {
  auto s = sprite();
  runtime::callMethod(s, "makeGraphic", {Dynamic(6), Dynamic(4)});
  EXPECT_EQ(runtime::getField(s, "frameWidth").asInt(), 6);
  // The write goes through the setter, which limits alpha to 1, so 2.0 is not stored as given.
  runtime::setProperty(s, "alpha", Dynamic(2.0));
  EXPECT_EQ(s->get_alpha(), 1);
  runtime::setProperty(s, "color", Dynamic(0x102030));
  EXPECT_TRUE(runtime::getField(s, "isColored").asBool());
  EXPECT_EQ(runtime::getField(s, "pixels").as<BitmapData>(), s->get_pixels());
  EXPECT_EQ(runtime::getField(s, "origin").as<vorn::math::VxPoint>(), s->origin);
  const runtime::ClassInfo* cls = runtime::findClass("vorn.VxSprite");
  ASSERT_TRUE(cls);
  EXPECT_TRUE(cls->isA(vorn::VxObject::staticClass()));
}

}  // namespace

namespace {

// Written by name with values of the wrong kind, a sprite's members stored
// null or 0, and its next update dereferenced the null. Each write is now an
// "Invalid Cast" that leaves the member as it was.
TEST_F(VxSpriteGraphicTest, WritesByNameOfTheWrongKindChangeNothing) {
  auto s = sprite(5, 0);
  s->loadGraphic(Dynamic(blank(48, 16)), true);
  s->update();
  // Kept to compare by identity afterwards: a replaced object would fail even if its values were
  // equal.
  const auto scale = s->scale, origin = s->origin;
  const auto animation = s->animation;
  const auto frame = s->get_frame();
  const std::pair<const char*, Dynamic> writes[] = {
      {"scale", Dynamic("big")}, {"origin", Dynamic(3)}, {"animation", Dynamic(1)},
      {"x", Dynamic("ten")},     {"frame", Dynamic("x")}, {"frame", Dynamic(make<vorn::math::VxPoint>())},
      {"blend", Dynamic("add")},  // a member with a setter of its own follows the same rule
  };
  for (const auto& [name, value] : writes) {
    // Field and property writes are separate calls, so each bad value is tried through both.
    for (bool asProperty : {false, true}) {
      try {
        asProperty ? runtime::setProperty(s, name, value) : runtime::setField(s, name, value);
        // Reached only when the write did not throw. It records a failure without ending the test,
        // so the remaining writes are still tried.
        ADD_FAILURE() << name << " = " << value.toString() << " was stored";
      } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), "Invalid Cast") << name;
      }
    }
  }
  EXPECT_EQ(s->scale, scale);
  EXPECT_EQ(s->origin, origin);
  EXPECT_EQ(s->animation, animation);
  EXPECT_EQ(s->get_x(), 5);
  EXPECT_EQ(s->get_frame(), frame);
  EXPECT_FALSE(s->get_blend());
  // Both calls use the members that the rejected writes aimed at, so a damaged one would show
  // here.
  s->update();
  s->draw();
  // Null is taken where null is given.
  runtime::setProperty(s, "frame", Dynamic());
  EXPECT_EQ(s->get_frame(), s->framesData->frames->front());  // the setter's own rule for null
}

}  // namespace
