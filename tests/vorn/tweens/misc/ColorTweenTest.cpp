/*
 * Steps a colour tween by hand and checks the packed colour it holds and, where a sprite is bound,
 * the tint and alpha the sprite receives.
 */
#include "vorn/tweens/misc/ColorTween.h"

#include "../TweenFixture.h"
#include "../../VxSpriteFixture.h"

using vorn::tweens::VxTween;

namespace {

class ColorTweenTest : public TweenFixture<VxSpriteFixture> {};

TEST_F(ColorTweenTest, ChannelsAreTruncatedAndTheSpriteGetsTintAndAlpha) {
  auto s = sprite();
  auto tween = VxTween::color(s, 1, 0xFFFFFFFFu, 0x00000000u);
  EXPECT_EQ(tween->color, 0xFFFFFFFFu);
  step(0.5);
  // Half of 255 is 127.5; the fraction is dropped, leaving 127, or 0x7F, in each channel.
  EXPECT_EQ(tween->color, 0x7F7F7F7Fu);
  EXPECT_EQ(s->get_color(), 0x7F7F7Fu);
  EXPECT_EQ(s->get_alpha(), 127.0 / 255);
  step(0.5);
  EXPECT_EQ(tween->color, 0u);
  EXPECT_EQ(s->get_color(), 0u);
  EXPECT_EQ(s->get_alpha(), 0);
}

TEST_F(ColorTweenTest, WithoutASpriteOnlyTheColourChanges) {
  auto tween = VxTween::color(nullptr, 2, 0xFF000000u, 0xFF0000FFu);
  step(0.5);
  EXPECT_EQ(tween->color, 0xFF00003Fu);  // 255 × 0.25 = 63.75
}

}  // namespace
