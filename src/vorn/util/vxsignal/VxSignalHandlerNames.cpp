/*
 * Builds the reflection record through which a handler's listener, dispatch-once flag and destroy
 * call are reached by name, the values passing through its dynamic-value interface.
 */
#include "vorn/util/vxsignal/VxSignalHandler.h"

namespace vorn::util::vxsignal {

const runtime::ClassInfo& vxSignalHandlerClass() {
  using runtime::Dynamic;
  static const runtime::ClassInfo info(
      "vorn.util._VxSignal.VxSignalHandler", &runtime::Object::staticClass(), [](runtime::ClassInfo& c) {
        // The destroy entry casts across to IVxDestroyable by reference, so a handler without that
        // interface ends in std::bad_cast.
        runtime::ClassBuilder<VxSignalHandlerValues>(c)
            .accessors(
                "listener", [](VxSignalHandlerValues& h) { return h.listenerValue(); },
                [](VxSignalHandlerValues& h, const Dynamic& v) { h.setListenerValue(v); })
            .accessors(
                "dispatchOnce", [](VxSignalHandlerValues& h) { return h.dispatchOnceValue(); },
                [](VxSignalHandlerValues& h, bool v) { h.setDispatchOnceValue(v); })
            .method("destroy", [](VxSignalHandlerValues& h) { dynamic_cast<IVxDestroyable&>(h).destroy(); });
      });
  return info;
}

}  // namespace vorn::util::vxsignal
