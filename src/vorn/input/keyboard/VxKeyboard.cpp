#include "vorn/input/keyboard/VxKeyboard.h"

#include "runtime/Reflect.h"

namespace vorn::input::keyboard {

const runtime::ClassInfo& VxKeyboard::staticClass() {
  static const runtime::ClassInfo info("vorn.input.keyboard.VxKeyboard", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<VxKeyboard>(c).creatable(); });
  return info;
}

}  // namespace vorn::input::keyboard
