/*
 * Describes the direction class to the reflection layer, with each value registered under its own
 * name as a static variable.
 */
#include "vorn/ui/VxBarFillDirection.h"

#include "runtime/Reflect.h"

namespace vorn::ui {

const runtime::ClassInfo& VxBarFillDirection::staticClass() {
  using D = VxBarFillDirection;
  // Built once, on the first call, and returned by reference from then on.
  static const runtime::ClassInfo info("vorn.ui.VxBarFillDirection", &util::VxEnumValue::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         // The addresses of the statics are registered, not their
                                         // values. This matters because staticInit calls
                                         // staticClass before it assigns them, when they are still
                                         // null.
                                         runtime::ClassBuilder<D>(c)
                                             .staticVar("LEFT_TO_RIGHT", &D::LEFT_TO_RIGHT)
                                             .staticVar("RIGHT_TO_LEFT", &D::RIGHT_TO_LEFT)
                                             .staticVar("TOP_TO_BOTTOM", &D::TOP_TO_BOTTOM)
                                             .staticVar("BOTTOM_TO_TOP", &D::BOTTOM_TO_TOP)
                                             .staticVar("HORIZONTAL_INSIDE_OUT", &D::HORIZONTAL_INSIDE_OUT)
                                             .staticVar("HORIZONTAL_OUTSIDE_IN", &D::HORIZONTAL_OUTSIDE_IN)
                                             .staticVar("VERTICAL_INSIDE_OUT", &D::VERTICAL_INSIDE_OUT)
                                             .staticVar("VERTICAL_OUTSIDE_IN", &D::VERTICAL_OUTSIDE_IN);
                                       });
  return info;
}

}  // namespace vorn::ui
