/*
 * Moves a point round a circle: setMotion() turns the request into a start angle and a signed
 * sweep in radians, and update() places the point from them and the current scale. Each position
 * is worked out from the start, so rounding errors do not add up.
 */
#include "vorn/tweens/motion/CircularMotion.h"

#include <cmath>
#include <numbers>

#include "runtime/Reflect.h"
#include "vorn/VxObject.h"

namespace vorn::tweens::motion {

using runtime::Dynamic;
using runtime::Ref;

void CircularMotion::init(const Ref<runtime::Record>& options) {
  angle = _centerX = _centerY = _radius = _angleStart = _angleFinish = 0;
  Motion::init(options);
}

Ref<CircularMotion> CircularMotion::setMotion(double centerX, double centerY, double radius, double angleDegrees,
                                              bool clockwise, double durationOrSpeed, bool useDuration) {
  constexpr double pi = std::numbers::pi;
  _centerX = centerX;
  _centerY = centerY;
  _radius = radius;
  // y grows downward: the sign turns screen-counter-clockwise degrees into radians.
  angle = _angleStart = angleDegrees * pi / -180;
  _angleFinish = pi * 2 * (clockwise ? 1 : -1);
  // The path length handed over is the whole circumference, about 628 pixels for a radius of 100.
  duration = durationFor(durationOrSpeed, useDuration, pi * 2 * radius);
  start();
  return self<CircularMotion>();
}

double CircularMotion::get_circumference() { return std::numbers::pi * 2 * _radius; }

void CircularMotion::update() {
  VxTween::update();
  // Starting at 90 degrees, clockwise, with scale 0.25: -pi/2 + pi/2 = 0, so the point has gone
  // from above the centre to its right.
  angle = _angleStart + _angleFinish * scale;
  x = _centerX + std::cos(angle) * _radius;
  y = _centerY + std::sin(angle) * _radius;
  postUpdate();
}

}  // namespace vorn::tweens::motion
