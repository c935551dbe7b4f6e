/*
 * Moves a point along a polyline so that progress stands for length covered. addPoint adds up the
 * lengths, updatePath turns them into shares of the total, and update finds the segment for scale
 * and interpolates in it. Add the points before calling setMotion, which builds the shares and
 * then starts the tween.
 */
#include "vorn/tweens/motion/LinearPath.h"

#include <algorithm>
#include <cmath>

#include "runtime/Reflect.h"
#include "vorn/VxObject.h"
#include "vorn/math/VxPoint.h"
#include "vorn/tweens/motion/PathSupport.h"
#include "vorn/util/VxDestroyUtil.h"

namespace vorn::tweens::motion {

using math::VxPoint;
using runtime::Dynamic;
using runtime::Ref;
using util::VxDestroyUtil;

void LinearPath::init(const Ref<runtime::Record>& options) {
  distance = 0;
  _speed = 0;
  _index = 0;
  Motion::init(options);
  points.clear();
  // Entry 0 belongs to the first point, at length 0; addPoint writes from entry 1 on.
  _pointD.assign(1, 0);
  _pointT.assign(1, 0);
}

Ref<LinearPath> LinearPath::setMotion(double durationOrSpeed, bool useDuration) {
  updatePath();
  path::setPace(distance, durationOrSpeed, useDuration, duration, _speed);
  start();
  return self<LinearPath>();
}

Ref<LinearPath> LinearPath::addPoint(double px, double py) {
  if (_last) {
    distance += std::sqrt((px - _last->x) * (px - _last->x) + (py - _last->y) * (py - _last->y));
    // k is the index the new point gets when it is pushed below. Points (0, 0), (3, 4) and (3, 9)
    // give lengths 0, 5 and 10.
    const std::size_t k = points.size();
    if (_pointD.size() <= k) _pointD.resize(k + 1, 0);
    _pointD[k] = distance;
  }
  _last = VxPoint::get(px, py);
  points.push_back(_last);
  return self<LinearPath>();
}

Ref<VxPoint> LinearPath::getPoint(int32_t index) { return path::pointAt(points, index); }

void LinearPath::updatePath() {
  if (points.size() < 2) throw runtime::Error("A LinearPath must have at least 2 points to operate.");
  // addPoint grows only _pointD, so a difference in size marks the shares as out of date.
  if (_pointD.size() == _pointT.size()) return;
  _pointT.resize(points.size());
  // A path of no length stays on its first point instead of dividing by 0.
  for (std::size_t k = 0; k < points.size(); ++k)
    _pointT[k] = distance > 0 && k < _pointD.size() ? _pointD[k] / distance : 0;
}

void LinearPath::destroy() {
  Motion::destroy();
  VxDestroyUtil::putArray(&points);
  _last = VxDestroyUtil::put(_last);
  _prevPoint = VxDestroyUtil::put(_prevPoint);
  _nextPoint = VxDestroyUtil::put(_nextPoint);
}

void LinearPath::update() {
  VxTween::update();
  // Only the part of the list that the table describes is walked: points
  // added since the last build wait for the next one.
  const int32_t n = static_cast<int32_t>(std::min(points.size(), _pointT.size()));
  if (n >= 2) {
    const std::vector<double>& T = _pointT;
    const double s = scale;
    int32_t i;
    double d;
    if (!backward) {
      if (_index < 0) _index = 0;
      if (_index > n - 2) _index = n - 2;
      while (_index < n - 1 && s > T[_index + 1]) ++_index;
      // A scale beyond the last share walks onto the last point, where no segment starts. With
      // shares 0, 0.5, 1 and scale 1.2, the index returns to 1 and d is 1.4, past the end.
      if (_index == n - 1) _index = n - 2;
      i = _index;
      _prevPoint = points[i];
      _nextPoint = points[i + 1];
      d = path::along(s, T[i], T[i + 1]);
    } else {
      if (_index < 1) _index = 1;
      if (_index > n - 1) _index = n - 1;
      while (_index > 0 && T[_index - 1] > s) --_index;
      if (_index == 0) _index = 1;
      i = _index;
      _prevPoint = points[i];
      _nextPoint = points[i - 1];
      // Both differences are negative here, so d still rises from 0 to 1 as scale falls from T[i]
      // to T[i - 1].
      d = path::along(s, T[i], T[i - 1]);
    }
    x = _prevPoint->x + d * (_nextPoint->x - _prevPoint->x);
    y = _prevPoint->y + d * (_nextPoint->y - _prevPoint->y);
  }
  postUpdate();
}

Ref<VxTween> LinearPath::start() {
  _index = backward ? static_cast<int32_t>(points.size()) - 1 : 0;
  return VxTween::start();
}

}  // namespace vorn::tweens::motion
