#pragma once
// Stand-in for the keyboard manager until the input subsystem lands: the
// manager calls of the game loop and the input list, with no devices read yet.

#include "runtime/Object.h"
#include "vorn/input/IVxInputManager.h"

namespace vorn::input::keyboard {

class VxKeyboard : public runtime::Object, public IVxInputManager {
  VORN_CLASS()
 public:
  void reset() override {}
  void update() override {}
  void onFocus() override {}
  void onFocusLost() override {}
  void destroy() override {}
};

}  // namespace vorn::input::keyboard
