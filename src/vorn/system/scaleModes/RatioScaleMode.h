#pragma once
// Fits the game into the window at its own aspect ratio and centres it,
// leaving bars on two sides. The mode VxG::scaleMode holds from the start.

#include "vorn/system/scaleModes/BaseScaleMode.h"

namespace vorn::system::scaleModes {

class RatioScaleMode : public BaseScaleMode {
  VORN_CLASS()
 public:
  void updateGameSize(int32_t width, int32_t height) override;
};

}  // namespace vorn::system::scaleModes
