#pragma once
// A signal whose listeners take two arguments (the game-resized signal: width, height).

#include <type_traits>

#include "runtime/Callback.h"
#include "vorn/util/vxsignal/VxBaseSignal.h"

namespace vorn::util::vxsignal {

// The one class of every VxSignal2, whatever its argument types.
const runtime::ClassInfo& vxSignal2Class();

template <class A1, class A2>
class VxSignal2 : public VxBaseSignal<runtime::Callback<void(A1, A2)>> {
  VORN_CLASS()

 public:
  void init() {
    VxBaseSignal<runtime::Callback<void(A1, A2)>>::init();
    this->dispatch = this->boundTo(&VxSignal2::dispatch2);
  }

  virtual void dispatch2(A1 a1, A2 a2) { this->dispatchToAll(a1, a2); }

 private:
  // Reached by name through VxBaseSignalValues.
  void dispatchValues(const runtime::CallArgs& args) override {
    dispatch2(runtime::fromDynamic<std::decay_t<A1>>(args[0]), runtime::fromDynamic<std::decay_t<A2>>(args[1]));
  }
};

template <class A1, class A2>
const runtime::ClassInfo& VxSignal2<A1, A2>::staticClass() {
  return vxSignal2Class();
}

}  // namespace vorn::util::vxsignal
