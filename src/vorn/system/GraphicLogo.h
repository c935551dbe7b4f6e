#pragma once
// The engine logo (100 x 100) as a bitmap decoded from its embedded image.

#include <cstdint>

#include "platform/display/BitmapData.h"
#include "runtime/Object.h"

namespace vorn::system {

class GraphicLogo : public platform::display::BitmapData {
  VORN_CLASS()
 public:
  static constexpr const char* resourceName = "__ASSET__:bitmap_vorn_system_GraphicLogo";

  // The size only shapes the first, short-lived bitmap: the image's own size
  // and pixels replace it.
  void init(int32_t width, int32_t height, bool transparent = true, uint32_t fillRGBA = 0xFFFFFFFF);
};

}  // namespace vorn::system
