#include "vorn/input/keyboard/VxKeyList.h"

#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/input/keyboard/VxKeyboard.h"

namespace vorn::input::keyboard {

void VxKeyList::init(int32_t status) { checkStatus = status; }

bool VxKeyList::get_ANY() {
  for (int32_t code = VxKeyboard::TOTAL - 1; code >= 0; --code)
    if (statusOf(code)) return true;
  return false;
}

bool VxKeyList::check(int32_t keyCode) { return statusOf(keyCode); }

bool VxKeyList::statusOf(int32_t keyCode) const {
  const runtime::Ref<VxKeyboard>& keys = VxG::keys;
  return keys && keys->checkStatus(keyCode, checkStatus);
}

const runtime::ClassInfo& VxKeyList::staticClass() {
  using runtime::CallArgs;
  using runtime::Dynamic;
  static const runtime::ClassInfo info("vorn.input.keyboard.VxKeyList", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxKeyList> b(c);
    b.var("checkStatus", &VxKeyList::checkStatus);
#define VORN_KEY_GETTER(name, code) \
  b.accessors(#name, &VxKeyList::get_##name).method("get_" #name, &VxKeyList::get_##name);
    VORN_KEYS(VORN_KEY_GETTER)
#undef VORN_KEY_GETTER
    b.accessors("ANY", &VxKeyList::get_ANY)
        .method("get_ANY", &VxKeyList::get_ANY)
        .method("check", [](VxKeyList& l, const CallArgs& a) { return Dynamic(l.check(a.integer(0))); });
  });
  return info;
}

}  // namespace vorn::input::keyboard
