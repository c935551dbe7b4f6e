#include "vorn/util/vxsignal/VxBaseSignal.h"

namespace vorn::util::vxsignal {

using runtime::CallArgs;
using runtime::Dynamic;

const runtime::ClassInfo& vxBaseSignalClass() {
  static const runtime::ClassInfo info(
      "vorn.util._VxSignal.VxBaseSignal", &ivxSignalClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<VxBaseSignalValues>(c)
            .accessors(
                "dispatch", [](VxBaseSignalValues& s) { return s.dispatchValue(); },
                [](VxBaseSignalValues& s, const Dynamic& v) { s.setDispatchValue(v); })
            .accessors(
                "_handlers", [](VxBaseSignalValues& s) { return s.handlersValue(); },
                [](VxBaseSignalValues& s, const Dynamic& v) { s.setHandlersValue(v); })
            .method("destroy",
                    [](VxBaseSignalValues& s, const CallArgs&) {
                      dynamic_cast<IVxDestroyable&>(s).destroy();
                      return Dynamic();
                    })
            .method("registerListener",
                    [](VxBaseSignalValues& s, const CallArgs& a) { return s.registerListenerValue(a[0], a.boolean(1)); })
            .method("getHandler", [](VxBaseSignalValues& s, const CallArgs& a) { return s.getHandlerValue(a[0]); });
      });
  return info;
}

}  // namespace vorn::util::vxsignal
