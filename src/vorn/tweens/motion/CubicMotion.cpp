/*
 * Moves a point along a cubic curve: setMotion stores the four points and starts the tween, then
 * update advances the clock, evaluates both coordinates at scale and places the object.
 */
#include "vorn/tweens/motion/CubicMotion.h"

#include "runtime/Reflect.h"
#include "vorn/VxObject.h"

namespace vorn::tweens::motion {

using runtime::Dynamic;
using runtime::Ref;

void CubicMotion::init(const Ref<runtime::Record>& options) {
  _fromX = _fromY = _toX = _toY = _aX = _aY = _bX = _bY = 0;
  Motion::init(options);
}

Ref<CubicMotion> CubicMotion::setMotion(double fromX, double fromY, double aX, double aY, double bX, double bY,
                                        double toX, double toY, double seconds) {
  x = _fromX = fromX;
  y = _fromY = fromY;
  _aX = aX;
  _aY = aY;
  _bX = bX;
  _bY = bY;
  _toX = toX;
  _toY = toY;
  duration = seconds;
  start();
  return self<CubicMotion>();
}

namespace {

// One coordinate of the curve in its power form.
double cubicAt(double t, double from, double a, double b, double to) {
  // At t = 0 this leaves from, and at t = 1 it reduces to to. For 0, 0, 10, 10 and t = 0.5 it
  // gives 0 + (7.5 - 2.5) + 0 = 5.
  return 3 * t * (a - from) + (3 * t * t * (from - 2 * a + b) + t * t * t * (3 * (a - b) + to - from)) + from;
}

}  // namespace

void CubicMotion::update() {
  VxTween::update();
  x = cubicAt(scale, _fromX, _aX, _bX, _toX);
  y = cubicAt(scale, _fromY, _aY, _bY, _toY);
  postUpdate();
}

}  // namespace vorn::tweens::motion
