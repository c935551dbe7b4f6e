#pragma once
// A signal whose listeners take three arguments.

#include <type_traits>

#include "runtime/Callback.h"
#include "vorn/util/vxsignal/VxBaseSignal.h"

namespace vorn::util::vxsignal {

// The one class of every VxSignal3, whatever its argument types.
const runtime::ClassInfo& vxSignal3Class();

template <class A1, class A2, class A3>
class VxSignal3 : public VxBaseSignal<runtime::Callback<void(A1, A2, A3)>> {
  VORN_CLASS()

 public:
  void init() {
    VxBaseSignal<runtime::Callback<void(A1, A2, A3)>>::init();
    this->dispatch = this->boundTo(&VxSignal3::dispatch3);
  }

  virtual void dispatch3(A1 a1, A2 a2, A3 a3) { this->dispatchToAll(a1, a2, a3); }

 private:
  // Reached by name through VxBaseSignalValues.
  void dispatchValues(const runtime::CallArgs& args) override {
    dispatch3(runtime::fromDynamic<std::decay_t<A1>>(args[0]), runtime::fromDynamic<std::decay_t<A2>>(args[1]), runtime::fromDynamic<std::decay_t<A3>>(args[2]));
  }
};

template <class A1, class A2, class A3>
const runtime::ClassInfo& VxSignal3<A1, A2, A3>::staticClass() {
  return vxSignal3Class();
}

}  // namespace vorn::util::vxsignal
