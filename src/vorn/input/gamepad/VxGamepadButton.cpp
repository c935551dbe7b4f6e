#include "vorn/input/gamepad/VxGamepadButton.h"

#include "runtime/Reflect.h"

namespace vorn::input::gamepad {

void VxGamepadButton::init(int32_t id) { VxInput::init(runtime::Dynamic(id)); }

const runtime::ClassInfo& VxGamepadButton::staticClass() {
  static const runtime::ClassInfo info("vorn.input.gamepad.VxGamepadButton", &VxInput::staticClass());
  return info;
}

}  // namespace vorn::input::gamepad
