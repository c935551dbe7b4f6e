#include "vorn/input/gamepad/VxGamepadManager.h"

#include "runtime/Reflect.h"

namespace vorn::input::gamepad {

const runtime::ClassInfo& VxGamepadManager::staticClass() {
  static const runtime::ClassInfo info("vorn.input.gamepad.VxGamepadManager", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<VxGamepadManager>(c).creatable(); });
  return info;
}

}  // namespace vorn::input::gamepad
