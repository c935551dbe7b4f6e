#pragma once
// The replay control's pause flags (VxG::vcr), read by the frame handler:
// while paused no frame steps or draws unless a step is requested or a state
// switch is pending.

#include "runtime/Object.h"

namespace vorn::system::frontEnds {

class VCRFrontEnd : public runtime::Object {
  VORN_CLASS()
 public:
  bool paused = false;
  // Lets one frame through while paused; the frame that uses it clears it.
  bool stepRequested = false;

  void init();

  virtual void pause();
  virtual void resume();
};

}  // namespace vorn::system::frontEnds
