#include "vorn/system/layer/Region.h"

#include "runtime/Number.h"
#include "runtime/Reflect.h"

namespace vorn::system::layer {

namespace {

// Cells of size `cell` with gaps `spacing` that fit in `extent`. A divisor of
// 0 (cell 1, spacing -1) fits no cell rather than dividing by zero.
int32_t cellCount(int32_t extent, int32_t cell, int32_t spacing) {
  if (cell == 0) return 1;
  double divisor = static_cast<double>(cell) + spacing;
  if (divisor == 0) return 0;
  return runtime::toInt((static_cast<double>(extent) + spacing) / divisor);
}

}  // namespace

void Region::init(int32_t startX_, int32_t startY_, int32_t tileWidth_, int32_t tileHeight_, int32_t spacingX_,
                  int32_t spacingY_, int32_t width_, int32_t height_) {
  startX = startX_;
  startY = startY_;
  tileWidth = tileWidth_;
  tileHeight = tileHeight_;
  spacingX = spacingX_;
  spacingY = spacingY_;
  width = width_;
  height = height_;
}

int32_t Region::get_numTiles() const { return runtime::wrapMul(get_numRows(), get_numCols()); }

int32_t Region::get_numRows() const { return cellCount(height, tileHeight, spacingY); }

int32_t Region::get_numCols() const { return cellCount(width, tileWidth, spacingX); }

runtime::Ref<Region> Region::clone() const {
  return runtime::make<Region>(startX, startY, tileWidth, tileHeight, spacingX, spacingY, width, height);
}

}  // namespace vorn::system::layer
