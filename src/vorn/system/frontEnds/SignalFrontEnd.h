#pragma once
// The engine-wide signals (VxG::signals): state switches, resizes, resets, the
// game's start, the phases of each frame and focus changes. The game object
// dispatches them all.

#include <cstdint>

#include "runtime/Object.h"
#include "vorn/util/vxsignal/VxSignal0.h"
#include "vorn/util/vxsignal/VxSignal2.h"

namespace vorn::system::frontEnds {

class SignalFrontEnd : public runtime::Object {
  VORN_CLASS()
 public:
  using Signal0 = runtime::Ref<util::vxsignal::VxSignal0>;
  using ResizeSignal = runtime::Ref<util::vxsignal::VxSignal2<int32_t, int32_t>>;

  // Made once by init and never replaced.
  Signal0 stateSwitched;
  ResizeSignal gameResized;  // new width, height
  Signal0 gameReset;
  Signal0 gameStarted;
  Signal0 preUpdate;
  Signal0 postUpdate;
  Signal0 preDraw;
  Signal0 postDraw;
  Signal0 focusGained;
  Signal0 focusLost;

  void init();
};

}  // namespace vorn::system::frontEnds
