// Whole frames of the game loop showing sprites as the game uses them:
// animations stopped at a known step, turned (by angle and pre-rotated),
// mirrored, scaled, tinted, faded and blended over coloured ground. A 160 x 120
// game at zoom 4 in a 640 x 480 window, compared with tests/golden/vorn/.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BlendMode.h"
#include "runtime/Reflect.h"
#include "support/GameFrameTest.h"
#include "support/Golden.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/VxObject.h"
#include "vorn/VxSprite.h"
#include "vorn/VxState.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"

using platform::Lib;
using platform::backend::headless::Harness;
using platform::display::BitmapData;
using platform::display::BlendMode;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::VxObject;
using vorn::VxSprite;

namespace {

constexpr uint32_t kFrameColors[4] = {0xFFD03030u, 0xFF30B040u, 0xFF3050D0u, 0xFFE0C020u};
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

// Four 16 x 16 frames side by side, one colour each. Every frame carries the
// same mark: a white square in its top-left corner, a black stripe down its
// left edge and a transparent notch in its bottom-right corner, so a mirror
// and a quarter turn look different.
Ref<BitmapData> makeSheet() {
  auto sheet = make<BitmapData>(64, 16, true, 0u);
  for (int32_t f = 0; f < 4; ++f)
    for (int32_t y = 0; y < 16; ++y)
      for (int32_t x = 0; x < 16; ++x) {
        uint32_t v = kFrameColors[f];
        if (x < 4 && y < 4)
          v = kWhite;
        else if (x < 2)
          v = kBlack;
        else if (x >= 13 && y >= 13)
          v = 0;
        sheet->setPixel32(f * 16 + x, y, v);
      }
  return sheet;
}

// 24 x 24: a grey ramp from black to white over the top half, a cyan bottom
// half whose right third is half transparent; shows what each blend does with
// dark, light and coloured pixels.
Ref<BitmapData> makeBlendSwatch() {
  auto swatch = make<BitmapData>(24, 24, true, 0u);
  for (int32_t y = 0; y < 24; ++y)
    for (int32_t x = 0; x < 24; ++x) {
      uint32_t v;
      if (y < 12) {
        uint32_t g = static_cast<uint32_t>(x * 255 / 23);
        v = 0xFF000000u | g << 16 | g << 8 | g;
      } else {
        v = x < 16 ? 0xFF40C0A0u : 0x8040C0A0u;
      }
      swatch->setPixel32(x, y, v);
    }
  return swatch;
}

// The scene's members move only during the first kSteps steps, so the frames
// drawn after that show the state at a known step however the frames fell.
constexpr int32_t kSteps = 20;

class FrozenState : public vorn::VxState {
 public:
  int32_t steps = 0;

  // Adds a sprite and hands it back with its own type.
  Ref<VxSprite> put(const Ref<VxSprite>& sprite) {
    add(sprite);
    return sprite;
  }

  void update() override {
    if (steps >= kSteps) return;
    ++steps;
    VxState::update();
  }
};

// Every sprite of the scene shares one cache entry, cut into the four frames.
Ref<VxSprite> sheetSprite(double x, double y) {
  static const std::string key = "test.golden.sheet";
  auto s = make<VxSprite>(x, y);
  if (VxG::bitmap->checkCache(key))
    s->loadGraphic(VxG::bitmap->get(key), true, 16, 16);
  else
    s->loadGraphic(makeSheet(), true, 16, 16, false, key);
  return s;
}

// Animations, turns, mirrors, scales, tint and fade.
class SpriteGoldenScene : public FrozenState {
  VORN_CLASS()
 public:
  Ref<VxSprite> cycle, back, once, still, prerotated;

