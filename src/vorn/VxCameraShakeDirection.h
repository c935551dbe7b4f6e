#pragma once
// The axes a camera shake moves; values are shared and compared by identity.

#include <cstdint>
#include <string>

#include "runtime/Object.h"

namespace vorn {

class VxCameraShakeDirection : public runtime::Object {
  VORN_CLASS()
 public:
  static inline runtime::Ref<VxCameraShakeDirection> BOTH_AXES;
  static inline runtime::Ref<VxCameraShakeDirection> X_AXIS;
  static inline runtime::Ref<VxCameraShakeDirection> Y_AXIS;

  int32_t index = 0;  // declaration order
  std::string name;

  void init(int32_t index, const std::string& name);
  std::string toString() const override;

  // Makes the values afresh; part of the bootstrap of statics.
  static void staticInit();
};

}  // namespace vorn
