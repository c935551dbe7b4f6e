/*
 * Publishes the tile's fields by name and lets a tile be created by name through its init.
 */
#include "vorn/tile/VxTile.h"

#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"
#include "vorn/tile/VxBaseTilemap.h"

namespace vorn::tile {

const runtime::ClassInfo& VxTile::staticClass() {
  static const runtime::ClassInfo info("vorn.tile.VxTile", &VxObject::staticClass(), [](runtime::ClassInfo& c) {
    // Reading tilemap locks the weak pointer, so it gives null once the map is gone; writing it
    // does not keep the map alive.
    runtime::ClassBuilder<VxTile>(c)
        .var("filter", &VxTile::filter)
        .var("callbackFunction", &VxTile::callbackFunction)
        // Held weakly: the tilemap holds its tiles.
        .accessors(
            "tilemap", [](VxTile& t) { return t.tilemap.lock(); },
            [](VxTile& t, const runtime::Ref<VxBaseTilemap>& v) { t.tilemap = v; })
        .var("index", &VxTile::index)
        .var("mapIndex", &VxTile::mapIndex)
        .creatable(VORN_INIT(VxTile));
  });
  return info;
}

}  // namespace vorn::tile
