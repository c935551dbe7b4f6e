#include "vorn/VxCameraShakeDirection.h"

#include "runtime/Reflect.h"

namespace vorn {

void VxCameraShakeDirection::staticInit() {
  staticClass();
  BOTH_AXES = runtime::make<VxCameraShakeDirection>(0, "BOTH_AXES");
  X_AXIS = runtime::make<VxCameraShakeDirection>(1, "X_AXIS");
  Y_AXIS = runtime::make<VxCameraShakeDirection>(2, "Y_AXIS");
}

const runtime::ClassInfo& VxCameraShakeDirection::staticClass() {
  static const runtime::ClassInfo info("vorn.VxCameraShakeDirection", &util::VxEnumValue::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxCameraShakeDirection>(c)
        .staticVar("BOTH_AXES", &VxCameraShakeDirection::BOTH_AXES)
        .staticVar("X_AXIS", &VxCameraShakeDirection::X_AXIS)
        .staticVar("Y_AXIS", &VxCameraShakeDirection::Y_AXIS);
  });
  return info;
}

}  // namespace vorn
