#pragma once
// A grid on a bitmap: the covered area, the cell size and the gaps between
// cells. Sprites, tile maps and atlas regions hand it to the frame registry.

#include <cstdint>

#include "runtime/Object.h"

namespace vorn::system::layer {

class Region : public runtime::Object {
  VORN_CLASS()
 public:
  int32_t startX = 0;
  int32_t startY = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t tileWidth = 0;   // 0: one cell as wide as the area
  int32_t tileHeight = 0;  // 0: one cell as high as the area
  int32_t spacingX = 0;
  int32_t spacingY = 0;

  // The arguments come in a different order from the fields.
  void init(int32_t startX = 0, int32_t startY = 0, int32_t tileWidth = 0, int32_t tileHeight = 0,
            int32_t spacingX = 0, int32_t spacingY = 0, int32_t width = 0, int32_t height = 0);

  int32_t get_numTiles() const;
  int32_t get_numRows() const;
  int32_t get_numCols() const;
  runtime::Ref<Region> clone() const;
};

}  // namespace vorn::system::layer
