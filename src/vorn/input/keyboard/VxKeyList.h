#pragma once
// One boolean per key (and ANY), all answering for one input state, so that
// code reads VxG::keys->justPressed->get_P(). Every getter asks the global
// keyboard VxG::keys by the key's code, whichever keyboard made the list.

#include <cstdint>

#include "runtime/Object.h"
#include "vorn/input/keyboard/VxKeyCodes.h"

namespace vorn::input::keyboard {

class VxKeyList : public runtime::Object {
  VORN_CLASS()
 public:
  int32_t checkStatus = 0;

  void init(int32_t status);

#define VORN_KEY_GETTER(name, code) \
  virtual bool get_##name() { return statusOf(code); }
  VORN_KEYS_MAIN(VORN_KEY_GETTER)
  VORN_KEYS_NUMPAD_ONE_TO_NINE(VORN_KEY_GETTER)
  VORN_KEYS_NUMPADZERO(VORN_KEY_GETTER)
  VORN_KEYS_NUMPAD_OPERATORS(VORN_KEY_GETTER)
#undef VORN_KEY_GETTER

  // Codes 255 down to 0; codes above 255 are not scanned.
  virtual bool get_ANY();
  virtual bool check(int32_t keyCode);

 private:
  bool statusOf(int32_t keyCode) const;
};

}  // namespace vorn::input::keyboard
