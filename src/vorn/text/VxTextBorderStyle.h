#pragma once
// How a text sprite draws its border; values are shared and compared by identity.

#include "vorn/util/VxEnumValue.h"

namespace vorn::text {

class VxTextBorderStyle : public util::VxEnumValue {
  VORN_CLASS()
 public:
  static inline runtime::Ref<VxTextBorderStyle> NONE;
  static inline runtime::Ref<VxTextBorderStyle> SHADOW;        // smeared down and to the right
  static inline runtime::Ref<VxTextBorderStyle> OUTLINE;       // all eight directions
  static inline runtime::Ref<VxTextBorderStyle> OUTLINE_FAST;  // the four diagonals

  // Makes the values afresh; part of the bootstrap of statics.
  static void staticInit();
};

}  // namespace vorn::text
