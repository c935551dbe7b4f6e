/*
 * Publishes the three alignments as static variables of a record whose parent is VxEnumValue. The
 * record takes the addresses of the static references, not the values, so it can be built first,
 * as staticInit does, and the values filled in afterwards.
 */
#include "vorn/system/debug/VxButtonAlignment.h"

#include "runtime/Reflect.h"

namespace vorn::system::debug {

const runtime::ClassInfo& VxButtonAlignment::staticClass() {
  static const runtime::ClassInfo info("vorn.system.debug.VxButtonAlignment", &util::VxEnumValue::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         runtime::ClassBuilder<VxButtonAlignment>(c)
                                             .staticVar("LEFT", &VxButtonAlignment::LEFT)
                                             .staticVar("MIDDLE", &VxButtonAlignment::MIDDLE)
                                             .staticVar("RIGHT", &VxButtonAlignment::RIGHT);
                                       });
  return info;
}

}  // namespace vorn::system::debug
