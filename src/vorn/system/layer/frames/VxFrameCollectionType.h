#pragma once
// What a frame collection was cut from; values are shared and compared by identity.

#include "vorn/util/VxEnumValue.h"

namespace vorn::system::layer::frames {

class VxFrameCollectionType : public util::VxEnumValue {
  VORN_CLASS()
 public:
  static inline runtime::Ref<VxFrameCollectionType> SINGLE;
  static inline runtime::Ref<VxFrameCollectionType> SPRITESHEET;
  static inline runtime::Ref<VxFrameCollectionType> ATLAS;
  static inline runtime::Ref<VxFrameCollectionType> FONT;

  // Makes the values afresh; part of the bootstrap of statics.
  static void staticInit();
};

}  // namespace vorn::system::layer::frames
