#include "vorn/input/VxInput.h"

#include "runtime/Reflect.h"

namespace vorn::input {

void VxInput::init(runtime::Dynamic id) {
  ID = std::move(id);
  current = VxInputState::RELEASED;
  last = VxInputState::RELEASED;
}

void VxInput::press() {
  last = current;
  current = get_pressed() ? VxInputState::PRESSED : VxInputState::JUST_PRESSED;
}

void VxInput::release() {
  last = current;
  current = get_pressed() ? VxInputState::JUST_RELEASED : VxInputState::RELEASED;
}

void VxInput::update() {
  if (last == VxInputState::JUST_PRESSED && current == VxInputState::JUST_PRESSED)
    current = VxInputState::PRESSED;
  else if (last == VxInputState::JUST_RELEASED && current == VxInputState::JUST_RELEASED)
    current = VxInputState::RELEASED;
  last = current;
}

void VxInput::reset() {
  current = VxInputState::RELEASED;
  last = VxInputState::RELEASED;
}

bool VxInput::hasState(int32_t state) {
  switch (state) {
    case VxInputState::JUST_RELEASED: return get_justReleased();
    case VxInputState::RELEASED: return get_released();
    case VxInputState::PRESSED: return get_pressed();
    case VxInputState::JUST_PRESSED: return get_justPressed();
    default: return false;
  }
}

bool VxInput::get_justReleased() { return current == VxInputState::JUST_RELEASED; }
bool VxInput::get_released() { return current == VxInputState::RELEASED || current == VxInputState::JUST_RELEASED; }
bool VxInput::get_pressed() { return current == VxInputState::PRESSED || current == VxInputState::JUST_PRESSED; }
bool VxInput::get_justPressed() { return current == VxInputState::JUST_PRESSED; }

const runtime::ClassInfo& VxInput::staticClass() {
  using runtime::CallArgs;
  using runtime::Dynamic;
  static const runtime::ClassInfo info("vorn.input.VxInput", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxInput>(c)
        .var("ID", &VxInput::ID)
        .var("current", &VxInput::current)
        .var("last", &VxInput::last)
        .accessors("justReleased", &VxInput::get_justReleased)
        .accessors("released", &VxInput::get_released)
        .accessors("pressed", &VxInput::get_pressed)
        .accessors("justPressed", &VxInput::get_justPressed)
        .method("press", &VxInput::press)
        .method("release", &VxInput::release)
        .method("update", &VxInput::update)
        .method("reset", &VxInput::reset)
        .method("hasState", [](VxInput& i, const CallArgs& a) { return Dynamic(i.hasState(a.integer(0))); })
        .method("get_justReleased", &VxInput::get_justReleased)
        .method("get_released", &VxInput::get_released)
        .method("get_pressed", &VxInput::get_pressed)
        .method("get_justPressed", &VxInput::get_justPressed);
  });
  return info;
}

}  // namespace vorn::input
