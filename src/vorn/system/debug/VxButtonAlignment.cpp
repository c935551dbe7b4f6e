/*
 * Registers the class, then makes the three values, numbered 0 to 2. A second run replaces them,
 * so references kept from before no longer match by identity.
 */
#include "vorn/system/debug/VxButtonAlignment.h"

#include "runtime/Reflect.h"

namespace vorn::system::debug {

void VxButtonAlignment::staticInit() {
  staticClass();
  LEFT = runtime::make<VxButtonAlignment>(0, "LEFT");
  MIDDLE = runtime::make<VxButtonAlignment>(1, "MIDDLE");
  RIGHT = runtime::make<VxButtonAlignment>(2, "RIGHT");
}

}  // namespace vorn::system::debug
