#pragma once
// How a camera follows its target; values are shared and compared by identity.

#include <cstdint>
#include <string>

#include "runtime/Object.h"

namespace vorn {

class VxCameraFollowStyle : public runtime::Object {
  VORN_CLASS()
 public:
  static inline runtime::Ref<VxCameraFollowStyle> LOCKON;
  static inline runtime::Ref<VxCameraFollowStyle> PLATFORMER;
  static inline runtime::Ref<VxCameraFollowStyle> TOPDOWN;
  static inline runtime::Ref<VxCameraFollowStyle> TOPDOWN_TIGHT;
  static inline runtime::Ref<VxCameraFollowStyle> SCREEN_BY_SCREEN;
  static inline runtime::Ref<VxCameraFollowStyle> NO_DEAD_ZONE;

  int32_t index = 0;  // declaration order
  std::string name;

  void init(int32_t index, const std::string& name);
  std::string toString() const override;

  // Makes the values afresh; part of the bootstrap of statics.
  static void staticInit();
};

}  // namespace vorn
