/*
 * Registers QuadPath's fields and methods by name in a class record under Motion's, so that the
 * points, the tables and the current curve can be looked up through reflection.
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

const runtime::ClassInfo& QuadPath::staticClass() {
  using runtime::required;
  // Set up once, on the first call; Motion's record is fetched as an argument and therefore exists
  // before this one.
  static const runtime::ClassInfo info(
      "vorn.tweens.motion.QuadPath", &Motion::staticClass(), [](runtime::ClassInfo& c) {
        // Indexes 0, 1 and 2 given to required match the start, control and end parameters of
        // getCurveLength, which reads through all three without a null test. If its parameters
        // change, this list has to change with them.
        runtime::ClassBuilder<QuadPath>(c)
            .var("_points", &QuadPath::_points)
            .var("_distance", &QuadPath::_distance)
            .var("_speed", &QuadPath::_speed)
            .var("_index", &QuadPath::_index)
            .var("_numSegs", &QuadPath::_numSegs)
            .var("_updateCurve", &QuadPath::_updateCurve)
            .var("_curveT", &QuadPath::_curveT)
            .var("_curveD", &QuadPath::_curveD)
            .var("_a", &QuadPath::_a)
            .var("_b", &QuadPath::_b)
            .var("_c", &QuadPath::_c)
            .method(VORN_METHOD(QuadPath, setMotion))
            .method(VORN_METHOD(QuadPath, addPoint))
            .method(VORN_METHOD(QuadPath, getPoint))
            .method(VORN_METHOD(QuadPath, updatePath))
            .method(VORN_METHOD(QuadPath, getCurveLength), required(0, 1, 2))
            .method(VORN_METHOD(QuadPath, destroy))
            .method(VORN_METHOD(QuadPath, update))
            .method(VORN_METHOD(QuadPath, start))
            .creatable(VORN_INIT(QuadPath));
      });
  return info;
}

}  // namespace vorn::tweens::motion
