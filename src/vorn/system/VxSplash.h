#pragma once
// Stand-in for the start-up splash: no logo; it completes on its first
// update, handing over to nextState as a splash does when its animation ends.

#include "vorn/VxState.h"

namespace runtime {
class ClassInfo;
}

namespace vorn::system {

class VxSplash : public VxState {
  VORN_CLASS()
 public:
  // The class of the state after the splash; never cleared.
  static inline const runtime::ClassInfo* nextState = nullptr;

  void update() override;

  static void staticInit();
};

}  // namespace vorn::system
