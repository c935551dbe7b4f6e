#include "game/objects/TilesFG.h"

#include "game/control/TmImage.h"
#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"
#include "vorn/tile/VxTilemapAutoTiling.h"

namespace objects {

using vorn::tile::VxTilemapAutoTiling;

void TilesFG::init(int32_t widthInTiles_, int32_t heightInTiles_, bool useExTiles, const std::vector<int32_t>& mapData,
                   bool altAutoTile) {
  VxTilemap::init();
  set_pixelPerfectRender(false);
  // Before loading, so that the array is read as rows of this width.
  widthInTiles = widthInTiles_;
  heightInTiles = heightInTiles_;
  auto graphic = control::TmImage::image(useExTiles ? "tile_fg_ex" : "tile_fg");
  loadMap(runtime::toDynamic(mapData), graphic, SIZE, SIZE,
          altAutoTile ? VxTilemapAutoTiling::ALT : VxTilemapAutoTiling::OFF);
}

}  // namespace objects
