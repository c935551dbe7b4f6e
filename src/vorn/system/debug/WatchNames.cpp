/*
 * Describes Watch for lookup by name, with no members of its own and Window's record as parent.
 */
#include "vorn/system/debug/Watch.h"

#include "runtime/Reflect.h"

namespace vorn::system::debug {

const runtime::ClassInfo& Watch::staticClass() {
  static const runtime::ClassInfo info("vorn.system.debug.Watch", &Window::staticClass());
  return info;
}

}  // namespace vorn::system::debug
