#pragma once
// The solid foreground: a tile map over the atlas's sixteen foreground tiles
// (or their many-coloured twins), read from rows of cell values and either
// drawn as numbered or auto-tiled from the cells' neighbours.

#include <cstdint>
#include <vector>

#include "vorn/tile/VxTilemap.h"

namespace objects {

class TilesFG : public vorn::tile::VxTilemap {
  VORN_CLASS()
 public:
  static constexpr int32_t SIZE = 8;

  // mapData holds widthInTiles by heightInTiles cells, row after row; data
  // of another size raises the tile map's error.
  void init(int32_t widthInTiles, int32_t heightInTiles, bool useExTiles, const std::vector<int32_t>& mapData,
            bool altAutoTile);
};

}  // namespace objects
