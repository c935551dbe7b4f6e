/*
 * Tests how an angle tween picks its direction and range and writes the angle to a sprite. One
 * test compares the tween and the sprite after every quarter of a run. The other reseeds the
 * random generator to predict the range drawn for angles about half a turn apart.
 */
#include "vorn/tweens/misc/AngleTween.h"

#include <vector>

#include "../TweenFixture.h"
#include "../../VxSpriteFixture.h"
#include "vorn/math/VxRandom.h"

using vorn::math::VxRandom;
using vorn::tweens::VxTween;

namespace {

class AngleTweenTest : public TweenFixture<VxSpriteFixture> {};

TEST_F(AngleTweenTest, AnglesTakeTheShortWayAcrossZeroStepByStep) {
  struct Case {
    double from, to;
    std::vector<double> angles;  // after each quarter of the run
  };
  for (const Case& c : {Case{350, 10, {355, 0, 5, 10}}, Case{10, 350, {5, 0, 355, 350}},
                        Case{90, 180, {112.5, 135, 157.5, 180}}, Case{0, 270, {337.5, 315, 292.5, 270}}}) {
    auto s = sprite();
    // From 350 to 10 the short way is +20 and not -340, so a quarter adds 5, and 360 is reported
    // as 0.
    auto tween = VxTween::angle(s, c.from, c.to, 1);
    EXPECT_EQ(tween->angle, c.from);
    std::vector<double> angles, spriteAngles;
    for (int i = 0; i < 4; ++i) {
      step(0.25);
      angles.push_back(tween->angle);
      spriteAngles.push_back(s->get_angle());
    }
    EXPECT_EQ(angles, c.angles) << c.from << " to " << c.to;
    EXPECT_EQ(spriteAngles, c.angles) << c.from << " to " << c.to;
  }
}

TEST_F(AngleTweenTest, AboutHalfATurnApartTheRangeIsOneRandomDraw) {
  for (double to : {179.0, 180.0, 181.0}) {
    VxRandom::set_globalSeed(77);
    const double range = VxRandom::float_(180, -180);
    // Seeding again makes the tween's draw repeat the one just taken.
    VxRandom::set_globalSeed(77);
    auto tween = VxTween::angle(nullptr, 0, to, 1);
    EXPECT_EQ(tween->_range, range) << to;
    step(1);
    // A negative range ends below 0 and is wrapped, so -90 would read 270.
    const double expected = range < 0 ? range + 360 : range;
    EXPECT_EQ(tween->angle, expected) << to;  // the random angle, not `to`
  }
  auto beyond = VxTween::angle(nullptr, 0, 181.5, 1);
  // Outside the random band the short way applies again: 181.5 - 360.
  EXPECT_EQ(beyond->_range, -178.5);
}

}  // namespace
