/*
 * Gives the typed signal's operations a form that is callable by name. An operation on an existing
 * signal goes through the signal's dynamic-value interface, so one entry serves signals of
 * different argument types.
 */
#include "vorn/util/vxsignal/VxTypedSignal.h"

namespace vorn::util::vxsignal {

// The abstract type's operations by name take the signal as their first
// argument; signals made by name pass their arguments through as dynamic
// values.
const runtime::ClassInfo& VxTypedSignal::staticClass() {
  using runtime::Dynamic;
  using Signal = runtime::Ref<IVxSignalValues>;
  using Any = Dynamic;
  // No parent is named here and no factory is set: the record offers static methods only.
  static const runtime::ClassInfo info("vorn.util._VxSignal.VxTypedSignal_Impl_", nullptr, [](runtime::ClassInfo& c) {
    // Marks argument 0, the signal, as required, because the lambdas dereference it without a
    // check of their own. The listener has no such mark.
    const auto signalGiven = runtime::required(0);
    // get_dispatch first casts across to Object, since the field is read by name.
    runtime::ClassBuilder<runtime::Object>(c)
        .staticMethod("add", [](const Signal& s, const Dynamic& listener) { s->addValue(listener); }, signalGiven)
        .staticMethod(
            "addOnce", [](const Signal& s, const Dynamic& listener) { s->addOnceValue(listener); }, signalGiven)
        .staticMethod(
            "remove", [](const Signal& s, const Dynamic& listener) { s->removeValue(listener); }, signalGiven)
        .staticMethod("has", [](const Signal& s, const Dynamic& listener) { return s->hasValue(listener); }, signalGiven)
        .staticMethod("removeAll", [](const Signal& s) { s->removeAll(); }, signalGiven)
        .staticMethod(
            "get_dispatch",
            [](const Signal& s) { return runtime::getField(std::dynamic_pointer_cast<runtime::Object>(s), "dispatch"); },
            signalGiven)
        .staticMethod("toSignal0", [] { return runtime::make<VxSignal0>(); })
        .staticMethod("toSignal1", [] { return runtime::make<VxSignal1<Any>>(); })
        .staticMethod("toSignal2", [] { return runtime::make<VxSignal2<Any, Any>>(); })
        .staticMethod("toSignal3", [] { return runtime::make<VxSignal3<Any, Any, Any>>(); })
        .staticMethod("toSignal4", [] { return runtime::make<VxSignal4<Any, Any, Any, Any>>(); });
  });
  return info;
}

}  // namespace vorn::util::vxsignal
