/*
 * Publishes the key names as static properties generated from the key table, so a new key needs no
 * edit here.
 */
#include "vorn/input/keyboard/VxKeyName.h"

#include "runtime/Reflect.h"

namespace vorn::input::keyboard {

const runtime::ClassInfo& VxKeyName::staticClass() {
  static const runtime::ClassInfo info("vorn.input.keyboard.VxKeyName", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         runtime::ClassBuilder<VxKeyName> b(c);
// The macro turns one table entry into one property: ESCAPE yields the text "ESCAPE", not 27.
#define VORN_KEY_NAME(name, code) b.staticProp(#name, [] { return runtime::Dynamic(VxKeyName::name); });
                                         VORN_KEYS(VORN_KEY_NAME)
#undef VORN_KEY_NAME
                                       });
  return info;
}

}  // namespace vorn::input::keyboard
