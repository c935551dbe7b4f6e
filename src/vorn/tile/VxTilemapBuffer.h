#pragma once
// The window of cells one camera can show of a tile map: how many columns and
// rows (one more than the camera spans, never more than the map has), their
// size in pixels, and where the last draw put its first cell. A map keeps one
// per position in its camera list.

#include <cstdint>
#include <optional>

#include "runtime/Object.h"
#include "runtime/Ref.h"

namespace vorn {
class VxCamera;
}

namespace vorn::tile {

class VxTilemapBuffer : public runtime::Object {
  VORN_CLASS()
 public:
  double x = 0;  // world offset of the window's first cell from the map, written by each draw
  double y = 0;
  double width = 0;  // pixel size of the window
  double height = 0;
  bool dirty = false;
  int32_t rows = 0;
  int32_t columns = 0;
  std::optional<bool> pixelPerfectRender;  // empty: the camera decides

  // A null camera is the current one.
  void init(int32_t tileWidth, int32_t tileHeight, int32_t widthInTiles, int32_t heightInTiles,
            const runtime::Ref<VxCamera>& camera = nullptr, double scaleX = 1, double scaleY = 1);

  virtual void destroy() {}
  virtual void updateColumns(int32_t tileWidth, int32_t widthInTiles, double scaleX = 1,
                             runtime::Ref<VxCamera> camera = nullptr);
  virtual void updateRows(int32_t tileHeight, int32_t heightInTiles, double scaleY = 1,
                          runtime::Ref<VxCamera> camera = nullptr);
  virtual bool isPixelPerfectRender(runtime::Ref<VxCamera> camera = nullptr);
};

}  // namespace vorn::tile
