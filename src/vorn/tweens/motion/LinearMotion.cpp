/*
 * Moves a point along a straight line by adding the share scale of the start-to-end offset to the
 * start point.
 */
#include "vorn/tweens/motion/LinearMotion.h"

#include <cmath>

#include "runtime/Reflect.h"
#include "vorn/VxObject.h"

namespace vorn::tweens::motion {

using runtime::Dynamic;
using runtime::Ref;

void LinearMotion::init(const Ref<runtime::Record>& options) {
  _fromX = _fromY = _dedaX = _dedaY = 0;
  _distance = -1;
  Motion::init(options);
}

Ref<LinearMotion> LinearMotion::setMotion(double fromX, double fromY, double toX, double toY,
                                          double durationOrSpeed, bool useDuration) {
  _distance = -1;
  x = _fromX = fromX;
  y = _fromY = fromY;
  _dedaX = toX - fromX;
  _dedaY = toY - fromY;
  // get_distance reads the offsets, so they must be set first. From (0, 0) to (30, 40) the length
  // is 50, and a speed of 100 gives a duration of 0.5.
  duration = durationFor(durationOrSpeed, useDuration, get_distance());
  start();
  return self<LinearMotion>();
}

double LinearMotion::get_distance() {
  if (_distance >= 0) return _distance;
  _distance = std::sqrt(_dedaX * _dedaX + _dedaY * _dedaY);
  return _distance;
}

void LinearMotion::update() {
  VxTween::update();
  // At scale 1 this is the same sum as in the end test below, which is why an exact comparison can
  // succeed.
  x = _fromX + _dedaX * scale;
  y = _fromY + _dedaY * scale;
  // Reaching the end point counts as the end once a duration has passed,
  // delay or not.
  if (x == _fromX + _dedaX && y == _fromY + _dedaY && active && _secondsSinceStart >= duration) finished = true;
  postUpdate();
}

}  // namespace vorn::tweens::motion
