/*
 * Describes the auto-tiling class to the runtime, with its parent and its three values as static
 * variables.
 */
#include "vorn/tile/VxTilemapAutoTiling.h"

#include "runtime/Reflect.h"

namespace vorn::tile {

const runtime::ClassInfo& VxTilemapAutoTiling::staticClass() {
  static const runtime::ClassInfo info("vorn.tile.VxTilemapAutoTiling", &util::VxEnumValue::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         // Takes the variables' addresses, not their contents, so
                                         // staticInit can register the class before it makes the
                                         // values.
                                         runtime::ClassBuilder<VxTilemapAutoTiling>(c)
                                             .staticVar("OFF", &VxTilemapAutoTiling::OFF)
                                             .staticVar("AUTO", &VxTilemapAutoTiling::AUTO)
                                             .staticVar("ALT", &VxTilemapAutoTiling::ALT);
                                       });
  return info;
}

}  // namespace vorn::tile
