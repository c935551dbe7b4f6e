/*
 * Registers LinearPath's fields and methods by name in a class record under Motion's, including
 * its own destroy, update and start, which override inherited ones.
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

const runtime::ClassInfo& LinearPath::staticClass() {
  // The record is created on the first call and kept, so later calls return the same object and do
  // not repeat the registration.
  static const runtime::ClassInfo info(
      "vorn.tweens.motion.LinearPath", &Motion::staticClass(), [](runtime::ClassInfo& c) {
        // distance, points and _pointD belong together: addPoint changes them in step, so code
        // that reaches them by name has to keep them matching.
        runtime::ClassBuilder<LinearPath>(c)
            .var("distance", &LinearPath::distance)
            .var("points", &LinearPath::points)
            .var("_pointD", &LinearPath::_pointD)
            .var("_pointT", &LinearPath::_pointT)
            .var("_speed", &LinearPath::_speed)
            .var("_index", &LinearPath::_index)
            .var("_last", &LinearPath::_last)
            .var("_prevPoint", &LinearPath::_prevPoint)
            .var("_nextPoint", &LinearPath::_nextPoint)
            .method(VORN_METHOD(LinearPath, setMotion))
            .method(VORN_METHOD(LinearPath, addPoint))
            .method(VORN_METHOD(LinearPath, getPoint))
            .method(VORN_METHOD(LinearPath, updatePath))
            .method(VORN_METHOD(LinearPath, destroy))
            .method(VORN_METHOD(LinearPath, update))
            .method(VORN_METHOD(LinearPath, start))
            .creatable(VORN_INIT(LinearPath));
      });
  return info;
}

}  // namespace vorn::tweens::motion
