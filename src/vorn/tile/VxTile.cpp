#include "vorn/tile/VxTile.h"

#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"
#include "vorn/tile/VxBaseTilemap.h"

namespace vorn::tile {

void VxTile::init(const runtime::Ref<VxBaseTilemap>& map, int32_t typeIndex, double w, double h, bool isVisible,
                  int32_t collisions) {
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

const runtime::ClassInfo& VxTile::staticClass() {
  using runtime::Dynamic;
  static const runtime::ClassInfo info("vorn.tile.VxTile", &VxObject::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxTile>(c)
        .accessors(
            "filter", [](VxTile& t) { return Dynamic(t.filter); },
            [](VxTile& t, Dynamic v) { t.filter = v.asClass(); })
        .accessors("tilemap", [](VxTile& t) { return Dynamic(t.tilemap.lock()); })
        .var("index", &VxTile::index)
        .var("mapIndex", &VxTile::mapIndex)
        .creatable();
  });
  return info;
}

}  // namespace vorn::tile
