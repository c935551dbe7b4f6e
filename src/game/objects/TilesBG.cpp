/*
 * Fills a tile block with one of two background tiles, cut as 8 by 8 cells, once its size is set.
 */
#include "game/objects/TilesBG.h"

#include "game/control/TmImage.h"
#include "platform/display/BitmapData.h"

namespace objects {

void TilesBG::init(int32_t x_, int32_t y_, int32_t width_, int32_t height_, bool useExTiles) {
  VxTileblock::init(x_, y_, width_, height_);
  set_pixelPerfectRender(false);
  auto tile = control::TmImage::image(useExTiles ? "tile_bg_ex" : "tile_bg");
  loadTiles(tile, SIZE, SIZE, 0);
}

}  // namespace objects
