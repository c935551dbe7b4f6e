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

const runtime::ClassInfo& VxDebuggerLayout::staticClass() {
  static const runtime::ClassInfo info("vorn.system.debug.VxDebuggerLayout", &util::VxEnumValue::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         runtime::ClassBuilder<VxDebuggerLayout>(c)
                                             .staticVar("STANDARD", &VxDebuggerLayout::STANDARD)
                                             .staticVar("MICRO", &VxDebuggerLayout::MICRO)
                                             .staticVar("BIG", &VxDebuggerLayout::BIG)
                                             .staticVar("TOP", &VxDebuggerLayout::TOP)
                                             .staticVar("LEFT", &VxDebuggerLayout::LEFT)
                                             .staticVar("RIGHT", &VxDebuggerLayout::RIGHT);
                                       });
  return info;
}

}  // namespace vorn::system::debug
