#include "vorn/system/frontEnds/InputFrontEnd.h"

#include <string>

#include "runtime/Reflect.h"
#include "vorn/input/gamepad/VxGamepadManager.h"
#include "vorn/input/keyboard/VxKeyboard.h"

namespace vorn::system::frontEnds {

void InputFrontEnd::init() { staticClass(); }  // registers the class for lookup by name

using input::IVxInputManager;
using runtime::Ref;

namespace {

// The part of the dotted class name after its last dot, "::" read as ".";
// empty for a manager that is not an engine object.
std::string simpleName(const Ref<IVxInputManager>& manager) {
  auto object = std::dynamic_pointer_cast<runtime::Object>(manager);
  if (!object) return {};
  const std::string& name = object->classInfo().name();
  std::size_t cut = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '.') cut = i + 1;
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
  }
  return name.substr(cut);
}

// Calls one operation on every manager, reading the length again each time.
template <class F>
void each(InputFrontEnd::ManagerList& list, F call) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    Ref<IVxInputManager> manager = list[i];
    if (manager) call(*manager);
  }
}

}  // namespace

void InputFrontEnd::addManager(const Ref<IVxInputManager>& manager) {
  if (!manager) return;
  const std::string name = simpleName(manager);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (simpleName(list[i]) == name) return;
  list.push_back(manager);
}

Ref<input::gamepad::VxGamepadManager> InputFrontEnd::add_vorn_input_gamepad_VxGamepadManager(
    const Ref<input::gamepad::VxGamepadManager>& manager) {
  return add(manager);
}

Ref<input::keyboard::VxKeyboard> InputFrontEnd::add_vorn_input_keyboard_VxKeyboard(
    const Ref<input::keyboard::VxKeyboard>& manager) {
  return add(manager);
}

void InputFrontEnd::reset() { each(list, [](IVxInputManager& m) { m.reset(); }); }
void InputFrontEnd::update() { each(list, [](IVxInputManager& m) { m.update(); }); }
void InputFrontEnd::onFocus() { each(list, [](IVxInputManager& m) { m.onFocus(); }); }
void InputFrontEnd::onFocusLost() { each(list, [](IVxInputManager& m) { m.onFocusLost(); }); }
void InputFrontEnd::destroy() { each(list, [](IVxInputManager& m) { m.destroy(); }); }

}  // namespace vorn::system::frontEnds
