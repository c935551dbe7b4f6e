#pragma once
// A grid of tile types that collides cell by cell: one tile object per type is
// moved onto each cell under an object and tested like any other object.
// Stand-in: only what objects and separation need. There is no loading, cell
// access, ray, path finding or drawing.

#include <cstdint>
#include <vector>

#include "vorn/VxObject.h"

namespace vorn::tile {

class VxTile;

class VxBaseTilemap : public VxObject {
  VORN_CLASS()
 public:
  int32_t widthInTiles = 0;
  int32_t heightInTiles = 0;
  int32_t totalTiles = 0;
  // One tile object per tile type, indexed by type.
  std::vector<runtime::Ref<VxTile>> _tileObjects;
  int32_t _startingIndex = 0;
  // The type of each cell, row after row from the top left.
  std::vector<int32_t> _data;
  // Tile size in world units.
  double _scaledTileWidth = 0;
  double _scaledTileHeight = 0;

  void init();
  void destroy() override;

  bool overlaps(const runtime::Ref<VxBasic>& objectOrGroup, bool inScreenSpace = false,
                const runtime::Ref<VxCamera>& camera = nullptr) override;
  bool overlapsAt(double x, double y, const runtime::Ref<VxBasic>& objectOrGroup, bool inScreenSpace = false,
                  const runtime::Ref<VxCamera>& camera = nullptr) override;
  bool overlapsPoint(const runtime::Ref<math::VxPoint>& point, bool inScreenSpace = false,
                     const runtime::Ref<VxCamera>& camera = nullptr) override;

  // Tests the object against every colliding tile under it; a callback's
  // answer replaces the box test of each colliding tile (flip swaps its
  // arguments). The map stands at the position when one is given.
  virtual bool overlapsWithCallback(const runtime::Ref<VxObject>& object, const PairCallback& callback = nullptr,
                                    bool flip = false, const runtime::Ref<math::VxPoint>& position = nullptr);
  virtual bool tilemapOverlapsCallback(const runtime::Ref<VxBasic>& objectOrGroup, double x, double y,
                                       bool inScreenSpace, const runtime::Ref<VxCamera>& camera);
  virtual bool tilemapOverlapsAtCallback(const runtime::Ref<VxBasic>& objectOrGroup, double x, double y,
                                         bool inScreenSpace, const runtime::Ref<VxCamera>& camera);
  // Row-major cell index under a world point, not bounded by the map.
  virtual int32_t getTileIndexByCoords(const runtime::Ref<math::VxPoint>& coord);
};

}  // namespace vorn::tile
