/*
 * Registers Motion by name under VxTween; the motion and path classes in this namespace pass this
 * record on as their parent.
 */
#include "vorn/tweens/motion/Motion.h"

#include "runtime/Reflect.h"
#include "vorn/VxObject.h"

namespace vorn::tweens::motion {

using runtime::Dynamic;
using runtime::Ref;

const runtime::ClassInfo& Motion::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.tweens.motion.Motion", &VxTween::staticClass(), [](runtime::ClassInfo& c) {
        // The protected helper durationFor has no entry here, so this table does not offer it by
        // name.
        runtime::ClassBuilder<Motion>(c)
            .var("x", &Motion::x)
            .var("y", &Motion::y)
            .var("_object", &Motion::_object)
            .method(VORN_METHOD(Motion, setObject))
            .method(VORN_METHOD(Motion, postUpdate))
            .method(VORN_METHOD(Motion, update))
            .method(VORN_METHOD(Motion, destroy))
            .creatable(VORN_INIT(Motion));
      });
  return info;
}

}  // namespace vorn::tweens::motion
