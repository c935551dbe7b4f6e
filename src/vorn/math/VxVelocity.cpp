#include "vorn/math/VxVelocity.h"

#include <cmath>

#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/math/VxPoint.h"

namespace vorn::math {

double VxVelocity::computeVelocity(double velocity, double acceleration, double drag, double max) {
  const double e = VxG::elapsed;
  double v;
  if (acceleration != 0) {  // NaN takes this branch too
    v = acceleration * e + velocity;
  } else if (drag != 0) {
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
  if (v != 0 && max != 0) {
    if (v > max) return max;
    if (v < -max) return -max;
  }
  return v;
}

runtime::Ref<VxPoint> VxVelocity::velocityFromAngle(double angle, double speed) {
  const double r = (3.141592653589793 / 180) * angle;
  runtime::Ref<VxPoint> p = VxPoint::get();
  p->set_x(std::cos(r) * speed);
  p->set_y(std::sin(r) * speed);
  return p;
}

const runtime::ClassInfo& VxVelocity::staticClass() {
  using runtime::CallArgs;
  using runtime::Dynamic;
  static const runtime::ClassInfo info("vorn.math.VxVelocity", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxVelocity>(c)
        .staticMethod("computeVelocity",
                      [](const CallArgs& a) {
                        return Dynamic(computeVelocity(a.num(0), a.num(1), a.num(2), a.num(3)));
                      })
        .staticMethod("velocityFromAngle",
                      [](const CallArgs& a) { return Dynamic(velocityFromAngle(a.num(0), a.num(1))); });
  });
  return info;
}

}  // namespace vorn::math
