#pragma once
// How a frame is stored on its bitmap; values are shared and compared by identity.

#include "vorn/util/VxEnumValue.h"

namespace vorn::system::layer::frames {

class VxFrameType : public util::VxEnumValue {
  VORN_CLASS()
 public:
  static inline runtime::Ref<VxFrameType> REGULAR;
  static inline runtime::Ref<VxFrameType> ROTATED;

  // Makes the values afresh; part of the bootstrap of statics.
  static void staticInit();
};

}  // namespace vorn::system::layer::frames
