#pragma once
// The axes a camera shake moves; values are shared and compared by identity.

#include "vorn/util/VxEnumValue.h"

namespace vorn {

class VxCameraShakeDirection : public util::VxEnumValue {
  VORN_CLASS()
 public:
  static inline runtime::Ref<VxCameraShakeDirection> BOTH_AXES;
  static inline runtime::Ref<VxCameraShakeDirection> X_AXIS;
  static inline runtime::Ref<VxCameraShakeDirection> Y_AXIS;

  // Makes the values afresh; part of the bootstrap of statics.
  static void staticInit();
};

}  // namespace vorn
