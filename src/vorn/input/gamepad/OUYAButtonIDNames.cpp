/*
 * Exposes the button and axis constants by name through a class record built on the first call.
 * The entries are getters with no setter, and each wraps its constant in a Dynamic when read.
 */
#include "vorn/input/gamepad/OUYAButtonID.h"

#include "runtime/Reflect.h"

namespace vorn::input::gamepad {

const runtime::ClassInfo& OUYAButtonID::staticClass() {
  using runtime::Dynamic;
  // Read only, listed in table order.
  static const runtime::ClassInfo info("vorn.input.gamepad.OUYAButtonID", nullptr, [](runtime::ClassInfo& c) {
    // Buttons and axes share one table but number separately, so a value alone does not identify
    // an entry: O and LEFT_ANALOGUE_X are both 0, A and LEFT_ANALOGUE_Y both 1, RIGHT_ANALOGUE and
    // RIGHT_ANALOGUE_X both 11. Look entries up by name, not by number.
    runtime::ClassBuilder<runtime::Object>(c)
        .staticProp("O", [] { return Dynamic(O); })
        .staticProp("U", [] { return Dynamic(U); })
        .staticProp("Y", [] { return Dynamic(Y); })
        .staticProp("A", [] { return Dynamic(A); })
        .staticProp("LB", [] { return Dynamic(LB); })
        .staticProp("RB", [] { return Dynamic(RB); })
        .staticProp("LEFT_ANALOGUE", [] { return Dynamic(LEFT_ANALOGUE); })
        .staticProp("RIGHT_ANALOGUE", [] { return Dynamic(RIGHT_ANALOGUE); })
        .staticProp("HOME", [] { return Dynamic(HOME); })
        .staticProp("LEFT_TRIGGER", [] { return Dynamic(LEFT_TRIGGER); })
        .staticProp("RIGHT_TRIGGER", [] { return Dynamic(RIGHT_TRIGGER); })
        .staticProp("LEFT_ANALOGUE_X", [] { return Dynamic(LEFT_ANALOGUE_X); })
        .staticProp("LEFT_ANALOGUE_Y", [] { return Dynamic(LEFT_ANALOGUE_Y); })
        .staticProp("RIGHT_ANALOGUE_X", [] { return Dynamic(RIGHT_ANALOGUE_X); })
        .staticProp("RIGHT_ANALOGUE_Y", [] { return Dynamic(RIGHT_ANALOGUE_Y); })
        .staticProp("LEFT_TRIGGER_ANALOG", [] { return Dynamic(LEFT_TRIGGER_ANALOG); })
        .staticProp("RIGHT_TRIGGER_ANALOG", [] { return Dynamic(RIGHT_TRIGGER_ANALOG); });
  });
  return info;
}

}  // namespace vorn::input::gamepad
