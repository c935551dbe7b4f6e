#pragma once
// The frame around the experience bar: the 5-pixel atlas piece stretched to
// 158 pixels by repeating its middle column between its two ends.

#include <cstdint>

#include "vorn/VxSprite.h"

namespace objects {

class BarSprite : public vorn::VxSprite {
  VORN_CLASS()
 public:
  static constexpr int32_t WIDTH = 158;

  void init(int32_t x = 0, int32_t y = 0);
};

}  // namespace objects
