/*
 * Opens the input flags and the sampling functions to lookup by name. The description is built on
 * the first call of staticClass and then shared.
 */
#include "game/control/TmInput.h"

#include "game/ByName.h"
#include "runtime/Reflect.h"

namespace control {

const runtime::ClassInfo& TmInput::staticClass() {
  // The parent's description is an argument here, so it is built before this one.
  static const runtime::ClassInfo info("control.TmInput", &VxBasic::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<TmInput> builder(c);
    // The flags are bound by address: what is seen by name is the variable that update writes, not
    // a copy.
    builder.staticVar("leftPressed", &leftPressed)
        .staticVar("rightPressed", &rightPressed)
        .staticVar("leftJustPressed", &leftJustPressed)
        .staticVar("rightJustPressed", &rightJustPressed)
        .staticVar("leftJustReleased", &leftJustReleased)
        .staticVar("rightJustReleased", &rightJustReleased)
        .staticVar("lastFrameLeft", &lastFrameLeft)
        .staticVar("lastFrameRight", &lastFrameRight)
        .method(VORN_METHOD(TmInput, leftPressedStatus))
        .method(VORN_METHOD(TmInput, rightPressedStatus))
        .method(VORN_METHOD(TmInput, leftKey))
        .method(VORN_METHOD(TmInput, rightKey))
        .method(VORN_METHOD(TmInput, leftPad))
        .method(VORN_METHOD(TmInput, rightPad))
        .method(VORN_METHOD(TmInput, LEFT_KEYS))
        .method(VORN_METHOD(TmInput, RIGHT_KEYS))
        .creatable(VORN_INIT(TmInput));
    // A compile-time constant, so it is listed as one instead of being bound as a variable.
    game::byname::constant(builder, "AXIS_ID", AXIS_ID);
  });
  return info;
}

}  // namespace control
