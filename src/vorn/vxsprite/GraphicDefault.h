#pragma once
// The sprite's default image (16 x 16), decoded from its embedded resource; a
// sprite that is drawn before it has a graphic shows it.

#include <cstdint>

#include "platform/display/BitmapData.h"
#include "runtime/Object.h"

namespace vorn::vxsprite {

class GraphicDefault : public platform::display::BitmapData {
  VORN_CLASS()
 public:
  static constexpr const char* resourceName = "__ASSET__:bitmap_vorn__VxSprite_GraphicDefault";

  // The size only shapes the first, short-lived bitmap: the image's own size
  // and pixels replace it.
  void init(int32_t width, int32_t height, bool transparent = true, uint32_t fill = 0xFFFFFFFF);
};

}  // namespace vorn::vxsprite
