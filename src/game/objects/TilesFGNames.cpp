#include "game/objects/TilesFG.h"

#include "game/ByName.h"
#include "runtime/Reflect.h"

namespace objects {

const runtime::ClassInfo& TilesFG::staticClass() {
  // Not creatable by name: a map needs its cells.
  static const runtime::ClassInfo info("objects.TilesFG", &VxTilemap::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<TilesFG> builder(c);
    game::byname::constant(builder, "SIZE", SIZE);
  });
  return info;
}

}  // namespace objects
