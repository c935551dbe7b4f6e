#pragma once
// The contract of an input manager, as the input-manager list drives it:
// reset, update, onFocus, onFocusLost, destroy (from IVxDestroyable).
//   reset        brings the manager's inputs to rest (state switch and the like)
//   update       once per step, before the state updates: settles every input
//   onFocus      the window gained focus (only while autoPause is on)
//   onFocusLost  the window lost focus (only while autoPause is on)
//   destroy      gives up what the manager holds

#include "vorn/util/IVxDestroyable.h"

namespace vorn::input {

class IVxInputManager : public util::IVxDestroyable {
 public:
  virtual void reset() = 0;
  virtual void update() = 0;
  virtual void onFocus() = 0;
  virtual void onFocusLost() = 0;
};

}  // namespace vorn::input
