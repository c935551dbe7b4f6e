#pragma once
// Tile maps over a small sheet of 8 by 8 tiles, shared by the tile tests.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"
#include "vorn/tile/VxTilemap.h"
#include "vorn/tile/VxTilemapAutoTiling.h"

namespace tilefix {

using runtime::make;
using runtime::Ref;
using vorn::tile::VxTilemap;
using vorn::tile::VxTilemapAutoTiling;

inline constexpr uint32_t kTileColors[8] = {0xFFD03030u, 0xFF30B040u, 0xFF3050D0u, 0xFFE0C020u,
                                            0xFF9040C0u, 0xFF20B0B0u, 0xFFF08020u, 0xFFE0E0E0u};

// `tiles` tiles side by side, tile k filled with kTileColors[k % 8] and
// marked by a black top-left pixel.
inline Ref<platform::display::BitmapData> makeSheet(int32_t tiles = 16) {
  auto sheet = make<platform::display::BitmapData>(8 * tiles, 8, true, 0u);
  for (int32_t k = 0; k < tiles; ++k)
    for (int32_t y = 0; y < 8; ++y)
      for (int32_t x = 0; x < 8; ++x) sheet->setPixel32(8 * k + x, y, x + y == 0 ? 0xFF000000u : kTileColors[k % 8]);
  return sheet;
}

inline Ref<VxTilemap> csvMap(const std::string& csv, Ref<VxTilemapAutoTiling> rules = nullptr,
                             int32_t startingIndex = 0, int32_t drawIndex = 1, int32_t collideIndex = 1) {
  auto map = make<VxTilemap>();
  map->loadMap(runtime::Dynamic(csv), makeSheet(), 8, 8, rules, startingIndex, drawIndex, collideIndex);
  return map;
}

// A map of the given width loaded from an Int array.
inline Ref<VxTilemap> arrayMap(int32_t columns, const std::vector<int32_t>& cells,
                               Ref<VxTilemapAutoTiling> rules = nullptr) {
  auto map = make<VxTilemap>();
  map->widthInTiles = columns;
  map->heightInTiles = static_cast<int32_t>(cells.size()) / columns;
  map->loadMap(runtime::toDynamic(cells), makeSheet(), 8, 8, rules);
  return map;
}

}  // namespace tilefix
