/*
 * Answers key queries for one fixed input state by asking the global keyboard.
 */
#include "vorn/input/keyboard/VxKeyList.h"

#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/input/keyboard/VxKeyboard.h"

namespace vorn::input::keyboard {

void VxKeyList::init(int32_t status) { checkStatus = status; }

bool VxKeyList::get_ANY() {
  // PRINTSCREEN, at 301, lies above this range and so never makes ANY true.
  for (int32_t code = VxKeyboard::TOTAL - 1; code >= 0; --code)
    if (statusOf(code)) return true;
  return false;
}

bool VxKeyList::check(int32_t keyCode) { return statusOf(keyCode); }

bool VxKeyList::statusOf(int32_t keyCode) const {
  const runtime::Ref<VxKeyboard>& keys = VxG::keys;
  // With no global keyboard, the answer is false.
  return keys && keys->checkStatus(keyCode, checkStatus);
}

}  // namespace vorn::input::keyboard
