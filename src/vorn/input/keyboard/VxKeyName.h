#pragma once
// Key names as constants: VxKeyName::ESCAPE is "ESCAPE". A key name is a text;
// these can be passed wherever the keyboard takes one.

#include "runtime/Object.h"
#include "vorn/input/keyboard/VxKeyCodes.h"

namespace vorn::input::keyboard {

class VxKeyName : public runtime::Object {
  VORN_CLASS()
 public:
#define VORN_KEY_NAME(name, code) static constexpr const char* name = #name;
  VORN_KEYS(VORN_KEY_NAME)
#undef VORN_KEY_NAME

  VxKeyName() = delete;  // no instances

  // Registers the class, so that its constants can be found by name.
  static void staticInit();
};

}  // namespace vorn::input::keyboard
