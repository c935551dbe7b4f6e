/*
 * Samples the two controls once per update and derives press and release edges by comparing with
 * the previous sample. Keys and gamepad are merged before the comparison, so moving from key to
 * stick without a gap makes no new edge. The two sides are independent and can both be held.
 */
#include "game/control/TmInput.h"

#include "vorn/VxG.h"
#include "vorn/input/VxInputState.h"
#include "vorn/input/gamepad/VxGamepad.h"
#include "vorn/input/gamepad/VxGamepadManager.h"
#include "vorn/input/keyboard/VxKeyboard.h"
#include "vorn/math/VxPoint.h"

namespace control {

using vorn::VxG;

void TmInput::update() {
  leftPressed = leftPressedStatus();
  rightPressed = rightPressedStatus();
  // Needs the previous sample, so lastFrameLeft is overwritten only after the edges are known.
  // Held for three updates, a control is just pressed in the first one alone.
  leftJustPressed = leftPressed && !lastFrameLeft;
  leftJustReleased = lastFrameLeft && !leftPressed;
  rightJustPressed = rightPressed && !lastFrameRight;
  rightJustReleased = lastFrameRight && !rightPressed;
  lastFrameLeft = leftPressed;
  lastFrameRight = rightPressed;
}

bool TmInput::leftPressedStatus() { return leftKey() || leftPad(); }
bool TmInput::rightPressedStatus() { return rightKey() || rightPad(); }

bool TmInput::leftKey() { return VxG::keys->checkKeyArrayState(LEFT_KEYS(), vorn::input::VxInputState::PRESSED); }
bool TmInput::rightKey() { return VxG::keys->checkKeyArrayState(RIGHT_KEYS(), vorn::input::VxInputState::PRESSED); }

// A stick within the dead zone reads 0, so it is no press.
bool TmInput::leftPad() {
  auto pad = VxG::gamepads->getFirstActiveGamepad();
  if (!pad) return false;
  return pad->hat->x < 0 || pad->getAxisValue(AXIS_ID) < 0;
}

bool TmInput::rightPad() {
  auto pad = VxG::gamepads->getFirstActiveGamepad();
  if (!pad) return false;
  return pad->hat->x > 0 || pad->getAxisValue(AXIS_ID) > 0;
}

// Clears the previous sample too, so a control still held at the next update counts as just
// pressed.
void TmInput::staticInit() {
  staticClass();
  leftPressed = rightPressed = false;
  leftJustPressed = rightJustPressed = false;
  leftJustReleased = rightJustReleased = false;
  lastFrameLeft = lastFrameRight = false;
}

}  // namespace control
