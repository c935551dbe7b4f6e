#include "vorn/tweens/motion/QuadMotion.h"

#include <cmath>

#include "runtime/Reflect.h"
#include "vorn/VxObject.h"

namespace vorn::tweens::motion {

using runtime::Dynamic;
using runtime::Ref;

void QuadMotion::init(const Ref<runtime::Record>& options) {
  _distance = -1;
  _fromX = _fromY = _toX = _toY = _controlX = _controlY = 0;
  Motion::init(options);
}

Ref<QuadMotion> QuadMotion::setMotion(double fromX, double fromY, double controlX, double controlY, double toX,
                                      double toY, double durationOrSpeed, bool useDuration) {
  _distance = -1;
  x = _fromX = fromX;
  y = _fromY = fromY;
  _controlX = controlX;
  _controlY = controlY;
  _toX = toX;
  _toY = toY;
  duration = durationFor(durationOrSpeed, useDuration, get_distance());
  start();
  return self<QuadMotion>();
}

double QuadMotion::get_distance() {
  if (_distance >= 0) return _distance;
  _distance = detail::curveLength(_fromX, _fromY, _controlX, _controlY, _toX, _toY);
  return _distance;
}

double detail::curveLength(double x0, double y0, double x1, double y1, double x2, double y2) {
  // The curve's velocity is b + 2 a t; its speed squared is A t^2 + B t + C.
  const double ax = x0 - 2 * x1 + x2;
  const double ay = y0 - 2 * y1 + y2;
  const double bx = 2 * x1 - 2 * x0;
  const double by = 2 * y1 - 2 * y0;
  const double A = 4 * (ax * ax + ay * ay);
  const double B = 4 * (ax * bx + ay * by);
  const double C = bx * bx + by * by;
  const double ABC = 2 * std::sqrt(A + B + C);
  const double A2 = std::sqrt(A);
  const double A32 = 2 * A * A2;
  const double C2 = 2 * std::sqrt(C);
  const double BA = B / A2;
  const double length =
      (A2 * B * (ABC - C2) + ABC * A32 + (4 * C * A - B * B) * std::log((2 * A2 + BA + ABC) / (BA + C2))) / (4 * A32);
  if (std::isfinite(length)) return length;
  // On one line: with a = 0 the pace is even; otherwise the speed is
  // sqrt(A) |t - t0|, where the curve turns back at t0.
  if (A == 0) return std::sqrt(C);
  const double t0 = -B / (2 * A);
  double share;  // the integral of |t - t0| over 0..1
  if (t0 <= 0)
    share = 0.5 - t0;
  else if (t0 >= 1)
    share = t0 - 0.5;
  else
    share = (t0 * t0 + (1 - t0) * (1 - t0)) / 2;
  return A2 * share;
}

void QuadMotion::update() {
  VxTween::update();
  const double t = scale;
  const double u = 1 - t;
  x = _fromX * u * u + _controlX * 2 * u * t + _toX * t * t;
  y = _fromY * u * u + _controlY * 2 * u * t + _toY * t * t;
  postUpdate();
}

}  // namespace vorn::tweens::motion
