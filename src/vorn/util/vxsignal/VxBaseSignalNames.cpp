/*
 * Builds the one class description that signals of any listener type share. By-name access goes
 * through the virtual functions of VxBaseSignalValues, which each signal template implements for
 * its own listener type.
 */
#include "vorn/util/vxsignal/VxBaseSignal.h"

namespace vorn::util::vxsignal {

const runtime::ClassInfo& vxBaseSignalClass() {
  using runtime::Dynamic;
  static const runtime::ClassInfo info(
      "vorn.util._VxSignal.VxBaseSignal", &ivxSignalClass(), [](runtime::ClassInfo& c) {
        // destroy is not part of VxBaseSignalValues, so it is reached by a cross-cast to
        // IVxDestroyable, which VxBaseSignal also inherits.
        runtime::ClassBuilder<VxBaseSignalValues>(c)
            .accessors(
                "dispatch", [](VxBaseSignalValues& s) { return s.dispatchValue(); },
                [](VxBaseSignalValues& s, const Dynamic& v) { s.setDispatchValue(v); })
            .accessors(
                "_handlers", [](VxBaseSignalValues& s) { return s.handlersValue(); },
                [](VxBaseSignalValues& s, const Dynamic& v) { s.setHandlersValue(v); })
            .method("destroy", [](VxBaseSignalValues& s) { dynamic_cast<IVxDestroyable&>(s).destroy(); })
            .method("registerListener", VORN_METHOD(VxBaseSignalValues, registerListenerValue))
            .method("getHandler", VORN_METHOD(VxBaseSignalValues, getHandlerValue));
      });
  return info;
}

}  // namespace vorn::util::vxsignal
