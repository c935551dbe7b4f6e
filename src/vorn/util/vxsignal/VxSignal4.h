#pragma once
// A signal whose listeners take four arguments.

#include <type_traits>

#include "runtime/Callback.h"
#include "vorn/util/vxsignal/VxBaseSignal.h"

namespace vorn::util::vxsignal {

// The one class of every VxSignal4, whatever its argument types.
const runtime::ClassInfo& vxSignal4Class();

template <class A1, class A2, class A3, class A4>
class VxSignal4 : public VxBaseSignal<runtime::Callback<void(A1, A2, A3, A4)>> {
  VORN_CLASS()

 public:
  void init() {
    VxBaseSignal<runtime::Callback<void(A1, A2, A3, A4)>>::init();
    this->dispatch = this->boundTo(&VxSignal4::dispatch4);
  }

  virtual void dispatch4(A1 a1, A2 a2, A3 a3, A4 a4) { this->dispatchToAll(a1, a2, a3, a4); }

 private:
  // Reached by name through VxBaseSignalValues.
  void dispatchValues(const runtime::CallArgs& args) override {
    dispatch4(runtime::fromDynamic<std::decay_t<A1>>(args[0]), runtime::fromDynamic<std::decay_t<A2>>(args[1]), runtime::fromDynamic<std::decay_t<A3>>(args[2]), runtime::fromDynamic<std::decay_t<A4>>(args[3]));
  }
};

template <class A1, class A2, class A3, class A4>
const runtime::ClassInfo& VxSignal4<A1, A2, A3, A4>::staticClass() {
  return vxSignal4Class();
}

}  // namespace vorn::util::vxsignal
