#include "vorn/tile/VxTilemapBuffer.h"

#include <cmath>

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"

namespace vorn::tile {

namespace {

// Cells of `cellSize` pixels a view of `viewSize` can show, plus one for a
// fractional scroll, but never more than the map's `cells`.
int32_t windowCells(int32_t viewSize, double cellSize, int32_t cells) {
  const double shown = std::ceil(viewSize / cellSize);
  const int32_t available = cells > 0 ? cells : 0;
  // A scale of 0, a negative one or NaN gives the whole map, not a wrapped count.
  return shown >= 0 && shown < available ? static_cast<int32_t>(shown) + 1 : available;
}

}  // namespace

void VxTilemapBuffer::init(int32_t tileWidth, int32_t tileHeight, int32_t widthInTiles, int32_t heightInTiles,
                           const runtime::Ref<VxCamera>& camera, double scaleX, double scaleY) {
  updateColumns(tileWidth, widthInTiles, scaleX, camera);
  updateRows(tileHeight, heightInTiles, scaleY, camera);
  dirty = true;
}

void VxTilemapBuffer::updateColumns(int32_t tileWidth, int32_t widthInTiles, double scaleX,
                                    runtime::Ref<VxCamera> camera) {
  if (!camera) camera = VxG::camera;
  columns = windowCells(camera->get_width(), tileWidth * scaleX, widthInTiles);
  width = runtime::toInt(static_cast<double>(tileWidth) * columns * scaleX);
}

void VxTilemapBuffer::updateRows(int32_t tileHeight, int32_t heightInTiles, double scaleY,
                                 runtime::Ref<VxCamera> camera) {
  if (!camera) camera = VxG::camera;
  rows = windowCells(camera->get_height(), tileHeight * scaleY, heightInTiles);
  height = runtime::toInt(static_cast<double>(tileHeight) * rows * scaleY);
}

bool VxTilemapBuffer::isPixelPerfectRender(runtime::Ref<VxCamera> camera) {
  if (!camera) camera = VxG::camera;
  return pixelPerfectRender ? *pixelPerfectRender : camera->pixelPerfectRender;
}

}  // namespace vorn::tile
