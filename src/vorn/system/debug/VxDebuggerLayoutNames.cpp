/*
 * Publishes the six layouts by name under a record whose parent is VxEnumValue. What is registered
 * is the address of each static reference, so the record may exist before staticInit has made the
 * values. A new layout needs its declaration, its value in staticInit and its entry here to be
 * reachable by name.
 */
#include "vorn/system/debug/VxDebuggerLayout.h"

#include "runtime/Reflect.h"

namespace vorn::system::debug {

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
