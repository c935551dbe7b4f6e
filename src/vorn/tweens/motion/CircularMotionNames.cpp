/*
 * Describes CircularMotion to the runtime's reflection by binding string names to its fields and
 * methods in one class record placed under Motion's.
 */
#include "vorn/tweens/motion/CircularMotion.h"

#include <cmath>
#include <numbers>
#include "runtime/Reflect.h"
#include "vorn/VxObject.h"

namespace vorn::tweens::motion {

using runtime::Dynamic;
using runtime::Ref;

const runtime::ClassInfo& CircularMotion::staticClass() {
  // A function-local static is built on the first call and shared by later ones. Asking for
  // Motion's record in its arguments makes the parent exist first.
  static const runtime::ClassInfo info(
      "vorn.tweens.motion.CircularMotion", &Motion::staticClass(), [](runtime::ClassInfo& c) {
        // "circumference" is given a getter and no setter, so this table offers it for reading.
        runtime::ClassBuilder<CircularMotion>(c)
            .var("angle", &CircularMotion::angle)
            .var("_centerX", &CircularMotion::_centerX)
            .var("_centerY", &CircularMotion::_centerY)
            .var("_radius", &CircularMotion::_radius)
            .var("_angleStart", &CircularMotion::_angleStart)
            .var("_angleFinish", &CircularMotion::_angleFinish)
            .accessors("circumference", &CircularMotion::get_circumference)
            .method(VORN_METHOD(CircularMotion, setMotion))
            .method(VORN_METHOD(CircularMotion, get_circumference))
            .method(VORN_METHOD(CircularMotion, update))
            .creatable(VORN_INIT(CircularMotion));
      });
  return info;
}

}  // namespace vorn::tweens::motion
