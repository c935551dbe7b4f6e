/*
 * Describes the tile block class to the runtime: its name, its parent class, the method callable
 * by name and its initialiser.
 */
#include "vorn/tile/VxTileblock.h"

#include "runtime/Reflect.h"

namespace vorn::tile {

const runtime::ClassInfo& VxTileblock::staticClass() {
  static const runtime::ClassInfo info("vorn.tile.VxTileblock", &VxSprite::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxTileblock>(c)
        .method(VORN_METHOD(VxTileblock, loadTiles))
        .creatable(VORN_INIT(VxTileblock));
  });
  return info;
}

}  // namespace vorn::tile
