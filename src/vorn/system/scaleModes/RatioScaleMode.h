#pragma once
// Fits the game into the window at its own aspect ratio, centred.

#include "vorn/system/scaleModes/BaseScaleMode.h"

namespace vorn::system::scaleModes {

class RatioScaleMode : public BaseScaleMode {
  VORN_CLASS()
 protected:
  void gameSizeFor(int32_t width, int32_t height, int32_t& gameWidth, int32_t& gameHeight) override;
};

}  // namespace vorn::system::scaleModes
