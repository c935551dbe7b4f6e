#pragma once
// A grid of tile types over a tile graphic, and everything that depends only
// on the grid: loading from CSV text or an Int array, auto-tiling, remapping
// and randomising types, one tile object per type, reading and writing cells
// and the overlap tests. The steps that need the graphic (frames, sizes,
// coordinates, the tile-wise test) are left to VxTilemap; here they raise.
//
// A map collides cell by cell: one tile object per type is moved onto each
// cell under an object and tested like any other object.

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/Callback.h"
#include "runtime/Dynamic.h"
#include "vorn/VxObject.h"
#include "vorn/math/VxRect.h"

namespace runtime {
class ClassInfo;
}

namespace vorn::tile {

class VxTile;
class VxTilemapAutoTiling;

class VxBaseTilemap : public VxObject {
  VORN_CLASS()
 public:
  using Cells = std::vector<int32_t>;
  using PointList = std::vector<runtime::Ref<math::VxPoint>>;
  using RandomLambda = runtime::Callback<double()>;
  using TileCallback = runtime::Callback<void(runtime::Ref<VxObject>, runtime::Ref<VxObject>)>;

  runtime::Ref<VxTilemapAutoTiling> auto_;  // "auto" by name: the rule set of the last load
  int32_t widthInTiles = 0;
  int32_t heightInTiles = 0;
  int32_t totalTiles = 0;
  std::optional<Cells> customTileRemap;
  std::optional<Cells> _randomIndices;
  std::optional<std::vector<Cells>> _randomChoices;
  RandomLambda _randomLambda;
  // One tile object per tile type, indexed by type.
  std::vector<runtime::Ref<VxTile>> _tileObjects;
  int32_t _startingIndex = 0;
  // The type of each cell, row after row from the top left; null until a
  // load and after destroy.
  runtime::Ref<Cells> _data;

  void init();
  void destroy() override;

  // The steps only a map with a graphic can perform.
  virtual void updateTile(int32_t index);
  virtual void cacheGraphics(int32_t tileWidth, int32_t tileHeight, const runtime::Dynamic& tileGraphic);
  virtual void initTileObjects(int32_t drawIndex, int32_t collideIndex);
  virtual void updateMap();
  virtual void computeDimensions();
  // Row-major cell index under a world point, not bounded by the map.
  virtual int32_t getTileIndexByCoords(const runtime::Ref<math::VxPoint>& coord);
  virtual runtime::Ref<math::VxPoint> getTileCoordsByIndex(int32_t index, bool midpoint = true);
  // Tests the object against every colliding tile under it; a callback's
  // answer replaces the box test of each colliding tile (flip swaps its
  // arguments). The map stands at the position when one is given.
  virtual bool overlapsWithCallback(const runtime::Ref<VxObject>& object, const PairCallback& callback = nullptr,
                                    bool flip = false, const runtime::Ref<math::VxPoint>& position = nullptr);
  virtual void setDirty(bool dirty = true);

