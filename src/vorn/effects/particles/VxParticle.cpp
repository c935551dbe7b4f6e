/*
 * Carries one particle through its lives: init builds the ranges and leaves it not existing, reset
 * readies it for a launch, update steps it until its age reaches its lifespan, and destroy gives
 * the points back. The same range objects serve launch after launch: an emitter writes values into
 * them and the steps read them.
 */
#include "vorn/effects/particles/VxParticle.h"

#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/animation/VxAnimation.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/util/VxColor.h"
#include "vorn/util/VxDestroyUtil.h"

namespace vorn::effects::particles {

using math::VxPoint;
using runtime::make;
using runtime::Ref;

namespace {

// Takes two separate points, since start and end are written independently; one shared point would
// make every range flat.
Ref<VxParticle::PointRange> pointRange(double value) {
  return make<VxParticle::PointRange>(VxPoint::get(value, value), VxPoint::get(value, value));
}

// Nulls the caller's member through the reference, so a repeated destroy skips the points, and a
// null velocityRange then marks the particle as destroyed.
void putPoints(Ref<VxParticle::PointRange>& range) {
  if (!range) return;
  range->start = util::VxDestroyUtil::put(range->start);
  range->end = util::VxDestroyUtil::put(range->end);
  range = nullptr;
}

// Back to rest in place: the particle keeps its points from launch to launch.
void rest(const Ref<VxParticle::PointRange>& range) {
  range->start->set(0, 0);
  range->end->set(0, 0);
}

// One step of a point value along its range.
void step(VxPoint& value, const VxParticle::PointRange& range, double delta) {
  value.set_x(value.x + (range.end->x - range.start->x) * delta);
  value.set_y(value.y + (range.end->y - range.start->y) * delta);
}

}  // namespace

void VxParticle::init() {
  lifespan = age = percent = _delta = 0;
  useVelocity = useAngularVelocity = useScale = useAlpha = useColor = useDrag = useAcceleration = useElasticity =
      useHitbox = false;
  VxSprite::init(0, 0);
  velocityRange = pointRange(0);
  angularVelocityRange = make<FloatRange>(0.0);
  scaleRange = pointRange(1);
  alphaRange = make<FloatRange>(1.0);
  colorRange = make<ColorRange>(0xFFFFFFFFu);
  dragRange = pointRange(0);
  accelerationRange = pointRange(0);
  elasticityRange = make<FloatRange>(0.0);
  set_exists(false);
}

void VxParticle::destroy() {
  putPoints(velocityRange);
  putPoints(scaleRange);
  putPoints(dragRange);
  putPoints(accelerationRange);
  angularVelocityRange = nullptr;
  alphaRange = nullptr;
  colorRange = nullptr;
  elasticityRange = nullptr;
  VxSprite::destroy();
}

void VxParticle::update() {
  const double elapsed = VxG::elapsed;
  if (lifespan > age) age += elapsed;
  if (age >= lifespan && lifespan != 0) {
    kill();
  } else if (lifespan == 0) {
    // 0 / 0 has no value: a particle without a lifespan keeps its values.
    _delta = 0;
    percent = 0;
  } else {
    // With a lifespan of 2 and updates of 0.5, _delta is 0.25: an opacity going from 1 to 0 takes
    // the values 0.75, 0.5 and 0.25. The fourth update brings the age to 2 and kills the particle
    // before stepping, so the end value is not reached.
    _delta = elapsed / lifespan;
    percent = age / lifespan;
    if (useVelocity) step(*velocity, *velocityRange, _delta);
    if (useAngularVelocity) angularVelocity += (angularVelocityRange->end - angularVelocityRange->start) * _delta;
    if (useScale) step(*scale, *scaleRange, _delta);
    if (useAlpha) set_alpha(get_alpha() + (alphaRange->end - alphaRange->start) * _delta);
    // The tint follows the age rather than adding up steps.
    if (useColor) set_color(util::VxColor::interpolate(colorRange->start, colorRange->end, percent));
    if (useDrag) step(*drag, *dragRange, _delta);
    if (useAcceleration) step(*acceleration, *accelerationRange, _delta);
    if (useElasticity) elasticity += (elasticityRange->end - elasticityRange->start) * _delta;
    // A constant spin set by an emitter leaves useAngularVelocity off, so by itself it causes no
    // refit here.
    if (useHitbox && (useAngularVelocity || useScale)) updateHitbox();
  }
  VxSprite::update();
}

void VxParticle::reset(double atX, double atY) {
  // A destroyed particle has given back its points.
  if (isDestroyed()) return;
  VxSprite::reset(atX, atY);
  set_alpha(1);
  scale->set(1, 1);
  set_color(0xFFFFFFFFu);
  age = 0;
  set_visible(true);
  // Equal ends make each step add zero, so use flags left from the last launch move nothing until
  // new ranges are drawn.
  rest(velocityRange);
  angularVelocityRange->set(0);
  rest(scaleRange);
  alphaRange->set(1);
  colorRange->set(0xFFFFFFFFu);
  rest(dragRange);
  rest(accelerationRange);
  elasticityRange->set(0);
  if (const Ref<animation::VxAnimation> current = animation->get_curAnim()) current->restart();
}

}  // namespace vorn::effects::particles
