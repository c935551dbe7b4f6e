/*
 * Describes Tracker for lookup by name: it adds no members and names Watch's record as its parent.
 */
#include "vorn/system/debug/Tracker.h"

#include "runtime/Reflect.h"

namespace vorn::system::debug {

const runtime::ClassInfo& Tracker::staticClass() {
  static const runtime::ClassInfo info("vorn.system.debug.Tracker", &Watch::staticClass());
  return info;
}

}  // namespace vorn::system::debug
