/*
 * Registers LinearMotion's fields and methods by name in a class record under Motion's, for access
 * through reflection.
 */
#include "vorn/tweens/motion/LinearMotion.h"

#include <cmath>
#include "runtime/Reflect.h"
#include "vorn/VxObject.h"

namespace vorn::tweens::motion {

using runtime::Dynamic;
using runtime::Ref;

const runtime::ClassInfo& LinearMotion::staticClass() {
  // Built on the first call and reused afterwards; the parent record is completed before this one.
  static const runtime::ClassInfo info(
      "vorn.tweens.motion.LinearMotion", &Motion::staticClass(), [](runtime::ClassInfo& c) {
        // "distance" goes through get_distance, which measures when needed, while "_distance" is
        // the bare cached value and may still be -1.
        runtime::ClassBuilder<LinearMotion>(c)
            .var("_fromX", &LinearMotion::_fromX)
            .var("_fromY", &LinearMotion::_fromY)
            .var("_dedaX", &LinearMotion::_dedaX)
            .var("_dedaY", &LinearMotion::_dedaY)
            .var("_distance", &LinearMotion::_distance)
            .accessors("distance", &LinearMotion::get_distance)
            .method(VORN_METHOD(LinearMotion, setMotion))
            .method(VORN_METHOD(LinearMotion, get_distance))
            .method(VORN_METHOD(LinearMotion, update))
            .creatable(VORN_INIT(LinearMotion));
      });
  return info;
}

}  // namespace vorn::tweens::motion
