/*
 * Has the class record built early by calling staticClass once.
 */
#include "vorn/input/gamepad/OUYAButtonID.h"

#include "runtime/Reflect.h"

namespace vorn::input::gamepad {

void OUYAButtonID::staticInit() { staticClass(); }

}  // namespace vorn::input::gamepad
