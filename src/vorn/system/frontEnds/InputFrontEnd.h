#pragma once
// The input managers (VxG::inputs), at most one per simple class name, and
// the calls fanned out over them in list order.

#include <vector>

#include "runtime/Object.h"
#include "vorn/input/IVxInputManager.h"

namespace vorn::input::keyboard {
class VxKeyboard;
}
namespace vorn::input::gamepad {
class VxGamepadManager;
}

namespace vorn::system::frontEnds {

class InputFrontEnd : public runtime::Object {
  VORN_CLASS()
 public:
  using ManagerList = std::vector<runtime::Ref<input::IVxInputManager>>;

  ManagerList list;

  void init();

  // Appends the manager unless one of the same simple class name is listed;
  // returns the given manager either way.
  template <class T>
  runtime::Ref<T> add(const runtime::Ref<T>& manager) {
    addManager(manager);
    return manager;
  }
  virtual runtime::Ref<input::gamepad::VxGamepadManager> add_vorn_input_gamepad_VxGamepadManager(
      const runtime::Ref<input::gamepad::VxGamepadManager>& manager);
  virtual runtime::Ref<input::keyboard::VxKeyboard> add_vorn_input_keyboard_VxKeyboard(
      const runtime::Ref<input::keyboard::VxKeyboard>& manager);
  virtual void reset();
  virtual void update();
  virtual void onFocus();
  virtual void onFocusLost();
  // Destroys every manager; the list keeps them.
  virtual void destroy();

 private:
  void addManager(const runtime::Ref<input::IVxInputManager>& manager);
};

}  // namespace vorn::system::frontEnds
