/*
 * Makes the name constants reachable by calling staticClass().
 */
#include "vorn/input/keyboard/VxKeyName.h"

#include "runtime/Reflect.h"

namespace vorn::input::keyboard {

void VxKeyName::staticInit() { staticClass(); }

}  // namespace vorn::input::keyboard
