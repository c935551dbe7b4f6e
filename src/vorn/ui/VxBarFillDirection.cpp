/*
 * Creates the shared direction values, each with the index by which the bar's code tells them
 * apart.
 */
#include "vorn/ui/VxBarFillDirection.h"

#include "runtime/Reflect.h"

namespace vorn::ui {

void VxBarFillDirection::staticInit() {
  staticClass();
  // isHorizontal and updateFrameData choose by these numbers, so renumbering a value means
  // changing both: 0, 1, 4 and 5 must stay the ones along x.
  LEFT_TO_RIGHT = runtime::make<VxBarFillDirection>(0, "LEFT_TO_RIGHT");
  RIGHT_TO_LEFT = runtime::make<VxBarFillDirection>(1, "RIGHT_TO_LEFT");
  TOP_TO_BOTTOM = runtime::make<VxBarFillDirection>(2, "TOP_TO_BOTTOM");
  BOTTOM_TO_TOP = runtime::make<VxBarFillDirection>(3, "BOTTOM_TO_TOP");
  HORIZONTAL_INSIDE_OUT = runtime::make<VxBarFillDirection>(4, "HORIZONTAL_INSIDE_OUT");
  HORIZONTAL_OUTSIDE_IN = runtime::make<VxBarFillDirection>(5, "HORIZONTAL_OUTSIDE_IN");
  VERTICAL_INSIDE_OUT = runtime::make<VxBarFillDirection>(6, "VERTICAL_INSIDE_OUT");
  VERTICAL_OUTSIDE_IN = runtime::make<VxBarFillDirection>(7, "VERTICAL_OUTSIDE_IN");
}

}  // namespace vorn::ui
