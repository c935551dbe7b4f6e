#pragma once
// One button of a gamepad: an input record whose identifier is the button id.

#include <cstdint>

#include "vorn/input/VxInput.h"

namespace vorn::input::gamepad {

class VxGamepadButton : public VxInput {
  VORN_CLASS()
 public:
  void init(int32_t id);
};

}  // namespace vorn::input::gamepad
