#pragma once
// The engine's auto-tile sheet for the ALT rule set: 16 tiles of 8 by 8 for the
// values 1 to 16, left to right, decoded from its embedded image. Pass the
// class as a tile map's graphic.

#include <cstdint>

#include "platform/display/BitmapData.h"
#include "runtime/Object.h"

namespace vorn::tile {

class GraphicAutoAlt : public platform::display::BitmapData {
  VORN_CLASS()
 public:
  static constexpr const char* resourceName = "__ASSET__:bitmap_vorn_tile_GraphicAutoAlt";

  // The size only shapes the first, short-lived bitmap: the image's own size
  // and pixels replace it.
  void init(int32_t width, int32_t height, bool transparent = true, uint32_t fillRGBA = 0xFFFFFFFF);
};

}  // namespace vorn::tile
