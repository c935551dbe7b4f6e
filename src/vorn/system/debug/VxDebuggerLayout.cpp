/*
 * Registers the class and then makes the six layouts, numbered 0 to 5 in order. Running it again
 * makes new objects, which differ by identity from references taken earlier.
 */
#include "vorn/system/debug/VxDebuggerLayout.h"

#include "runtime/Reflect.h"

namespace vorn::system::debug {

void VxDebuggerLayout::staticInit() {
  staticClass();
  STANDARD = runtime::make<VxDebuggerLayout>(0, "STANDARD");
  MICRO = runtime::make<VxDebuggerLayout>(1, "MICRO");
  BIG = runtime::make<VxDebuggerLayout>(2, "BIG");
  TOP = runtime::make<VxDebuggerLayout>(3, "TOP");
  LEFT = runtime::make<VxDebuggerLayout>(4, "LEFT");
  RIGHT = runtime::make<VxDebuggerLayout>(5, "RIGHT");
}

}  // namespace vorn::system::debug
