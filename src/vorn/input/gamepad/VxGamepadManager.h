#pragma once
// Stand-in for the gamepad manager until the input subsystem lands: the
// manager calls of the game loop and the input list, with no devices read yet.

#include "runtime/Object.h"
#include "vorn/input/IVxInputManager.h"

namespace vorn::input::gamepad {

class VxGamepadManager : public runtime::Object, public IVxInputManager {
  VORN_CLASS()
 public:
  void reset() override {}
  void update() override {}
  void onFocus() override {}
  void onFocusLost() override {}
  void destroy() override {}
};

}  // namespace vorn::input::gamepad
