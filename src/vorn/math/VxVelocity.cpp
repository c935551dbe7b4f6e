/*
 * Computes velocities and aims sprites. computeVelocity is a pure one-axis step apart from reading
 * the elapsed time; the aiming methods find an angle, then write through the setters of the source
 * sprite's points. The angles passed to the two aim helpers are in radians, while
 * velocityFromAngle takes degrees and converts them. The point forms also consume a weak target,
 * so it must not be used after the call.
 */
#include "vorn/math/VxVelocity.h"

#include <cmath>

#include "runtime/Reflect.h"
#include "runtime/Number.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxAngle.h"
#include "vorn/math/VxMath.h"
#include "vorn/math/VxPoint.h"

namespace vorn::math {

double VxVelocity::computeVelocity(double velocity, double acceleration, double drag, double max) {
  const double e = VxG::elapsed;
  double v;
  if (acceleration != 0) {  // NaN takes this branch too
    v = acceleration * e + velocity;
  } else if (drag != 0) {
    // Drag is taken off toward 0 and stops there. With a drag of 100 and 0.25 elapsed, d is 25: a
    // velocity of 50 becomes 25, -50 becomes -25, and 10 becomes 0 because neither test holds.
    const double d = drag * e;
    if (velocity - d > 0)
      v = velocity - d;
    else if (velocity + d < 0)
      v = velocity + d;
    else
      return 0;
  } else {
    v = velocity;
  }
  // The limit holds in both directions and also without acceleration or drag: with a max of 200,
  // 250 becomes 200 and -250 becomes -200.
  if (v != 0 && max != 0) {
    if (v > max) return max;
    if (v < -max) return -max;
  }
  return v;
}

// An angle of 0 gives (speed, 0), and 90 gives an x of almost 0 and a y of speed.
runtime::Ref<VxPoint> VxVelocity::velocityFromAngle(double angle, double speed) {
  const double r = (3.141592653589793 / 180) * angle;
  runtime::Ref<VxPoint> p = VxPoint::get();
  p->set_x(std::cos(r) * speed);
  p->set_y(std::sin(r) * speed);
  return p;
}

namespace {

// The speed that covers a whole-pixel distance in maxTime milliseconds, itself truncated.
double speedForTime(int32_t dist, int32_t maxTime) { return runtime::toInt(dist / (maxTime / 1000.0)); }

void aimVelocity(VxSprite& source, double angle, double speed) {
  source.velocity->set_x(std::cos(angle) * speed);
  source.velocity->set_y(std::sin(angle) * speed);
}

// Clears the old velocity so that the motion starts purely along the new angle, without leftover
// sideways drift.
void aimAcceleration(VxSprite& source, double angle, double acceleration, double maxXSpeed, double maxYSpeed) {
  source.velocity->set_x(0);
  source.velocity->set_y(0);
  source.acceleration->set_x(std::cos(angle) * acceleration);
  source.acceleration->set_y(std::sin(angle) * acceleration);
  source.maxVelocity->set_x(maxXSpeed);
  source.maxVelocity->set_y(maxYSpeed);
}

}  // namespace

void VxVelocity::dedaTowardsObject(const runtime::Ref<VxSprite>& source, const runtime::Ref<VxSprite>& dest,
                                   double speed, int32_t maxTime) {
  const double a = VxAngle::angleBetween(source, dest);
  // A distance of 300 with a maxTime of 1500 gives 300 / 1.5 = 200, and the speed argument is then
  // ignored.
  if (maxTime > 0) speed = speedForTime(VxMath::distanceBetween(source, dest), maxTime);
  aimVelocity(*source, a, speed);
}

void VxVelocity::accelerateTowardsObject(const runtime::Ref<VxSprite>& source, const runtime::Ref<VxSprite>& dest,
                                         double acceleration, double maxXSpeed, double maxYSpeed) {
  aimAcceleration(*source, VxAngle::angleBetween(source, dest), acceleration, maxXSpeed, maxYSpeed);
}

void VxVelocity::dedaTowardsPoint(const runtime::Ref<VxSprite>& source, const runtime::Ref<VxPoint>& target,
                                  double speed, int32_t maxTime) {
  // The angle is taken first, while the target surely still holds its own coordinates; once handed
  // back, the point may be reused.
  const double a = VxAngle::angleBetweenPoint(source, target);
  // distanceToPoint hands a weak target back; the second hand-back below finds it pooled.
  if (maxTime > 0) speed = speedForTime(VxMath::distanceToPoint(source, target), maxTime);
  aimVelocity(*source, a, speed);
  // With a maxTime of 0 or less this is the only hand-back, so it cannot be left to
  // distanceToPoint.
  target->putWeak();
}

void VxVelocity::accelerateTowardsPoint(const runtime::Ref<VxSprite>& source, const runtime::Ref<VxPoint>& target,
                                        double acceleration, double maxXSpeed, double maxYSpeed) {
  aimAcceleration(*source, VxAngle::angleBetweenPoint(source, target), acceleration, maxXSpeed, maxYSpeed);
  // Comes last, after the angle has been read from the target.
  target->putWeak();
}

runtime::Ref<VxPoint> VxVelocity::velocityFromFacing(const runtime::Ref<VxSprite>& sprite, double speed) {
  double degrees = 0;
  // UP is -90 because y grows downward: at speed 100 it gives a y of -100. A facing not listed
  // keeps 0 degrees and so points right.
  switch (sprite->get_facing()) {
    case VxObject::LEFT: degrees = 180; break;
    case VxObject::UP: degrees = -90; break;
    case VxObject::DOWN: degrees = 90; break;
    default: break;
  }
  return velocityFromAngle(degrees, speed);
}

}  // namespace vorn::math
