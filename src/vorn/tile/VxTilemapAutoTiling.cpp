/*
 * Registers the class, then creates its three shared values, each with an index and a name.
 */
#include "vorn/tile/VxTilemapAutoTiling.h"

#include "runtime/Reflect.h"

namespace vorn::tile {

void VxTilemapAutoTiling::staticInit() {
  staticClass();
  OFF = runtime::make<VxTilemapAutoTiling>(0, "OFF");
  AUTO = runtime::make<VxTilemapAutoTiling>(1, "AUTO");
  ALT = runtime::make<VxTilemapAutoTiling>(2, "ALT");
}

}  // namespace vorn::tile
