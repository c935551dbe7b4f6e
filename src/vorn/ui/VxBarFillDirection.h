#pragma once
// Which way a progress bar fills; values are shared and compared by identity.

#include "vorn/util/VxEnumValue.h"

namespace vorn::ui {

class VxBarFillDirection : public util::VxEnumValue {
  VORN_CLASS()
 public:
  static inline runtime::Ref<VxBarFillDirection> LEFT_TO_RIGHT;
  static inline runtime::Ref<VxBarFillDirection> RIGHT_TO_LEFT;
  static inline runtime::Ref<VxBarFillDirection> TOP_TO_BOTTOM;
  static inline runtime::Ref<VxBarFillDirection> BOTTOM_TO_TOP;
  static inline runtime::Ref<VxBarFillDirection> HORIZONTAL_INSIDE_OUT;
  static inline runtime::Ref<VxBarFillDirection> HORIZONTAL_OUTSIDE_IN;
  static inline runtime::Ref<VxBarFillDirection> VERTICAL_INSIDE_OUT;
  static inline runtime::Ref<VxBarFillDirection> VERTICAL_OUTSIDE_IN;

  // Makes the values afresh; part of the bootstrap of statics.
  static void staticInit();
};

}  // namespace vorn::ui
