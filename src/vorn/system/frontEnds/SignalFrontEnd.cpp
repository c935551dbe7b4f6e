#include "vorn/system/frontEnds/SignalFrontEnd.h"

#include "runtime/Reflect.h"

namespace vorn::system::frontEnds {

using runtime::make;
using util::vxsignal::VxSignal0;
using util::vxsignal::VxSignal2;

void SignalFrontEnd::init() {
  staticClass();  // registers the class for lookup by name
  // Reverse of the declaration order, as the engine has always made them.
  focusLost = make<VxSignal0>();
  focusGained = make<VxSignal0>();
  postDraw = make<VxSignal0>();
  preDraw = make<VxSignal0>();
  postUpdate = make<VxSignal0>();
  preUpdate = make<VxSignal0>();
  gameStarted = make<VxSignal0>();
  gameReset = make<VxSignal0>();
  gameResized = make<VxSignal2<int32_t, int32_t>>();
  stateSwitched = make<VxSignal0>();
}

}  // namespace vorn::system::frontEnds
