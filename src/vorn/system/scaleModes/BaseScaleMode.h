#pragma once
// Stand-in for the scale modes until the services subsystem lands: onMeasure
// scales and places the game object for a window size (stretched here; the
// ratio mode keeps the game's aspect ratio). The measured fields come with
// that subsystem.

#include <cstdint>

#include "runtime/Object.h"

namespace vorn::system::scaleModes {

class BaseScaleMode : public runtime::Object {
  VORN_CLASS()
 public:
  void init() {}
  virtual void onMeasure(int32_t width, int32_t height);

 protected:
  // The window area the game takes.
  virtual void gameSizeFor(int32_t width, int32_t height, int32_t& gameWidth, int32_t& gameHeight);
};

}  // namespace vorn::system::scaleModes
