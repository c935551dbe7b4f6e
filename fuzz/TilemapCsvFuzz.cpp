// Tile-map CSV text from outside: the input is the whole text, loaded once
// plain and once auto-tiled. A load gives a map whose width and height hold
// its cells, within the cap, every cell 0 or more (1 to 16 or 0 auto-tiled),
// with a frame id per cell; or it is refused with the engine's error and the
// map keeps no data.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/display/BitmapData.h"
#include "runtime/Dynamic.h"
#include "runtime/Error.h"
#include "support/FuzzInput.h"
#include "vorn/Statics.h"
#include "vorn/tile/VxTilemap.h"
#include "vorn/tile/VxTilemapAutoTiling.h"

using vorn::tile::VxTilemap;
using vorn::tile::VxTilemapAutoTiling;

namespace {

void load(const std::string& text, const runtime::Ref<VxTilemapAutoTiling>& rules) {
  static const auto sheet = runtime::make<platform::display::BitmapData>(128, 8, true, 0xFFFFFFFFu);
  auto map = runtime::make<VxTilemap>();
  try {
    map->loadMap(runtime::Dynamic(text), sheet, 8, 8, rules);
  } catch (const runtime::Error&) {
    fuzz::check(map->getData() == nullptr, "a refused text stores no cells");
    map->destroy();
    return;
  }
  const auto& cells = *map->getData();
  fuzz::check(map->widthInTiles >= 1 && map->heightInTiles >= 1, "a loaded map has a row and a column");
  fuzz::check(static_cast<int64_t>(map->widthInTiles) * map->heightInTiles == static_cast<int64_t>(cells.size()),
              "the width and height hold the cells");
  fuzz::check(static_cast<int64_t>(cells.size()) <= vorn::tile::detail::MAX_CSV_CELLS,
              "the cells stay within the cap");
  fuzz::check(map->_rectIDs.size() == cells.size(), "every cell has a frame id");
  const bool tiled = rules != VxTilemapAutoTiling::OFF;
  for (int32_t v : cells) fuzz::check(v >= 0 && (!tiled || v <= 16), "cells are 0 or more, auto-tiled 16 at most");
  map->destroy();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::quietTraces();
    vorn::initStatics();
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  load(text, VxTilemapAutoTiling::OFF);
  load(text, VxTilemapAutoTiling::ALT);
  return 0;
}
