#pragma once
// Stand-in for the sound front end until the sound subsystem lands: the calls
// the game loop makes (update per step, focus changes, destroy at switches and
// resets), with no sounds to act on yet.

#include "runtime/Object.h"

namespace vorn::system::frontEnds {

class SoundFrontEnd : public runtime::Object {
  VORN_CLASS()
 public:
  virtual void update() {}
  virtual void onFocus() {}
  virtual void onFocusLost() {}
  // Forced: persistent sounds too.
  virtual void destroy(bool forceDestroy = false) { (void)forceDestroy; }
};

}  // namespace vorn::system::frontEnds