  void create() override {
    set_bgColor(0xFF202830u);
    // Row 1: animations. After 20 steps of 0.033 s:
    // [0 1 2 3] at 10 a second has advanced 6 times: frame 2 (blue);
    // [3 2 1 0] at 5 a second 3 times: frame 0 (red);
    // [1 3] once at 30 a second has finished on frame 3 (yellow);
    // no animation, frame index 1 set directly: green.
    cycle = put(sheetSprite(8, 6));
    cycle->animation->add("cycle", {0, 1, 2, 3}, 10);
    cycle->animation->play("cycle");
    back = put(sheetSprite(32, 6));
    back->animation->add("back", {3, 2, 1, 0}, 5);
    back->animation->play("back");
    once = put(sheetSprite(56, 6));
    once->animation->add("once", {1, 3}, 30, false);
    once->animation->play("once");
    still = put(sheetSprite(80, 6));
    still->animation->set_frameIndex(1);

    // Row 2: turned by 0, 90 (clockwise on screen), 45 and -30 degrees, then
    // a pre-rotated copy of frame 0 at 90 degrees, drawn from its baked cell.
    const double angles[] = {0, 90, 45, -30};
    for (int i = 0; i < 4; ++i) put(sheetSprite(8 + 24 * i, 32))->set_angle(angles[i]);
    prerotated = make<VxSprite>(104, 32);
    prerotated->loadRotatedGraphic(makeSheet(), 16, 0, false, false, std::string("test.golden.sheet.rotated"));
    prerotated->set_angle(90);
    put(prerotated);

    // Row 3: mirrored horizontally, vertically, both, and by facing left.
    put(sheetSprite(8, 58))->set_flipX(true);
    put(sheetSprite(32, 58))->set_flipY(true);
    auto both = put(sheetSprite(56, 58));
    both->set_flipX(true);
    both->set_flipY(true);
    auto facing = put(sheetSprite(80, 58));
    facing->setFacingFlip(VxObject::LEFT, true, false);
    facing->set_facing(VxObject::LEFT);

    // Right column: doubled about the centre, and stretched 2 x 0.5.
    auto big = put(sheetSprite(136, 44));
    big->scale->set(2, 2);
    auto wide = put(sheetSprite(136, 84));
    wide->scale->set(2, 0.5);

    // Row 4, over a white bar: tinted, half transparent, both, and frame 3
    // (yellow) tinted green.
    auto bar = make<VxSprite>(0, 90);
    bar->makeGraphic(104, 8, 0xFFF0F0F0u);
    put(bar);
    auto tinted = put(sheetSprite(8, 86));
    tinted->set_color(0xFF8040);
    auto faded = put(sheetSprite(32, 86));
    faded->set_alpha(0.5);
    auto both2 = put(sheetSprite(56, 86));
    both2->set_color(0x40A0FF);
    both2->set_alpha(0.5);
    auto frameTinted = put(sheetSprite(80, 86));
    frameTinted->animation->set_frameIndex(3);
    frameTinted->set_color(0x80FF80);
  }
};

const runtime::ClassInfo& SpriteGoldenScene::staticClass() {
  static const runtime::ClassInfo info("test.SpriteGoldenScene", &vorn::VxState::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<SpriteGoldenScene>(c).creatable(); });
  return info;
}

constexpr uint32_t kBands[4] = {0xFFC04020u, 0xFF2070C0u, 0xFF808080u, 0xFF000000u};

// Four blend modes, one row each (normal, add, multiply, screen), over four
// coloured bands.
class BlendScene : public FrozenState {
  VORN_CLASS()
 public:
  void create() override {
    for (int b = 0; b < 4; ++b) {
      auto band = make<VxSprite>(40.0 * b, 0);
      band->makeGraphic(40, 120, kBands[b]);
      put(band);
    }
    auto swatch = makeBlendSwatch();
    const std::optional<BlendMode> modes[] = {std::nullopt, BlendMode::ADD, BlendMode::MULTIPLY, BlendMode::SCREEN};
    for (int row = 0; row < 4; ++row)
      for (int b = 0; b < 4; ++b) {
        auto s = make<VxSprite>(40.0 * b + 8, 4 + 29.0 * row);
        s->loadGraphic(swatch, false, 0, 0, false, std::string("test.golden.swatch"));
        s->set_blend(modes[row]);
        put(s);
      }
  }
};

const runtime::ClassInfo& BlendScene::staticClass() {
  static const runtime::ClassInfo info("test.SpriteBlendScene", &vorn::VxState::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<BlendScene>(c).creatable(); });
  return info;
}

class VxSpriteGoldenTest : public GameFrameTest {
 protected:
  template <class Scene>
  Ref<Scene> run() {
    auto scene = startGame<Scene>(0);
    for (int i = 0; i < 60 && scene && scene->steps < kSteps; ++i) harness.frames(1);
    harness.frames(2);  // drawn after the last step
    return scene;
  }
};

