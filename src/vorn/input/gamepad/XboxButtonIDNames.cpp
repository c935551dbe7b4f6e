/*
 * Publishes the button and axis ids as static properties, so that a name can be turned into its
 * number at run time. The values come from the header's constants, so a changed id needs no edit
 * here, while a new one needs its own entry.
 */
#include "vorn/input/gamepad/XboxButtonID.h"

#include "runtime/Reflect.h"

namespace vorn::input::gamepad {

const runtime::ClassInfo& XboxButtonID::staticClass() {
  using runtime::Dynamic;
  // Read only, listed in table order.
  static const runtime::ClassInfo info("vorn.input.gamepad.XboxButtonID", nullptr, [](runtime::ClassInfo& c) {
    // XboxButtonID is not a runtime::Object and cannot be constructed, so the builder is typed on
    // Object and the parent is null. Buttons and axes share this one table although their numbers
    // overlap: X and LEFT_TRIGGER both yield 2.
    runtime::ClassBuilder<runtime::Object>(c)
        .staticProp("A", [] { return Dynamic(A); })
        .staticProp("B", [] { return Dynamic(B); })
        .staticProp("X", [] { return Dynamic(X); })
        .staticProp("Y", [] { return Dynamic(Y); })
        .staticProp("LB", [] { return Dynamic(LB); })
        .staticProp("RB", [] { return Dynamic(RB); })
        .staticProp("BACK", [] { return Dynamic(BACK); })
        .staticProp("START", [] { return Dynamic(START); })
        .staticProp("LEFT_ANALOGUE", [] { return Dynamic(LEFT_ANALOGUE); })
        .staticProp("RIGHT_ANALOGUE", [] { return Dynamic(RIGHT_ANALOGUE); })
        .staticProp("XBOX", [] { return Dynamic(XBOX); })
        .staticProp("DPAD_UP", [] { return Dynamic(DPAD_UP); })
        .staticProp("DPAD_DOWN", [] { return Dynamic(DPAD_DOWN); })
        .staticProp("DPAD_LEFT", [] { return Dynamic(DPAD_LEFT); })
        .staticProp("DPAD_RIGHT", [] { return Dynamic(DPAD_RIGHT); })
        .staticProp("LEFT_ANALOGUE_X", [] { return Dynamic(LEFT_ANALOGUE_X); })
        .staticProp("LEFT_ANALOGUE_Y", [] { return Dynamic(LEFT_ANALOGUE_Y); })
        .staticProp("RIGHT_ANALOGUE_X", [] { return Dynamic(RIGHT_ANALOGUE_X); })
        .staticProp("RIGHT_ANALOGUE_Y", [] { return Dynamic(RIGHT_ANALOGUE_Y); })
        .staticProp("LEFT_TRIGGER", [] { return Dynamic(LEFT_TRIGGER); })
        .staticProp("RIGHT_TRIGGER", [] { return Dynamic(RIGHT_TRIGGER); });
  });
  return info;
}

}  // namespace vorn::input::gamepad
