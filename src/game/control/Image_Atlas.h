#pragma once
// The game's 256 by 256 atlas, decoded from its embedded PNG whatever size
// it is made with.

#include <cstdint>

#include "platform/display/BitmapData.h"

namespace control {

class Image_Atlas : public platform::display::BitmapData {
  VORN_CLASS()
 public:
  static constexpr const char* resourceName = "__ASSET__:bitmap_control_Image_Atlas";

  void init(int32_t width, int32_t height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
};

}  // namespace control
