// A particle's life: ageing and death, stepping along its ranges, the tint by
// age, the hitbox refit, a lifespan of 0, and the launch preparation.

#include "vorn/effects/particles/VxParticle.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "support/EngineTest.h"
#include "vorn/IVxSprite.h"
#include "vorn/VxG.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/VxColor.h"

using runtime::make;
using runtime::Ref;
using vorn::IVxSprite;
using vorn::VxG;
using vorn::VxObject;
using vorn::VxSprite;
using vorn::effects::particles::VxParticle;
using vorn::math::VxPoint;

namespace {

class VxParticleTest : public EngineTest {
 protected:
  // A launched particle: existing, with every range moving from start to end.
  static Ref<VxParticle> launched(double lifespan) {
    auto p = make<VxParticle>();
    p->reset(0, 0);
    p->lifespan = lifespan;
    p->velocityRange->start->set(0, 0);
    p->velocityRange->end->set(10, -20);
    p->angularVelocityRange->set(0, 90);
    p->scaleRange->start->set(1, 1);
    p->scaleRange->end->set(3, 2);
    p->alphaRange->set(1, 0);
    p->colorRange->set(0xFF000000u, 0xFFFFFFFFu);
    p->dragRange->end->set(4, 4);
    p->accelerationRange->end->set(0, 100);
    p->elasticityRange->set(0, 1);
    p->useVelocity = p->useAngularVelocity = p->useScale = p->useAlpha = p->useColor = p->useDrag =
        p->useAcceleration = p->useElasticity = true;
    return p;
  }

