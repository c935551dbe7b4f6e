/*
 * Publishes the key codes as static properties of VxKey, with VxInput as parent.
 */
#include "vorn/input/keyboard/VxKey.h"

#include "runtime/Reflect.h"

namespace vorn::input::keyboard {

const runtime::ClassInfo& VxKey::staticClass() {
  static const runtime::ClassInfo info("vorn.input.keyboard.VxKey", &VxInput::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxKey> b(c);
// Here ESCAPE yields the number 27, where VxKeyName's property yields text.
#define VORN_KEY_CODE(name, code) b.staticProp(#name, [] { return runtime::Dynamic(VxKey::name); });
    VORN_KEYS(VORN_KEY_CODE)
#undef VORN_KEY_CODE
  });
  return info;
}

}  // namespace vorn::input::keyboard
