// Pixel-exact overlap of sprites and of a point with a sprite.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "../VxSpriteFixture.h"
#include "vorn/VxG.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/math/VxRect.h"
#include "vorn/tile/VxTileblock.h"
#include "vorn/util/VxBitmapDataPool.h"
#include "vorn/util/VxCollision.h"

namespace {

using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::VxSprite;
using vorn::util::VxBitmapDataPool;
using vorn::util::VxCollision;

class VxCollisionTest : public VxSpriteFixture {
 protected:
  // A unique solid w x h graphic of one colour.
  Ref<VxSprite> solid(double x, double y, int32_t w, int32_t h, uint32_t color = 0xFFFFFFFFu) {
    auto s = sprite(x, y);
    s->makeGraphic(w, h, color, true);
    return s;
  }
};

TEST_F(VxCollisionTest, UnturnedSpritesMeetOnlyWhereBothHaveVisiblePixels) {
  struct Case {
    std::string label;
    std::function<void(VxSprite& a, VxSprite& b)> place;
    int32_t tolerance;
    bool hit;
  };
  const std::vector<Case> cases = {
      {"a shared 1 x 1 corner", [](VxSprite&, VxSprite& b) { b.setPosition(7, 7); }, 1, true},
      {"a shared edge only", [](VxSprite&, VxSprite& b) { b.setPosition(8, 0); }, 1, false},
      {"half a pixel of overlap", [](VxSprite&, VxSprite& b) { b.setPosition(7.5, 0); }, 1, false},
      {"apart", [](VxSprite&, VxSprite& b) { b.setPosition(20, 20); }, 0, false},
      // The pixels of a are transparent where b lies.
      {"transparent pixels only",
       [](VxSprite& a, VxSprite& b) {
         a.get_pixels()->fillRect({4, 0, 4, 8}, 0);
         a.dirty = true;
         b.setPosition(5, 0);
       },
       1, false},
      {"alpha 254 under tolerance 255",
       [](VxSprite& a, VxSprite& b) {
         a.get_pixels()->fillRect({0, 0, 8, 8}, 0xFEFFFFFFu);
         a.dirty = true;
         b.setPosition(4, 4);
       },
       255, false},
      {"alpha 254 under tolerance 254",
       [](VxSprite& a, VxSprite& b) {
         a.get_pixels()->fillRect({0, 0, 8, 8}, 0xFEFFFFFFu);
         a.dirty = true;
         b.setPosition(4, 4);
       },
       254, true},
      {"fully transparent under tolerance 0",
       [](VxSprite& a, VxSprite& b) {
         a.get_pixels()->fillRect({0, 0, 8, 8}, 0);
         a.dirty = true;
         b.setPosition(4, 4);
       },
       0, true},
      // The last pixel of a 3 x 1 overlap is found on the even pass, the
      // middle one on the odd pass.
      {"only the middle of a 3 x 1 overlap",
       [](VxSprite& a, VxSprite& b) {
         a.get_pixels()->fillRect({0, 0, 8, 8}, 0);
         a.get_pixels()->setPixel32(6, 7, 0xFFFFFFFFu);
         a.dirty = true;
         b.setPosition(5, 7);
       },
       1, true},
  };
  for (const Case& c : cases) {
    auto a = solid(0, 0, 8, 8);
    auto b = solid(0, 0, 8, 8);
    c.place(*a, *b);
    EXPECT_EQ(VxCollision::pixelPerfectCheck(a, b, c.tolerance), c.hit) << c.label;
  }
}

TEST_F(VxCollisionTest, ScrollEntersPerSpriteThroughItsScrollFactor) {
  auto a = solid(0, 0, 8, 8);
  auto b = solid(-12, 0, 8, 8);
  EXPECT_FALSE(VxCollision::pixelPerfectCheck(a, b));
  // a moves 10 left on screen with the camera; b stays.
  VxG::camera->scroll->set(10, 0);
  b->scrollFactor->set(0, 0);
  EXPECT_TRUE(VxCollision::pixelPerfectCheck(a, b));
  EXPECT_EQ(VxCollision::pointA.x, -10);
  EXPECT_EQ(VxCollision::pointB.x, -12);
}

TEST_F(VxCollisionTest, TurnedAndScaledSpritesAreTestedByTheirDrawnPixels) {
  // An 8 x 2 bar turned about its centre and a 2 x 2 square 3 above that centre.
  auto bar = solid(0, 0, 8, 2);
  bar->origin->set(4, 1);
  auto square = solid(3, -4, 2, 2);
  square->origin->set(1, 1);
  EXPECT_FALSE(VxCollision::pixelPerfectCheck(bar, square));
  bar->set_angle(90);
  EXPECT_TRUE(VxCollision::pixelPerfectCheck(bar, square));
  // Both went through pooled canvases, which are back in the pool.
  EXPECT_EQ(VxBitmapDataPool::length, 2);
  bar->set_angle(0);

  // Twice the size about its centre, the bar reaches a square past its end.
  square->setPosition(9, 0);
  EXPECT_FALSE(VxCollision::pixelPerfectCheck(bar, square));
  bar->scale->set(2, 2);
  EXPECT_TRUE(VxCollision::pixelPerfectCheck(bar, square));

  // A turned sprite whose pivot is its corner has a square of side 0.
  bar->scale->set(1, 1);
  bar->set_angle(45);
  bar->origin->set(0, 0);
  square->setPosition(0, 0);
  EXPECT_FALSE(VxCollision::pixelPerfectCheck(bar, square));
}

TEST_F(VxCollisionTest, TheFacadeUsesFullOpacityAsItsTolerance) {
  auto a = solid(0, 0, 8, 8, 0xFEFFFFFFu);
  auto b = solid(4, 4, 8, 8);
  EXPECT_FALSE(VxG::pixelPerfectOverlap(a, b));
  EXPECT_TRUE(VxG::pixelPerfectOverlap(a, b, 254));
  EXPECT_TRUE(VxCollision::pixelPerfectCheck(a, b));
}

TEST_F(VxCollisionTest, APointCountsOnAVisiblePixelTimesTheSpritesAlpha) {
  auto s = sprite(10, 10);
  s->loadGraphic(pixels(4, {0xFFFFFFFFu, 0u, 0xFFFFFFFFu, 0xFFFFFFFFu,  //
                            0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}));
  struct Case {
    int32_t x, y;
    double alpha;
    int32_t tolerance;
    bool hit;
  } cases[] = {
      {10, 10, 1, 1, true},
      {11, 10, 1, 1, false},  // a transparent pixel
      {13, 11, 1, 255, true},
      {9, 10, 1, 1, false},   // left of the sprite
      // The right edge counts as inside, but its column lies past the
      // bitmap, whose pixels there read as 0.
      {14, 10, 1, 1, false},
      {14, 10, 1, 0, true},
      // Half transparent: an opaque pixel no longer reaches full opacity.
      {10, 10, 0.5, 200, false},
      {10, 10, 0.5, 1, true},
  };
  for (const Case& c : cases) {
    s->set_alpha(c.alpha);
    EXPECT_EQ(VxCollision::pixelPerfectPointCheck(c.x, c.y, s, c.tolerance), c.hit)
        << c.x << "," << c.y << " alpha " << c.alpha << " tolerance " << c.tolerance;
  }
}

// Left, right, top, bottom: x, y, width, height of each block.
std::vector<std::array<double, 4>> blocks(const vorn::group::VxTypedGroup<vorn::VxBasic>& wall) {
  std::vector<std::array<double, 4>> out;
  for (int32_t i = 0; i < wall.length; ++i) {
    auto block = std::dynamic_pointer_cast<vorn::tile::VxTileblock>(wall.basicAt(i));
    if (!block) continue;
    EXPECT_TRUE(block->get_immovable());
    out.push_back({block->get_x(), block->get_y(), block->get_width(), block->get_height()});
  }
  return out;
}

TEST_F(VxCollisionTest, ACameraWallIsFourBlocksRoundOrInsideTheView) {
  using Boxes = std::vector<std::array<double, 4>>;
  auto view = make<vorn::VxCamera>(0, 0, 160, 120, 1);
  EXPECT_EQ(blocks(*VxCollision::createCameraWall(view, true, 10)),
            (Boxes{{-10, 10, 10, 100}, {160, 10, 10, 100}, {-10, -10, 180, 10}, {-10, 120, 180, 10}}));
  EXPECT_EQ(blocks(*VxCollision::createCameraWall(view, false, 10)),
            (Boxes{{0, 10, 10, 100}, {150, 10, 10, 100}, {0, 0, 160, 10}, {0, 110, 160, 10}}));

  view->setPosition(0, 20);
  VxG::worldBounds->set(1, 2, 3, 4);
  EXPECT_EQ(blocks(*VxCollision::createCameraWall(view, false, 10))[3][1], 130);
  EXPECT_EQ(VxG::worldBounds->x, 1);  // left alone unless asked
  EXPECT_EQ(blocks(*VxCollision::createCameraWall(view, true, 10, true))[3][1], 140);
  EXPECT_EQ((std::array{VxG::worldBounds->x, VxG::worldBounds->y, VxG::worldBounds->width, VxG::worldBounds->height}),
            (std::array{-10.0, 10.0, 180.0, 140.0}));
  VxCollision::createCameraWall(view, false, 10, true);
  EXPECT_EQ((std::array{VxG::worldBounds->x, VxG::worldBounds->y, VxG::worldBounds->width, VxG::worldBounds->height}),
            (std::array{0.0, 20.0, 160.0, 120.0}));
}

}  // namespace
