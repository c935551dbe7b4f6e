#pragma once
// A typed view over a signal: static functions that take the signal first and
// forward to it, and the makers of new signals by argument count.

#include "runtime/Object.h"
#include "runtime/Reflect.h"
#include "vorn/util/IVxSignal.h"
#include "vorn/util/vxsignal/VxSignal0.h"
#include "vorn/util/vxsignal/VxSignal1.h"
#include "vorn/util/vxsignal/VxSignal2.h"
#include "vorn/util/vxsignal/VxSignal3.h"
#include "vorn/util/vxsignal/VxSignal4.h"

namespace vorn::util::vxsignal {

class VxTypedSignal {
 public:
  static const runtime::ClassInfo& staticClass();

  // Registers the signal classes by name; signals keep no other statics.
  static void staticInit();

  template <class S>
  static void add(const runtime::Ref<S>& signal, const typename S::Listener& listener) {
    signal->add(listener);
  }
  template <class S>
  static void addOnce(const runtime::Ref<S>& signal, const typename S::Listener& listener) {
    signal->addOnce(listener);
  }
  template <class S>
  static void remove(const runtime::Ref<S>& signal, const typename S::Listener& listener) {
    signal->remove(listener);
  }
  template <class S>
  static bool has(const runtime::Ref<S>& signal, const typename S::Listener& listener) {
    return signal->has(listener);
  }
  template <class S>
  static void removeAll(const runtime::Ref<S>& signal) {
    signal->removeAll();
  }

  // The signal's dispatch; a signal known only by its interface is read by name.
  template <class S>
  static typename S::Listener get_dispatch(const runtime::Ref<S>& signal) {
    if constexpr (requires(S& s) { s.dispatch; })
      return signal->dispatch;
    else
      return ListenerValues<typename S::Listener>::fromFunction(runtime::getField(signal, "dispatch").asFunction());
  }

  // Each ignores its argument and returns a new, empty signal.
  template <class T>
  static runtime::Ref<VxSignal0> toSignal0(const T&) {
    return runtime::make<VxSignal0>();
  }
  template <class A1, class T>
  static runtime::Ref<VxSignal1<A1>> toSignal1(const T&) {
    return runtime::make<VxSignal1<A1>>();
  }
  template <class A1, class A2, class T>
  static runtime::Ref<VxSignal2<A1, A2>> toSignal2(const T&) {
    return runtime::make<VxSignal2<A1, A2>>();
  }
  template <class A1, class A2, class A3, class T>
  static runtime::Ref<VxSignal3<A1, A2, A3>> toSignal3(const T&) {
    return runtime::make<VxSignal3<A1, A2, A3>>();
  }
  template <class A1, class A2, class A3, class A4, class T>
  static runtime::Ref<VxSignal4<A1, A2, A3, A4>> toSignal4(const T&) {
    return runtime::make<VxSignal4<A1, A2, A3, A4>>();
  }
};

}  // namespace vorn::util::vxsignal
