/*
 * Describes the shake-direction class for lookup by name.
 */
#include "vorn/VxCameraShakeDirection.h"

#include "runtime/Reflect.h"

namespace vorn {

const runtime::ClassInfo& VxCameraShakeDirection::staticClass() {
  static const runtime::ClassInfo info("vorn.VxCameraShakeDirection", &util::VxEnumValue::staticClass(), [](runtime::ClassInfo& c) {
    // Binds addresses rather than values, since staticInit calls this function before it assigns
    // the three variables.
    runtime::ClassBuilder<VxCameraShakeDirection>(c)
        .staticVar("BOTH_AXES", &VxCameraShakeDirection::BOTH_AXES)
        .staticVar("X_AXIS", &VxCameraShakeDirection::X_AXIS)
        .staticVar("Y_AXIS", &VxCameraShakeDirection::Y_AXIS);
  });
  return info;
}

}  // namespace vorn