  static void step(VxParticle& p, double elapsed, int times = 1) {
    VxG::elapsed = elapsed;
    for (int i = 0; i < times; ++i) p.update();
  }
};

TEST_F(VxParticleTest, NewParticleWaitsWithRangesAtRest) {
  auto p = make<VxParticle>();
  EXPECT_FALSE(p->get_exists());
  EXPECT_EQ(p->lifespan, 0);
  EXPECT_FALSE(p->useVelocity || p->useScale || p->useAlpha || p->useColor || p->useHitbox);
  EXPECT_EQ(p->scaleRange->start->x, 1);
  EXPECT_EQ(p->scaleRange->end->y, 1);
  EXPECT_EQ(p->alphaRange->start, 1);
  EXPECT_EQ(p->colorRange->end, 0xFFFFFFFFu);
  EXPECT_NE(p->velocityRange->start, p->velocityRange->end);  // two points of its own
}

TEST_F(VxParticleTest, StepsAlongItsRangesAndDiesWhenItsAgeReachesTheLifespan) {
  auto p = launched(2);
  step(*p, 0.5);
  EXPECT_DOUBLE_EQ(p->age, 0.5);
  EXPECT_DOUBLE_EQ(p->percent, 0.25);
  EXPECT_DOUBLE_EQ(p->_delta, 0.25);
  EXPECT_DOUBLE_EQ(p->get_alpha(), 0.75);  // half its opacity per second
  EXPECT_DOUBLE_EQ(p->angularVelocity, 22.5);
  EXPECT_DOUBLE_EQ(p->scale->x, 1.5);
  EXPECT_DOUBLE_EQ(p->scale->y, 1.25);
  EXPECT_DOUBLE_EQ(p->drag->x, 1);
  EXPECT_DOUBLE_EQ(p->acceleration->y, 25);
  EXPECT_DOUBLE_EQ(p->elasticity, 0.25);
  // The steps add to the current values, so what else moves them stays.
  p->elasticity = 0.5;
  step(*p, 0.5);
  EXPECT_DOUBLE_EQ(p->elasticity, 0.75);
  step(*p, 0.5);
  EXPECT_TRUE(p->get_alive());
  EXPECT_DOUBLE_EQ(p->get_alpha(), 0.25);

  // The update in which the age reaches 2 kills it and still moves it.
  const double y = p->get_y();
  step(*p, 0.5);
  EXPECT_FALSE(p->get_alive());
  EXPECT_FALSE(p->get_exists());
  EXPECT_DOUBLE_EQ(p->get_alpha(), 0.25);  // nothing stepped in the last update
  EXPECT_NE(p->get_y(), y);

  // A negative lifespan ends at the first update.
  auto early = launched(-1);
  step(*early, 0.1);
  EXPECT_FALSE(early->get_exists());
}

TEST_F(VxParticleTest, WithoutLifespanNothingIsSteppedAndNothingDivides) {
  auto p = launched(2);
  step(*p, 0.5, 3);
  ASSERT_DOUBLE_EQ(p->percent, 0.75);
  // Relaunched without a lifespan: lives until killed, its values stand.
  p->reset(0, 0);
  p->lifespan = 0;
  p->velocity->set(5, 6);
  p->drag->set(0, 0);
  p->acceleration->set(0, 0);
  const double spin = p->angularVelocity, elasticity = p->elasticity;
  step(*p, 0.25, 10);
  EXPECT_TRUE(p->get_exists());
  EXPECT_EQ(p->age, 0);
  EXPECT_EQ(p->percent, 0);
  EXPECT_EQ(p->_delta, 0);
  EXPECT_EQ(p->velocity->x, 5);
  EXPECT_EQ(p->velocity->y, 6);
  EXPECT_EQ(p->scale->x, 1);
  EXPECT_EQ(p->get_alpha(), 1);
  EXPECT_EQ(p->get_color(), 0xFFFFFFu);
  EXPECT_EQ(p->angularVelocity, spin);
  EXPECT_EQ(p->elasticity, elasticity);
  EXPECT_EQ(p->drag->x, 0);
  // Moved by its velocity alone.
  EXPECT_DOUBLE_EQ(p->get_x(), 5 * 2.5);
  EXPECT_DOUBLE_EQ(p->get_y(), 6 * 2.5);
}

TEST_F(VxParticleTest, TintFollowsTheAgeChannelByChannel) {
  auto p = launched(2);
  p->colorRange->set(0x00102030u, 0xFF112233u);
  step(*p, 1);
  ASSERT_DOUBLE_EQ(p->percent, 0.5);
  // The middle of each channel, truncated; the sprite keeps the colour part.
  EXPECT_EQ(vorn::util::VxColor::interpolate(0x00102030u, 0xFF112233u, 0.5), 0x7F102131u);
  EXPECT_EQ(p->get_color(), 0x102131u);
}

TEST_F(VxParticleTest, HitboxIsRefitOnlyWhileSpinOrScaleIsStepped) {
  auto p = launched(2);
  p->makeGraphic(4, 4);
  p->useHitbox = true;
  p->useAngularVelocity = p->useScale = false;
  p->scale->set(2, 2);
  step(*p, 0.1);
  EXPECT_EQ(p->get_width(), 4);  // not refit
  p->useScale = true;
  step(*p, 0.1);
  EXPECT_DOUBLE_EQ(p->get_width(), 4 * p->scale->x);
}

TEST_F(VxParticleTest, ResetRevivesAtRestAndKeepsFlagsAndPoints) {
  auto p = launched(2);
  p->makeGraphic(4, 4);
  p->animation->add("blink", {0, 0, 0}, 10);
  p->animation->play("blink");
  step(*p, 0.25, 8);
  ASSERT_FALSE(p->get_exists());
  ASSERT_GT(p->animation->get_curAnim()->get_curFrame(), 0);
  const Ref<VxPoint> start = p->scaleRange->start, end = p->scaleRange->end;
  const int32_t pool = VxPoint::_pool->get_length();

  p->reset(7, 8);
  EXPECT_TRUE(p->get_alive() && p->get_exists() && p->get_visible());
  EXPECT_EQ(p->get_x(), 7);
  EXPECT_EQ(p->get_y(), 8);
  EXPECT_EQ(p->velocity->x, 0);
  EXPECT_EQ(p->age, 0);
  EXPECT_EQ(p->get_alpha(), 1);
  EXPECT_EQ(p->get_color(), 0xFFFFFFu);
  EXPECT_EQ(p->scale->x, 1);
  EXPECT_EQ(p->scale->y, 1);
  // The scale range rests at (0, 0), unlike a new particle's.
  EXPECT_EQ(p->scaleRange->start->x, 0);
  EXPECT_EQ(p->scaleRange->end->y, 0);
  EXPECT_EQ(p->velocityRange->end->x, 0);
  EXPECT_EQ(p->alphaRange->end, 1);
  EXPECT_EQ(p->colorRange->start, 0xFFFFFFFFu);
  EXPECT_EQ(p->elasticityRange->end, 0);
  EXPECT_EQ(p->animation->get_curAnim()->get_curFrame(), 0);  // restarted
  // The launch sets these again.
  EXPECT_EQ(p->lifespan, 2);
  EXPECT_TRUE(p->useVelocity && p->useAlpha && p->useElasticity);
  // The same points, and none taken from the pool.
  EXPECT_EQ(p->scaleRange->start, start);
  EXPECT_EQ(p->scaleRange->end, end);
  EXPECT_EQ(VxPoint::_pool->get_length(), pool);
}

TEST_F(VxParticleTest, DestroyGivesTheRangePointsBack) {
  auto p = make<VxParticle>();
  Ref<VxPoint> points[] = {p->velocityRange->start, p->velocityRange->end, p->scaleRange->start,
                           p->scaleRange->end,      p->dragRange->start,     p->dragRange->end,
                           p->accelerationRange->start, p->accelerationRange->end};
  p->onEmit();  // does nothing
  p->destroy();
  for (const auto& point : points) EXPECT_TRUE(point->_inPool);
  EXPECT_FALSE(p->velocityRange || p->scaleRange || p->dragRange || p->accelerationRange);
  EXPECT_FALSE(p->alphaRange || p->colorRange);
  p->reset(1, 1);  // left alone
  EXPECT_FALSE(p->get_exists());
}

static_assert(std::is_base_of_v<IVxSprite, VxParticle> && !std::is_base_of_v<IVxSprite, VxSprite>,
              "particles are handled as sprites through the interface; sprites do not declare it");

TEST_F(VxParticleTest, TheSpriteInterfaceReachesTheParticlesOwnMembers) {
  auto p = launched(2);
  p->setFacingFlip(VxObject::LEFT, true, false);
  IVxSprite& s = *p;

  s.setPosition(3, 4);
  EXPECT_EQ(p->get_x(), 3);
  EXPECT_EQ(s.get_y(), 4);
  EXPECT_EQ(s.set_x(5), 5);
  EXPECT_EQ(p->get_x(), 5);
  EXPECT_EQ(s.set_alpha(1.5), 1);  // the sprite's setter bounds it
  s.set_alpha(0.25);
  EXPECT_EQ(p->get_alpha(), 0.25);
  s.set_angle(90);
  EXPECT_EQ(p->get_angle(), 90);
  s.set_facing(VxObject::LEFT);
  EXPECT_EQ(s.get_facing(), VxObject::LEFT);
  EXPECT_TRUE(p->get_flipX());  // through the facing flips
  s.set_immovable(true);
  s.set_moves(false);
  EXPECT_TRUE(p->get_immovable() && !p->get_moves());

  // The points are the particle's own.
  const Ref<VxPoint> points[] = {s.get_offset(),      s.get_origin(),       s.get_scale(), s.get_velocity(),
                                 s.get_maxVelocity(), s.get_acceleration(), s.get_drag(),  s.get_scrollFactor()};
  const Ref<VxPoint> own[] = {p->offset,      p->origin,       p->scale, p->velocity,
                              p->maxVelocity, p->acceleration, p->drag,  p->scrollFactor};
  for (std::size_t i = 0; i < std::size(own); ++i) EXPECT_EQ(points[i], own[i]) << i;

  // reset is the particle's launch preparation, not only the object's.
  p->age = 1;
  s.reset(7, 8);
  EXPECT_EQ(p->get_x(), 7);
  EXPECT_EQ(p->age, 0);
  EXPECT_EQ(s.get_alpha(), 1);
}

}  // namespace