TEST_F(VxSpriteGoldenTest, AnimatedTurnedMirroredScaledAndTinted) {
  auto scene = run<SpriteGoldenScene>();
  ASSERT_TRUE(scene);
  ASSERT_EQ(scene->steps, kSteps);
  EXPECT_EQ(scene->cycle->animation->get_frameIndex(), 2);
  EXPECT_EQ(scene->back->animation->get_frameIndex(), 0);
  EXPECT_EQ(scene->once->animation->get_frameIndex(), 3);
  EXPECT_TRUE(scene->once->animation->get_finished());
  EXPECT_EQ(scene->still->animation->get_frameIndex(), 1);
  EXPECT_EQ(scene->prerotated->animation->get_frameIndex(), 4);  // 90 / 22.5

  auto frame = harness.renderFrame();
  // Spot checks of what the picture must show, beside the exact comparison.
  EXPECT_EQ(worldPixel(*frame, 8 + 8, 6 + 8), kFrameColors[2]);
  EXPECT_EQ(worldPixel(*frame, 32 + 8, 6 + 8), kFrameColors[0]);
  EXPECT_EQ(worldPixel(*frame, 56 + 8, 6 + 8), kFrameColors[3]);
  EXPECT_EQ(worldPixel(*frame, 80 + 8, 6 + 8), kFrameColors[1]);
  // A quarter turn clockwise puts the white corner top right and the black
  // stripe along the top; a mirror puts the corner top right and the stripe
  // down the right edge.
  EXPECT_EQ(worldPixel(*frame, 32 + 14, 32 + 1), kWhite);
  EXPECT_EQ(worldPixel(*frame, 32 + 8, 32 + 0), kBlack);
  EXPECT_EQ(worldPixel(*frame, 104 + 14, 32 + 1), kWhite);
  EXPECT_EQ(worldPixel(*frame, 8 + 14, 58 + 1), kWhite);
  EXPECT_EQ(worldPixel(*frame, 8 + 15, 58 + 8), kBlack);
  EXPECT_EQ(worldPixel(*frame, 80 + 14, 58 + 1), kWhite);
  // The tint multiplies: white becomes the tint itself.
  EXPECT_EQ(worldPixel(*frame, 8 + 1, 86 + 1), 0xFFFF8040u);
  EXPECT_TRUE(golden::matches(*frame, "vorn/sprite_scene"));
}

TEST_F(VxSpriteGoldenTest, BlendModesOverColouredBands) {
  auto scene = run<BlendScene>();
  ASSERT_TRUE(scene);
  auto frame = harness.renderFrame();
  // The cyan half (0x40C0A0) of each swatch over the red band (0xC04020).
  const int32_t x = 8 + 4, y = 4 + 16;
  EXPECT_EQ(worldPixel(*frame, x, y), 0xFF40C0A0u);
  EXPECT_EQ(worldPixel(*frame, x, y + 29), 0xFFFFFFC0u);  // add, clamped at 255
  // Multiply and screen: channel products over 255, as the platform rounds them.
  uint32_t multiplied = worldPixel(*frame, x, y + 58), screened = worldPixel(*frame, x, y + 87);
  auto channel = [](uint32_t c, int shift) { return static_cast<int32_t>(c >> shift & 0xFF); };
  const int32_t fg[3] = {0x40, 0xC0, 0xA0}, bg[3] = {0xC0, 0x40, 0x20};
  for (int i = 0; i < 3; ++i) {
    int shift = 16 - 8 * i;
    EXPECT_NEAR(channel(multiplied, shift), fg[i] * bg[i] / 255.0, 1.0) << "multiply channel " << i;
    EXPECT_NEAR(channel(screened, shift), 255 - (255 - fg[i]) * (255 - bg[i]) / 255.0, 1.0) << "screen channel " << i;
  }
  // Black added or screened and white multiplied leave the band as it was.
  EXPECT_EQ(worldPixel(*frame, 8, 4 + 29 + 2), kBands[0]);
  EXPECT_EQ(worldPixel(*frame, 8, 4 + 87 + 2), kBands[0]);
  EXPECT_EQ(worldPixel(*frame, 8 + 23, 4 + 58 + 2), kBands[0]);
  EXPECT_TRUE(golden::matches(*frame, "vorn/sprite_blend"));
}

}  // namespace
