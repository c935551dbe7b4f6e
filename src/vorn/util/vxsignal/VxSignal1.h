#pragma once
// A signal whose listeners take one argument.

#include <type_traits>

#include "runtime/Callback.h"
#include "vorn/util/vxsignal/VxBaseSignal.h"

namespace vorn::util::vxsignal {

// The one class of every VxSignal1, whatever its argument types.
const runtime::ClassInfo& vxSignal1Class();

template <class A1>
class VxSignal1 : public VxBaseSignal<runtime::Callback<void(A1)>> {
  VORN_CLASS()

 public:
  void init() {
    VxBaseSignal<runtime::Callback<void(A1)>>::init();
    this->dispatch = this->boundTo(&VxSignal1::dispatch1);
  }

  virtual void dispatch1(A1 a1) { this->dispatchToAll(a1); }

 private:
  // Reached by name through VxBaseSignalValues.
  void dispatchValues(const runtime::CallArgs& args) override {
    dispatch1(runtime::fromDynamic<std::decay_t<A1>>(args[0]));
  }
};

template <class A1>
const runtime::ClassInfo& VxSignal1<A1>::staticClass() {
  return vxSignal1Class();
}

}  // namespace vorn::util::vxsignal
