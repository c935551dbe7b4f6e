#pragma once
// One key of the keyboard: an input whose identifier is the key's name. Also
// carries every key code of the key table as a constant (VxKey::A is 65).

#include <cstdint>
#include <string>

#include "vorn/input/VxInput.h"
#include "vorn/input/keyboard/VxKeyCodes.h"

namespace vorn::input::keyboard {

class VxKey : public VxInput {
  VORN_CLASS()
 public:
#define VORN_KEY_CODE(name, code) static constexpr int32_t name = code;
  VORN_KEYS(VORN_KEY_CODE)
#undef VORN_KEY_CODE

  void init(const std::string& name);

  // Registers the class, so that its key codes can be found by name.
  static void staticInit();
};

}  // namespace vorn::input::keyboard
