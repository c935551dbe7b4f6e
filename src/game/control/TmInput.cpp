#include "game/control/TmInput.h"

#include "game/ByName.h"
#include "runtime/Reflect.h"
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

void TmInput::staticInit() {
  staticClass();
  leftPressed = rightPressed = false;
  leftJustPressed = rightJustPressed = false;
  leftJustReleased = rightJustReleased = false;
  lastFrameLeft = lastFrameRight = false;
}

const runtime::ClassInfo& TmInput::staticClass() {
  using runtime::Dynamic;
  static const runtime::ClassInfo info("control.TmInput", &VxBasic::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<TmInput>(c)
        .staticVar("leftPressed", &leftPressed)
        .staticVar("rightPressed", &rightPressed)
        .staticVar("leftJustPressed", &leftJustPressed)
        .staticVar("rightJustPressed", &rightJustPressed)
        .staticVar("leftJustReleased", &leftJustReleased)
        .staticVar("rightJustReleased", &rightJustReleased)
        .staticVar("lastFrameLeft", &lastFrameLeft)
        .staticVar("lastFrameRight", &lastFrameRight)
        .staticProp("AXIS_ID", [] { return Dynamic(AXIS_ID); })
        .staticMethod("leftPressedStatus", [](const runtime::CallArgs&) { return Dynamic(leftPressedStatus()); })
        .staticMethod("rightPressedStatus", [](const runtime::CallArgs&) { return Dynamic(rightPressedStatus()); })
        .staticMethod("leftKey", [](const runtime::CallArgs&) { return Dynamic(leftKey()); })
        .staticMethod("rightKey", [](const runtime::CallArgs&) { return Dynamic(rightKey()); })
        .staticMethod("leftPad", [](const runtime::CallArgs&) { return Dynamic(leftPad()); })
        .staticMethod("rightPad", [](const runtime::CallArgs&) { return Dynamic(rightPad()); })
        .staticMethod("LEFT_KEYS", [](const runtime::CallArgs&) { return game::byname::toList(LEFT_KEYS()); })
        .staticMethod("RIGHT_KEYS", [](const runtime::CallArgs&) { return game::byname::toList(RIGHT_KEYS()); })
        .creatable();
  });
  return info;
}

}  // namespace control