  // mapData: CSV text or an array of Int (whose width and height the caller
  // sets first); tileGraphic: anything the bitmap cache accepts, or a texture
  // region. A null autoTile is OFF. Returns the map.
  virtual runtime::Ref<VxBaseTilemap> loadMap(const runtime::Dynamic& mapData, const runtime::Dynamic& tileGraphic,
                                              int32_t tileWidth = 0, int32_t tileHeight = 0,
                                              runtime::Ref<VxTilemapAutoTiling> autoTile = nullptr,
                                              int32_t startingIndex = 0, int32_t drawIndex = 1,
                                              int32_t collideIndex = 1);
  virtual void loadMapData(const runtime::Dynamic& mapData);
  virtual void applyAutoTile();
  virtual void applyCustomRemap();
  virtual void randomizeIndices();
  virtual void autoTile(int32_t index);
  // The tables act on the next load.
  virtual void setCustomTileMappings(std::optional<Cells> mappings,
                                     std::optional<Cells> randomIndices = std::nullopt,
                                     std::optional<std::vector<Cells>> randomChoices = std::nullopt,
                                     RandomLambda randomLambda = nullptr);
  // Cell reads give 0 outside the data; getTile does not bound x by the width.
  virtual int32_t getTile(int32_t x, int32_t y);
  virtual int32_t getTileByIndex(int32_t index);
  virtual int32_t getTileCollisions(int32_t index);
  // Ascending indexes of the cells of that type; nullopt (not an empty
  // array) when there is none.
  virtual std::optional<Cells> getTileInstances(int32_t index);
  virtual bool setTile(int32_t x, int32_t y, int32_t tile, bool updateGraphics = true);
  virtual bool setTileByIndex(int32_t index, int32_t tile, bool updateGraphics = true);
  virtual void setTileProperties(int32_t tile, int32_t allowCollisions = ANY, TileCallback callback = nullptr,
                                 const runtime::ClassInfo* callbackFilter = nullptr, int32_t typeCount = 1);
  // The cell array itself, or with simple a new array of 1 (collides) and 0.
  virtual runtime::Ref<Cells> getData(bool simple = false);
  virtual bool tilemapOverlapsCallback(const runtime::Ref<VxBasic>& objectOrGroup, double x, double y,
                                       bool inScreenSpace = false, const runtime::Ref<VxCamera>& camera = nullptr);
  virtual bool tilemapOverlapsAtCallback(const runtime::Ref<VxBasic>& objectOrGroup, double x, double y,
                                         bool inScreenSpace = false, const runtime::Ref<VxCamera>& camera = nullptr);
  virtual runtime::Ref<math::VxRect> getBounds(runtime::Ref<math::VxRect> rect = nullptr);

  // Path finding over the colliding cells, as collision sees them.
  // The chain of free cells from start to end as pooled points the caller
  // owns (the first exactly at start, the last at end), or null when either
  // lies outside the map or in a colliding cell, or no route joins them.
  // simplify drops points on a straight run; raySimplify then drops every
  // point the line of sight can skip; wideDiagonal refuses diagonal steps
  // past a colliding corner.
  virtual runtime::Ref<PointList> findPath(const runtime::Ref<math::VxPoint>& start,
                                           const runtime::Ref<math::VxPoint>& end, bool simplify = true,
                                           bool raySimplify = false, bool wideDiagonal = true);
  // A breadth-first flood from the start cell: per cell -2 (collides), -1
  // (not reached) or its count of steps from the start. Null when the end
  // is not reached; stopOnEnd stops the flood as soon as it is.
  virtual runtime::Ref<Cells> computePathDistance(int32_t startIndex, int32_t endIndex, bool wideDiagonal,
                                                  bool stopOnEnd = true);
  // Appends the middle of every cell from `start` back down the distances
  // to the cell of distance 0.
  virtual void walkPath(const Cells& data, int32_t start, PointList& points);
  // Both replace the points they drop with null, in place.
  virtual void simplifyPath(PointList& points);
  virtual void raySimplifyPath(PointList& points);
  // True when no colliding tile lies on the line; otherwise false, with the
  // point where the line enters that tile, relative to the map's top left
  // corner, in result (when given). Samples `resolution` times per tile.
  virtual bool ray(const runtime::Ref<math::VxPoint>& start, const runtime::Ref<math::VxPoint>& end,
                   const runtime::Ref<math::VxPoint>& result = nullptr, double resolution = 1);

  bool overlaps(const runtime::Ref<VxBasic>& objectOrGroup, bool inScreenSpace = false,
                const runtime::Ref<VxCamera>& camera = nullptr) override;
  bool overlapsAt(double x, double y, const runtime::Ref<VxBasic>& objectOrGroup, bool inScreenSpace = false,
                  const runtime::Ref<VxCamera>& camera = nullptr) override;
  bool overlapsPoint(const runtime::Ref<math::VxPoint>& point, bool inScreenSpace = false,
                     const runtime::Ref<VxCamera>& camera = nullptr) override;

 protected:
  // The cell's type, 0 outside the data.
  int32_t cellAt(int64_t index) const;
  // The tile object of a type, or null for a type without one (negative, or
  // past the tile objects): such a cell is neither drawn nor collides.
  VxTile* tileObjectOf(int32_t type) const;
};

namespace detail {

// CSV text may not describe more cells than this (2048 by 2048): a few
// bytes of commas and newlines would otherwise ask for gigabytes.
inline constexpr int64_t MAX_CSV_CELLS = int64_t{1} << 22;

}  // namespace detail

}  // namespace vorn::tile
