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
  duration = durationFor(durationOrSpeed, useDuration, pi * 2 * radius);
  start();
  return self<CircularMotion>();
}

double CircularMotion::get_circumference() { return std::numbers::pi * 2 * _radius; }

void CircularMotion::update() {
  VxTween::update();
  angle = _angleStart + _angleFinish * scale;
  x = _centerX + std::cos(angle) * _radius;
  y = _centerY + std::sin(angle) * _radius;
  postUpdate();
}

const runtime::ClassInfo& CircularMotion::staticClass() {
  using runtime::CallArgs;
  static const runtime::ClassInfo info(
      "vorn.tweens.motion.CircularMotion", &Motion::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<CircularMotion>(c)
            .var("angle", &CircularMotion::angle)
            .var("_centerX", &CircularMotion::_centerX)
            .var("_centerY", &CircularMotion::_centerY)
            .var("_radius", &CircularMotion::_radius)
            .var("_angleStart", &CircularMotion::_angleStart)
            .var("_angleFinish", &CircularMotion::_angleFinish)
            .accessors("circumference", &CircularMotion::get_circumference)
            .method("setMotion",
                    [](CircularMotion& m, const CallArgs& a) {
                      return Dynamic(m.setMotion(a.num(0), a.num(1), a.num(2), a.num(3), a.boolean(4),
                                                 a.num(5, 1), a.boolean(6, true)));
                    })
            .method("get_circumference", &CircularMotion::get_circumference)
            .method("update", &CircularMotion::update)
            .creatable();
      });
  return info;
}

}  // namespace vorn::tweens::motion
