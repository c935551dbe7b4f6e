#pragma once
// Stand-in for the engine's tile sheet until the graphics subsystem lands:
// only the per-frame draw-call counter the game loop resets.

#include <cstdint>

namespace vorn::graphics::tile {

class TileSheetExt {
 public:
  static inline int32_t _DRAWCALLS = 0;
};

}  // namespace vorn::graphics::tile
