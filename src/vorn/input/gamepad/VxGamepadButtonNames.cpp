/*
 * Describes the button class as a child of VxInput and lists no members of its own.
 */
#include "vorn/input/gamepad/VxGamepadButton.h"

#include "runtime/Reflect.h"

namespace vorn::input::gamepad {

const runtime::ClassInfo& VxGamepadButton::staticClass() {
  static const runtime::ClassInfo info("vorn.input.gamepad.VxGamepadButton", &VxInput::staticClass());
  return info;
}

}  // namespace vorn::input::gamepad
