/*
 * Registers QuadMotion's fields and methods by name in a class record under Motion's, for access
 * through reflection.
 */
#include "vorn/tweens/motion/QuadMotion.h"

#include <cmath>
#include "runtime/Reflect.h"
#include "vorn/VxObject.h"

namespace vorn::tweens::motion {

using runtime::Dynamic;
using runtime::Ref;

const runtime::ClassInfo& QuadMotion::staticClass() {
  // Initialised on the first call, which also brings Motion's record into being if nothing has
  // asked for it yet.
  static const runtime::ClassInfo info(
      "vorn.tweens.motion.QuadMotion", &Motion::staticClass(), [](runtime::ClassInfo& c) {
        // Reading "distance" calls get_distance and may measure the curve; "_distance" shows the
        // cache alone, with -1 meaning not measured.
        runtime::ClassBuilder<QuadMotion>(c)
            .var("_distance", &QuadMotion::_distance)
            .var("_fromX", &QuadMotion::_fromX)
            .var("_fromY", &QuadMotion::_fromY)
            .var("_toX", &QuadMotion::_toX)
            .var("_toY", &QuadMotion::_toY)
            .var("_controlX", &QuadMotion::_controlX)
            .var("_controlY", &QuadMotion::_controlY)
            .accessors("distance", &QuadMotion::get_distance)
            .method(VORN_METHOD(QuadMotion, setMotion))
            .method(VORN_METHOD(QuadMotion, get_distance))
            .method(VORN_METHOD(QuadMotion, update))
            .creatable(VORN_INIT(QuadMotion));
      });
  return info;
}

}  // namespace vorn::tweens::motion
