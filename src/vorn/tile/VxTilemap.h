#pragma once
// The tile map that can be drawn: it keeps its tile graphic in the bitmap
// cache, turns every cell into a frame id of the graphic's tile sheet, and on
// every draw appends one record per visible tile in each camera's window to
// that camera's batch for the graphic, so a camera hands all of a map's tiles
// to the platform in one call. It also scales the map, rebuilds its windows
// when the game is resized, bounds a camera to the map and cuts a cell out as
// a sprite of its own.
//
// Owns its tile objects, buffers and scale point, and one use of its graphic;
// destroy releases them and leaves the game-resized signal.

#include <cstdint>
#include <vector>

#include "platform/geom/Point.h"
#include "runtime/Dynamic.h"
#include "vorn/math/VxCallbackPoint.h"
#include "vorn/tile/VxBaseTilemap.h"

namespace vorn {
class VxSprite;
}
namespace vorn::system::layer {
class Region;
}
namespace vorn::system::layer::frames {
class VxSpriteFrames;
}
namespace vorn::util::loaders {
class CachedGraphics;
}

namespace vorn::tile {

class VxTilemapBuffer;

class VxTilemap : public VxBaseTilemap {
  VORN_CLASS()
 public:
  using CachedGraphics = util::loaders::CachedGraphics;

  // Measures a camera's window on resizes; made at start-up without its
  // constructor, so every field starts at zero.
  static inline runtime::Ref<VxTilemapBuffer> _helperBuffer;

  // Drawn quads are scaled a little beyond the tile so that neighbouring
  // tiles leave no seam between them.
  double tileScaleHack = 1.01;
  // Changing either axis resizes the map and its windows.
  runtime::Ref<math::VxCallbackPoint> scale;
  runtime::Ref<system::layer::Region> region;  // the block of whole tiles in the graphic
  runtime::Ref<system::layer::frames::VxSpriteFrames> framesData;
  // The window of camera i of the camera list at position i; null where none is made yet.
  std::vector<runtime::Ref<VxTilemapBuffer>> _buffers;
  int32_t _tileWidth = 0;  // in the graphic's pixels
  int32_t _tileHeight = 0;
  double _scaledTileWidth = 0;  // in world units
  double _scaledTileHeight = 0;
  platform::geom::Point _helperPoint;  // the map's top left on the camera during a draw
  // Frame id of each cell; -1 for a cell that is not drawn.
  std::vector<int32_t> _rectIDs;

  void init();
  void destroy() override;
  void draw() override;
  bool set_pixelPerfectRender(bool value) override;

  void updateTile(int32_t index) override;
  void cacheGraphics(int32_t tileWidth, int32_t tileHeight, const runtime::Dynamic& tileGraphic) override;
  void initTileObjects(int32_t drawIndex, int32_t collideIndex) override;
  void updateMap() override;
  void computeDimensions() override;
  int32_t getTileIndexByCoords(const runtime::Ref<math::VxPoint>& coord) override;
  runtime::Ref<math::VxPoint> getTileCoordsByIndex(int32_t index, bool midpoint = true) override;
  bool overlapsWithCallback(const runtime::Ref<VxObject>& object, const PairCallback& callback = nullptr,
                            bool flip = false, const runtime::Ref<math::VxPoint>& position = nullptr) override;
  void setDirty(bool dirty = true) override;
  bool ray(const runtime::Ref<math::VxPoint>& start, const runtime::Ref<math::VxPoint>& end,
           const runtime::Ref<math::VxPoint>& result = nullptr, double resolution = 1) override;

  // World positions of every cell of the type, as pooled points the caller
  // owns; null when no cell has it.
  virtual runtime::Ref<PointList> getTileCoords(int32_t index, bool midpoint = true);
  // Bounds the camera's scrolling (and, with updateWorld, the world) to the
  // map less a border of whole tiles.
  virtual void follow(runtime::Ref<VxCamera> camera = nullptr, int32_t border = 0, bool updateWorld = true);
  virtual void updateFrameData();
  // A new sprite showing the cell's tile where the cell is; the caller owns
  // it. A newTile of 0 or more then replaces the cell.
  virtual runtime::Ref<VxSprite> tileToVxSprite(int32_t x, int32_t y, int32_t newTile = 0);
  virtual void updateBuffers();
  virtual void drawTilemap(const runtime::Ref<VxTilemapBuffer>& buffer, const runtime::Ref<VxCamera>& camera);
  virtual runtime::Ref<VxTilemapBuffer> createBuffer(const runtime::Ref<VxCamera>& camera);
  virtual void onGameResize(int32_t width, int32_t height);
  const runtime::Ref<CachedGraphics>& get_cachedGraphics() const { return cachedGraphics; }
  virtual runtime::Ref<CachedGraphics> set_cachedGraphics(const runtime::Ref<CachedGraphics>& value);
  virtual void setScaleXYCallback(runtime::Ref<math::VxPoint> scale);
  virtual void setScaleXCallback(runtime::Ref<math::VxPoint> scale);
  virtual void setScaleYCallback(runtime::Ref<math::VxPoint> scale);

  static void staticInit();

 private:
  runtime::Ref<CachedGraphics> cachedGraphics;  // holds one use of the entry
  runtime::Callback<void(int32_t, int32_t)> _resizeListener;  // in the game-resized signal until destroy
};

}  // namespace vorn::tile
