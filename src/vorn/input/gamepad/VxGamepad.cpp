/*
 * Keeps a pad's buttons, axes, hat and ball and answers queries about them. Buttons sit in a list
 * indexed by id that getButton extends on demand, while queries look a button up without creating
 * it. update ages the buttons only; axes, hat and ball keep their last values until they are
 * written again or reset. After destroy the pointers are null, so queries test them first and fall
 * back to false, 0 or -1.
 */
#include "vorn/input/gamepad/VxGamepad.h"

#include <cmath>

#include "runtime/Reflect.h"
#include "vorn/input/gamepad/VxGamepadButton.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/VxDestroyUtil.h"

namespace vorn::input::gamepad {

using runtime::make;
using runtime::Ref;

void VxGamepad::init(int32_t id_, double globalDeadZone) {
  deadZone = DEFAULT_DEAD_ZONE;
  connected = true;
  buttons = std::make_shared<ButtonList>();
  axis = std::make_shared<AxisList>(DEFAULT_AXES, 0.0);
  id = id_;
  // Zero means no global setting here, so the 0.15 set above stays; another value replaces it.
  if (globalDeadZone != 0) deadZone = globalDeadZone;
  ball = math::VxPoint::get(0, 0);
  hat = math::VxPoint::get(0, 0);
}

Ref<VxGamepadButton> VxGamepad::getButton(int32_t buttonID) {
  if (buttonID < 0 || !buttons) return nullptr;
  auto at = static_cast<std::size_t>(buttonID);
  // Ids may arrive in any order. Asking for id 6 on an empty list makes seven slots, of which 0 to
  // 5 stay null, so loops over the list must skip nulls.
  if (at >= buttons->size()) buttons->resize(at + 1);
  Ref<VxGamepadButton>& button = (*buttons)[at];
  if (!button) button = make<VxGamepadButton>(buttonID);
  return button;
}

// Returns a plain pointer that the list still owns; use it at once and do not store it.
VxGamepadButton* VxGamepad::existing(int32_t buttonID) const {
  if (buttonID < 0 || !buttons || static_cast<std::size_t>(buttonID) >= buttons->size()) return nullptr;
  return (*buttons)[static_cast<std::size_t>(buttonID)].get();
}

void VxGamepad::update() {
  if (!buttons) return;
  for (std::size_t i = 0; i < buttons->size(); ++i)
    if (Ref<VxGamepadButton> button = (*buttons)[i]) button->update();
}

void VxGamepad::reset() {
  if (buttons)
    for (std::size_t i = 0; i < buttons->size(); ++i)
      if (Ref<VxGamepadButton> button = (*buttons)[i]) button->reset();
  // In place: the array may be the one an event delivered, and its length stays.
  if (axis)
    for (std::size_t i = 0; i < axis->size(); ++i) (*axis)[i] = 0;
  // The points are set to zero and kept, so they remain usable for the next hat or ball event.
  if (hat) hat->set(0, 0);
  if (ball) ball->set(0, 0);
}

void VxGamepad::destroy() {
  connected = false;
  buttons = nullptr;
  axis = nullptr;
  // hat and ball came from the point pool in init, so they are put back there and not just
  // dropped.
  hat = util::VxDestroyUtil::put(hat);
  ball = util::VxDestroyUtil::put(ball);
}

bool VxGamepad::checkStatus(int32_t buttonID, int32_t status) {
  VxGamepadButton* button = existing(buttonID);
  // Compares the exact state: asking for PRESSED (1) fails while the button is JUST_PRESSED (2),
  // whereas pressed accepts both.
  return button && button->current == status;
}

// True as soon as one listed button is down; an empty list gives false, and ids without a button
// count as not pressed.
bool VxGamepad::anyPressed(const std::vector<int32_t>& buttonIDs) {
  for (std::size_t i = 0; i < buttonIDs.size(); ++i)
    if (pressed(buttonIDs[i])) return true;
  return false;
}

bool VxGamepad::anyJustPressed(const std::vector<int32_t>& buttonIDs) {
  for (std::size_t i = 0; i < buttonIDs.size(); ++i)
    if (justPressed(buttonIDs[i])) return true;
  return false;
}

bool VxGamepad::anyJustReleased(const std::vector<int32_t>& buttonIDs) {
  for (std::size_t i = 0; i < buttonIDs.size(); ++i)
    if (justReleased(buttonIDs[i])) return true;
  return false;
}

bool VxGamepad::pressed(int32_t buttonID) {
  VxGamepadButton* button = existing(buttonID);
  return button && button->get_pressed();
}

bool VxGamepad::justPressed(int32_t buttonID) {
  VxGamepadButton* button = existing(buttonID);
  return button && button->get_justPressed();
}

bool VxGamepad::justReleased(int32_t buttonID) {
  VxGamepadButton* button = existing(buttonID);
  return button && button->get_justReleased();
}

// Scans upwards, so the lowest id wins when several buttons are down. -1 means none, since 0 is a
// valid id.
int32_t VxGamepad::firstPressedButtonID() {
  if (!buttons) return -1;
  for (std::size_t i = 0; i < buttons->size(); ++i) {
    Ref<VxGamepadButton> button = (*buttons)[i];
    if (button && button->get_pressed()) return button->ID.asInt();
  }
  return -1;
}

int32_t VxGamepad::firstJustPressedButtonID() {
  if (!buttons) return -1;
  for (std::size_t i = 0; i < buttons->size(); ++i) {
    Ref<VxGamepadButton> button = (*buttons)[i];
    if (button && button->get_justPressed()) return button->ID.asInt();
  }
  return -1;
}

int32_t VxGamepad::firstJustReleasedButtonID() {
  if (!buttons) return -1;
  for (std::size_t i = 0; i < buttons->size(); ++i) {
    Ref<VxGamepadButton> button = (*buttons)[i];
    if (button && button->get_justReleased()) return button->ID.asInt();
  }
  return -1;
}

double VxGamepad::getAxis(int32_t axisID) { return getAxisValue(axisID); }
double VxGamepad::getXAxis(int32_t axisID) { return getAxisValue(axisID); }
double VxGamepad::getYAxis(int32_t axisID) { return getAxisValue(axisID); }

bool VxGamepad::anyButton() {
  if (!buttons) return false;
  for (std::size_t i = 0; i < buttons->size(); ++i) {
    Ref<VxGamepadButton> button = (*buttons)[i];
    if (button && button->get_pressed()) return true;
  }
  return false;
}

bool VxGamepad::anyInput() {
  if (anyButton()) return true;
  // Raw values: a stick resting inside the dead zone still counts as input.
  if (axis)
    for (std::size_t i = 0; i < axis->size(); ++i)
      if ((*axis)[i] != 0) return true;
  // Ball and hat are compared with zero directly, with no dead zone applied at this point.
  if (ball && (ball->x != 0 || ball->y != 0)) return true;
  return hat && (hat->x != 0 || hat->y != 0);
}

double VxGamepad::getAxisValue(int32_t axisID) {
  if (axisID < 0 || !axis || static_cast<std::size_t>(axisID) >= axis->size()) return 0;
  double v = (*axis)[static_cast<std::size_t>(axisID)];
  // The magnitude must exceed the dead zone. With 0.15, a value of 0.15 gives 0, while -0.2 comes
  // back unchanged and is not rescaled.
  return std::fabs(v) > deadZone ? v : 0;
}

// Negative y is up and negative x is left; a diagonal makes two of these four true at once.
bool VxGamepad::get_dpadUp() { return hat && hat->y < 0; }
bool VxGamepad::get_dpadDown() { return hat && hat->y > 0; }
bool VxGamepad::get_dpadLeft() { return hat && hat->x < 0; }
bool VxGamepad::get_dpadRight() { return hat && hat->x > 0; }

}  // namespace vorn::input::gamepad
