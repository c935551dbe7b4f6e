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

const runtime::ClassInfo& VxTilemapBuffer::staticClass() {
  using B = VxTilemapBuffer;
  using runtime::CallArgs;
  using runtime::Dynamic;
  static const runtime::ClassInfo info("vorn.tile.VxTilemapBuffer", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxTilemapBuffer>(c)
        .var("x", &VxTilemapBuffer::x)
        .var("y", &VxTilemapBuffer::y)
        .var("width", &VxTilemapBuffer::width)
        .var("height", &VxTilemapBuffer::height)
        .var("dirty", &VxTilemapBuffer::dirty)
        .var("rows", &VxTilemapBuffer::rows)
        .var("columns", &VxTilemapBuffer::columns)
        .accessors(
            "pixelPerfectRender",
            [](B& b) { return b.pixelPerfectRender ? Dynamic(*b.pixelPerfectRender) : Dynamic(); },
            [](B& b, const Dynamic& v) {
              b.pixelPerfectRender = v.isNull() ? std::nullopt : std::optional(runtime::castDynamic<bool>(v));
            })
        .method("destroy", &B::destroy)
        .method("updateColumns",
                [](B& b, const CallArgs& a) {
                  b.updateColumns(a.integer(0), a.integer(1), a.num(2, 1), a.obj<VxCamera>(3));
                  return Dynamic();
                })
        .method("updateRows",
                [](B& b, const CallArgs& a) {
                  b.updateRows(a.integer(0), a.integer(1), a.num(2, 1), a.obj<VxCamera>(3));
                  return Dynamic();
                })
        .method("isPixelPerfectRender",
                [](B& b, const CallArgs& a) { return Dynamic(b.isPixelPerfectRender(a.obj<VxCamera>(0))); });
  });
  return info;
}

}  // namespace vorn::tile
