#pragma once
// A signal whose listeners take no arguments: the engine-wide events.

#include "runtime/Callback.h"
#include "vorn/util/vxsignal/VxBaseSignal.h"

namespace vorn::util::vxsignal {

class VxSignal0 : public VxBaseSignal<runtime::Callback<void()>> {
  VORN_CLASS()

 public:
  void init();

  virtual void dispatch0();

 private:
  // Reached by name through VxBaseSignalValues.
  void dispatchValues(const runtime::CallArgs& args) override;
};

}  // namespace vorn::util::vxsignal
