#pragma once
// Stand-in for the bitmap cache until the graphics subsystem lands: the two
// calls the game loop makes (clear at switches and resets, restore after a
// context change), with no cached graphics yet.

#include "runtime/Object.h"

namespace vorn::system::frontEnds {

class BitmapFrontEnd : public runtime::Object {
  VORN_CLASS()
 public:
  virtual void clearCache() {}
  virtual void onContext() {}
};

}  // namespace vorn::system::frontEnds
