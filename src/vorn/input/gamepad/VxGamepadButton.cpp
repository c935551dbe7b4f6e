/*
 * Wraps the integer button id in the dynamic identifier VxInput expects.
 */
#include "vorn/input/gamepad/VxGamepadButton.h"

#include "runtime/Reflect.h"

namespace vorn::input::gamepad {

void VxGamepadButton::init(int32_t id) { VxInput::init(runtime::Dynamic(id)); }

}  // namespace vorn::input::gamepad
