/*
 * Publishes VxGamepad to the runtime's reflection under its full class name. One ClassInfo is kept
 * for the class, and its lambda lists the pad's fields, d-pad properties, button-state constants
 * and query methods. Unlike the manager's table it has no creatable entry, so this table offers no
 * way to construct a pad by name.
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

const runtime::ClassInfo& VxGamepad::staticClass() {
  using runtime::Dynamic;
  // Built once, at the first call of staticClass(); the later calls hand back the same record.
  static const runtime::ClassInfo info("vorn.input.gamepad.VxGamepad", &Object::staticClass(), [](runtime::ClassInfo& c) {
    // Each d-pad direction is entered twice: as the property dpadUp, which runs the getter, and as
    // the method get_dpadUp. Both must be kept in step when a direction is renamed. The four state
    // constants are static properties whose lambdas wrap the C++ constant, so their numbers are
    // not repeated here.
    runtime::ClassBuilder<VxGamepad>(c)
        .var("id", &VxGamepad::id)
        .var("buttons", &VxGamepad::buttons)
        .var("connected", &VxGamepad::connected)
        .var("deadZone", &VxGamepad::deadZone)
        .var("hat", &VxGamepad::hat)
        .var("ball", &VxGamepad::ball)
        .accessors("dpadUp", &VxGamepad::get_dpadUp)
        .accessors("dpadDown", &VxGamepad::get_dpadDown)
        .accessors("dpadLeft", &VxGamepad::get_dpadLeft)
        .accessors("dpadRight", &VxGamepad::get_dpadRight)
        .var("axis", &VxGamepad::axis)
        .staticProp("JUST_RELEASED", [] { return Dynamic(JUST_RELEASED); })
        .staticProp("RELEASED", [] { return Dynamic(RELEASED); })
        .staticProp("PRESSED", [] { return Dynamic(PRESSED); })
        .staticProp("JUST_PRESSED", [] { return Dynamic(JUST_PRESSED); })
        .method(VORN_METHOD(VxGamepad, getButton))
        .method(VORN_METHOD(VxGamepad, update))
        .method(VORN_METHOD(VxGamepad, reset))
        .method(VORN_METHOD(VxGamepad, destroy))
        .method(VORN_METHOD(VxGamepad, checkStatus))
        .method(VORN_METHOD(VxGamepad, anyPressed))
        .method(VORN_METHOD(VxGamepad, anyJustPressed))
        .method(VORN_METHOD(VxGamepad, anyJustReleased))
        .method(VORN_METHOD(VxGamepad, pressed))
        .method(VORN_METHOD(VxGamepad, justPressed))
        .method(VORN_METHOD(VxGamepad, justReleased))
        .method(VORN_METHOD(VxGamepad, firstPressedButtonID))
        .method(VORN_METHOD(VxGamepad, firstJustPressedButtonID))
        .method(VORN_METHOD(VxGamepad, firstJustReleasedButtonID))
        .method(VORN_METHOD(VxGamepad, getAxis))
        .method(VORN_METHOD(VxGamepad, getXAxis))
        .method(VORN_METHOD(VxGamepad, getYAxis))
        .method(VORN_METHOD(VxGamepad, anyButton))
        .method(VORN_METHOD(VxGamepad, anyInput))
        .method(VORN_METHOD(VxGamepad, getAxisValue))
        .method(VORN_METHOD(VxGamepad, get_dpadUp))
        .method(VORN_METHOD(VxGamepad, get_dpadDown))
        .method(VORN_METHOD(VxGamepad, get_dpadLeft))
        .method(VORN_METHOD(VxGamepad, get_dpadRight));
  });
  return info;
}

}  // namespace vorn::input::gamepad
