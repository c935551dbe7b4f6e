/*
 * Registers the background block for reflection under the tile block class, creatable by name and
 * with its cell size as a constant.
 */
#include "game/objects/TilesBG.h"

#include "game/ByName.h"
#include "runtime/Reflect.h"

namespace objects {

const runtime::ClassInfo& TilesBG::staticClass() {
  static const runtime::ClassInfo info("objects.TilesBG", &VxTileblock::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<TilesBG> builder(c);
    builder.creatable(VORN_INIT(TilesBG));
    game::byname::constant(builder, "SIZE", SIZE);
  });
  return info;
}

}  // namespace objects
