/*
 * Builds the shared shake-direction objects; running it again replaces them, so earlier references
 * stop comparing equal.
 */
#include "vorn/VxCameraShakeDirection.h"

#include "runtime/Reflect.h"

namespace vorn {

void VxCameraShakeDirection::staticInit() {
  staticClass();
  BOTH_AXES = runtime::make<VxCameraShakeDirection>(0, "BOTH_AXES");
  X_AXIS = runtime::make<VxCameraShakeDirection>(1, "X_AXIS");
  Y_AXIS = runtime::make<VxCameraShakeDirection>(2, "Y_AXIS");
}

}  // namespace vorn
