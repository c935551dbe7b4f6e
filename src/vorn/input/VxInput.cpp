/*
 * Moves one input between its four states. press and release act when an event arrives, and update
 * later ages a just-state into the steady one. A just-state must survive the first update after
 * its event, so last records whether an update has already seen it.
 */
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
  // Only a just-state that was already there at the previous update ages. From RELEASED (0), press
  // gives last 0 and current 2; the first update sets last to 2, and the second turns current into
  // 1.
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

}  // namespace vorn::input
