#pragma once
// The background: a block of the given size in pixels filled with the
// atlas's one brick tile (or its many-coloured twin) in every 8 by 8 cell,
// stamped once, drawn behind everything else.

#include <cstdint>

#include "vorn/tile/VxTileblock.h"

namespace objects {

class TilesBG : public vorn::tile::VxTileblock {
  VORN_CLASS()
 public:
  static constexpr int32_t SIZE = 8;

  void init(int32_t x = 0, int32_t y = 0, int32_t width = 0, int32_t height = 0, bool useExTiles = false);
};

}  // namespace objects
