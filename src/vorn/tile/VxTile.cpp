/*
 * Sets up a tile object for its type and, on destroy, lets go of its callback and map before the
 * base teardown.
 */
#include "vorn/tile/VxTile.h"

#include "vorn/tile/VxBaseTilemap.h"

namespace vorn::tile {

void VxTile::init(const runtime::Ref<VxBaseTilemap>& map, int32_t typeIndex, double w, double h, bool isVisible,
                  int32_t collisions) {
  // The base goes first, so the settings below have the last word.
  VxObject::init(0, 0, w, h);
  immovable = true;
  moves = false;
  callbackFunction = nullptr;
  filter = nullptr;
  mapIndex = 0;
  tilemap = map;
  index = typeIndex;
  set_visible(isVisible);
  allowCollisions = collisions;
}

void VxTile::destroy() {
  callbackFunction = nullptr;
  tilemap.reset();
  VxObject::destroy();
}

}  // namespace vorn::tile
