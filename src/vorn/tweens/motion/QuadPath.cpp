/*
 * Moves a point along a chain of quadratic curves joined end to end. addPoint only stores a point
 * and marks the tables as stale; updatePath measures the curves and records the share of the total
 * at which each one starts. update then picks the curve for scale, turns scale into that curve's
 * own parameter and evaluates it. setMotion ties these together and needs the complete list of
 * points.
 */
#include "vorn/tweens/motion/QuadPath.h"

#include <algorithm>

#include "runtime/Reflect.h"
#include "vorn/VxObject.h"
#include "vorn/math/VxPoint.h"
#include "vorn/tweens/motion/PathSupport.h"
#include "vorn/tweens/motion/QuadMotion.h"
#include "vorn/util/VxDestroyUtil.h"

namespace vorn::tweens::motion {

using math::VxPoint;
using runtime::Dynamic;
using runtime::Ref;
using util::VxDestroyUtil;

void QuadPath::init(const Ref<runtime::Record>& options) {
  _updateCurve = true;
  _distance = 0;
  _speed = 0;
  _index = 0;
  _numSegs = 0;
  Motion::init(options);
  _points.clear();
  _curveT.clear();
  _curveD.clear();
}

Ref<QuadPath> QuadPath::setMotion(double durationOrSpeed, bool useDuration) {
  // This must come first: setPace reads the _distance it computes, and start reads its _numSegs.
  updatePath();
  path::setPace(_distance, durationOrSpeed, useDuration, duration, _speed);
  start();
  return self<QuadPath>();
}

Ref<QuadPath> QuadPath::addPoint(double px, double py) {
  _updateCurve = true;
  _points.push_back(VxPoint::get(px, py));
  return self<QuadPath>();
}

Ref<VxPoint> QuadPath::getPoint(int32_t index) { return path::pointAt(_points, index); }

void QuadPath::updatePath() {
  const std::size_t count = _points.size();
  // Tested before the flag is cleared, so a call that raises leaves a pending rebuild pending.
  if (count % 2 == 0 || count < 3)
    throw runtime::Error("A QuadPath must have at least 3 points to operate and number of points must be a odd.");
  if (!_updateCurve) return;
  _updateCurve = false;
  _distance = 0;
  // Neighbouring curves share an end, so 5 points make 2 curves and 7 make 3.
  _numSegs = static_cast<int32_t>((count - 1) / 2);
  const std::size_t segs = static_cast<std::size_t>(_numSegs);
  _curveD.resize(segs);
  for (std::size_t k = 0; k < segs; ++k) {
    _curveD[k] = getCurveLength(_points[2 * k], _points[2 * k + 1], _points[2 * k + 2]);
    _distance += _curveD[k];
  }
  // Entry k is the share at the start of curve k; a path of no length
  // (every point the same) keeps shares of 0 rather than no number.
  _curveT.assign(segs + 1, 0);
  double sum = 0;
  for (std::size_t k = 0; k < segs; ++k) {
    sum += _curveD[k];
    _curveT[k + 1] = _distance > 0 ? sum / _distance : 0;
  }
  // Written outright because the last quotient may miss 1 through rounding. Curves of length 30
  // and 10 give the table 0, 0.75, 1.
  _curveT[segs] = 1;
}

double QuadPath::getCurveLength(const Ref<VxPoint>& start, const Ref<VxPoint>& control, const Ref<VxPoint>& end) {
  return detail::curveLength(start->x, start->y, control->x, control->y, end->x, end->y);
}

void QuadPath::destroy() {
  Motion::destroy();
  VxDestroyUtil::putArray(&_points);
  _a = VxDestroyUtil::put(_a);
  _b = VxDestroyUtil::put(_b);
  _c = VxDestroyUtil::put(_c);
}

void QuadPath::update() {
  VxTween::update();
  // Only the curves the tables describe are walked, and only while their
  // points are there.
  const std::size_t byPoints = _points.empty() ? 0 : (_points.size() - 1) / 2;
  const std::size_t byTable = _curveT.empty() ? 0 : _curveT.size() - 1;
  const int32_t segs = static_cast<int32_t>(
      std::min({static_cast<std::size_t>(std::max(_numSegs, 0)), byPoints, byTable}));
  if (segs >= 1) {
    const std::vector<double>& T = _curveT;
    const double s = scale;
    // start may have set _index to -1 or from another count of curves; the clamp keeps the table
    // and point lookups below in range.
    _index = std::clamp(_index, 0, segs - 1);
    double d;
    if (!backward) {
      while (_index < segs - 1 && s > T[_index + 1]) ++_index;
      const std::size_t i = static_cast<std::size_t>(_index);
      // With the table 0, 0.75, 1, a scale of 0.875 selects curve 1 and gives d = 0.5, so start,
      // control and end weigh 0.25, 0.5 and 0.25.
      d = path::along(s, T[i], T[i + 1]);
      _a = _points[2 * i];
      _b = _points[2 * i + 1];
      _c = _points[2 * i + 2];
    } else {
      while (_index > 0 && T[_index] > s) --_index;
      const std::size_t i = static_cast<std::size_t>(_index);
      // The table entries and the end points are both swapped, so d runs from 0 at the curve's far
      // end to 1 at its near end.
      d = path::along(s, T[i + 1], T[i]);
      _a = _points[2 * i + 2];
      _b = _points[2 * i + 1];
      _c = _points[2 * i];
    }
    const double u = 1 - d;
    x = _a->x * u * u + _b->x * 2 * u * d + _c->x * d * d;
    y = _a->y * u * u + _b->y * 2 * u * d + _c->y * d * d;
  }
  postUpdate();
}

Ref<VxTween> QuadPath::start() {
  _index = backward ? _numSegs - 1 : 0;
  return VxTween::start();
}

}  // namespace vorn::tweens::motion
