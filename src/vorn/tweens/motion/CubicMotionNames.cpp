/*
 * Registers CubicMotion's fields and methods by name in a class record that extends Motion's, so
 * the runtime can find them through reflection.
 */
#include "vorn/tweens/motion/CubicMotion.h"

#include "runtime/Reflect.h"
#include "vorn/VxObject.h"

namespace vorn::tweens::motion {

using runtime::Dynamic;
using runtime::Ref;

const runtime::ClassInfo& CubicMotion::staticClass() {
  // Constructed once, on the first call, after Motion's record has been obtained as its parent.
  static const runtime::ClassInfo info(
      "vorn.tweens.motion.CubicMotion", &Motion::staticClass(), [](runtime::ClassInfo& c) {
        // There is no distance entry, because this class does not measure its curve.
        runtime::ClassBuilder<CubicMotion>(c)
            .var("_fromX", &CubicMotion::_fromX)
            .var("_fromY", &CubicMotion::_fromY)
            .var("_toX", &CubicMotion::_toX)
            .var("_toY", &CubicMotion::_toY)
            .var("_aX", &CubicMotion::_aX)
            .var("_aY", &CubicMotion::_aY)
            .var("_bX", &CubicMotion::_bX)
            .var("_bY", &CubicMotion::_bY)
            .method(VORN_METHOD(CubicMotion, setMotion))
            .method(VORN_METHOD(CubicMotion, update))
            .creatable(VORN_INIT(CubicMotion));
      });
  return info;
}

}  // namespace vorn::tweens::motion
