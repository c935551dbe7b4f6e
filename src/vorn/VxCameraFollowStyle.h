#pragma once
// How a camera follows its target; values are shared and compared by identity.

#include "vorn/util/VxEnumValue.h"

namespace vorn {

class VxCameraFollowStyle : public util::VxEnumValue {
  VORN_CLASS()
 public:
  static inline runtime::Ref<VxCameraFollowStyle> LOCKON;
  static inline runtime::Ref<VxCameraFollowStyle> PLATFORMER;
  static inline runtime::Ref<VxCameraFollowStyle> TOPDOWN;
  static inline runtime::Ref<VxCameraFollowStyle> TOPDOWN_TIGHT;
  static inline runtime::Ref<VxCameraFollowStyle> SCREEN_BY_SCREEN;
  static inline runtime::Ref<VxCameraFollowStyle> NO_DEAD_ZONE;

  // Makes the values afresh; part of the bootstrap of statics.
  static void staticInit();
};

}  // namespace vorn
