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
  x = _fromX + _dedaX * scale;
  y = _fromY + _dedaY * scale;
  // Reaching the end point counts as the end once a duration has passed,
  // delay or not.
  if (x == _fromX + _dedaX && y == _fromY + _dedaY && active && _secondsSinceStart >= duration) finished = true;
  postUpdate();
}

const runtime::ClassInfo& LinearMotion::staticClass() {
  using runtime::CallArgs;
  static const runtime::ClassInfo info(
      "vorn.tweens.motion.LinearMotion", &Motion::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<LinearMotion>(c)
            .var("_fromX", &LinearMotion::_fromX)
            .var("_fromY", &LinearMotion::_fromY)
            .var("_dedaX", &LinearMotion::_dedaX)
            .var("_dedaY", &LinearMotion::_dedaY)
            .var("_distance", &LinearMotion::_distance)
            .accessors("distance", &LinearMotion::get_distance)
            .method("setMotion",
                    [](LinearMotion& m, const CallArgs& a) {
                      return Dynamic(m.setMotion(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4, 1),
                                                 a.boolean(5, true)));
                    })
            .method("get_distance", &LinearMotion::get_distance)
            .method("update", &LinearMotion::update)
            .creatable();
      });
  return info;
}

}  // namespace vorn::tweens::motion
