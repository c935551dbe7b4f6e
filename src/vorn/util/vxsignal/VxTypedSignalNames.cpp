#include "vorn/util/vxsignal/VxTypedSignal.h"


namespace vorn::util::vxsignal {

using runtime::CallArgs;
using runtime::Dynamic;
using Any = Dynamic;

namespace {

IVxSignalValues& signalArg(const CallArgs& a) { return *a.require<IVxSignalValues>(0); }

// Signals made by name pass their arguments through as dynamic values.
using Any = Dynamic;

}  // namespace

const runtime::ClassInfo& VxTypedSignal::staticClass() {
  static const runtime::ClassInfo info("vorn.util._VxSignal.VxTypedSignal_Impl_", nullptr, [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<runtime::Object>(c)
        .staticMethod("add", [](const CallArgs& a) { signalArg(a).addValue(a[1]); return Dynamic(); })
        .staticMethod("addOnce", [](const CallArgs& a) { signalArg(a).addOnceValue(a[1]); return Dynamic(); })
        .staticMethod("remove", [](const CallArgs& a) { signalArg(a).removeValue(a[1]); return Dynamic(); })
        .staticMethod("has", [](const CallArgs& a) { return Dynamic(signalArg(a).hasValue(a[1])); })
        .staticMethod("removeAll", [](const CallArgs& a) { signalArg(a).removeAll(); return Dynamic(); })
        .staticMethod("get_dispatch",
                      [](const CallArgs& a) {
                        signalArg(a);
                        return runtime::getField(a[0].asObject(), "dispatch");
                      })
        .staticMethod("toSignal0", [](const CallArgs&) { return Dynamic(runtime::make<VxSignal0>()); })
        .staticMethod("toSignal1", [](const CallArgs&) { return Dynamic(runtime::make<VxSignal1<Any>>()); })
        .staticMethod("toSignal2", [](const CallArgs&) { return Dynamic(runtime::make<VxSignal2<Any, Any>>()); })
        .staticMethod("toSignal3",
                      [](const CallArgs&) { return Dynamic(runtime::make<VxSignal3<Any, Any, Any>>()); })
        .staticMethod("toSignal4",
                      [](const CallArgs&) { return Dynamic(runtime::make<VxSignal4<Any, Any, Any, Any>>()); });
  });
  return info;
}

}  // namespace vorn::util::vxsignal
