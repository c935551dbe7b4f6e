/*
 * Describes the signal front end to the runtime's reflection and makes each signal readable by
 * name.
 */
#include "vorn/system/frontEnds/SignalFrontEnd.h"

#include "runtime/Reflect.h"

namespace vorn::system::frontEnds {

using runtime::make;
using util::vxsignal::VxSignal0;
using util::vxsignal::VxSignal2;

// The function-local static is built on the first call, and later calls return the same object.
// SignalFrontEnd::init makes that first call if nothing has asked for the class sooner.
const runtime::ClassInfo& SignalFrontEnd::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.system.frontEnds.SignalFrontEnd", &Object::staticClass(), [](runtime::ClassInfo& c) {
        // Each signal is given a getter and no setter, in keeping with the rule that init makes
        // them once. A getter returns the shared reference, so a listener added through it is on
        // the same signal that the engine dispatches. Before init has run the references are null.
        runtime::ClassBuilder<SignalFrontEnd>(c)
            .accessors("stateSwitched", [](SignalFrontEnd& s) { return s.stateSwitched; })
            .accessors("gameResized", [](SignalFrontEnd& s) { return s.gameResized; })
            .accessors("gameReset", [](SignalFrontEnd& s) { return s.gameReset; })
            .accessors("gameStarted", [](SignalFrontEnd& s) { return s.gameStarted; })
            .accessors("preUpdate", [](SignalFrontEnd& s) { return s.preUpdate; })
            .accessors("postUpdate", [](SignalFrontEnd& s) { return s.postUpdate; })
            .accessors("preDraw", [](SignalFrontEnd& s) { return s.preDraw; })
            .accessors("postDraw", [](SignalFrontEnd& s) { return s.postDraw; })
            .accessors("focusGained", [](SignalFrontEnd& s) { return s.focusGained; })
            .accessors("focusLost", [](SignalFrontEnd& s) { return s.focusLost; })
            .creatable();
      });
  return info;
}

}  // namespace vorn::system::frontEnds
