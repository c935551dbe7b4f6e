#pragma once
// STAND-IN for the engine's tile sheet until the graphics subsystem lands: the
// platform sheet itself and the per-frame draw-call counter the game loop
// resets and the cameras raise. Registration of rectangles by key, stable tile
// ids and rebuilding after a context loss come with that subsystem.

#include <cstdint>

#include "platform/display/Tilesheet.h"

namespace vorn::system::layer {

class TileSheetExt : public platform::display::Tilesheet {
 public:
  // drawTiles calls since the start of the current draw pass.
  static inline int32_t _DRAWCALLS = 0;

  void init(const runtime::Ref<platform::display::BitmapData>& bitmap) { Tilesheet::init(bitmap); }
};

}  // namespace vorn::system::layer
