#pragma once
// What the game loop and the input list call on every input manager.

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
