/*
 * Makes the ids reachable by name by calling staticClass().
 */
#include "vorn/input/gamepad/XboxButtonID.h"

#include "runtime/Reflect.h"

namespace vorn::input::gamepad {

void XboxButtonID::staticInit() { staticClass(); }

}  // namespace vorn::input::gamepad
