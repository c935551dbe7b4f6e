/*
 * Publishes VxKeyList by name, generating the key entries from the shared key table.
 */
#include "vorn/input/keyboard/VxKeyList.h"

#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/input/keyboard/VxKeyboard.h"

namespace vorn::input::keyboard {

const runtime::ClassInfo& VxKeyList::staticClass() {
  using runtime::Dynamic;
  static const runtime::ClassInfo info("vorn.input.keyboard.VxKeyList", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxKeyList> b(c);
    b.var("checkStatus", &VxKeyList::checkStatus);
// Gives each key two entries, for example the property P and the method get_P, both running the
// same getter. ANY is not in the key table, so it is added by hand.
#define VORN_KEY_GETTER(name, code) \
  b.accessors(#name, &VxKeyList::get_##name).method("get_" #name, &VxKeyList::get_##name);
    VORN_KEYS(VORN_KEY_GETTER)
#undef VORN_KEY_GETTER
    b.accessors("ANY", &VxKeyList::get_ANY)
        .method(VORN_METHOD(VxKeyList, get_ANY))
        .method(VORN_METHOD(VxKeyList, check));
  });
  return info;
}

}  // namespace vorn::input::keyboard
