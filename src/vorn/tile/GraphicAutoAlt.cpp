/*
 * Initialises the base bitmap first, then replaces its content with the embedded image named by
 * resourceName.
 */
#include "vorn/tile/GraphicAutoAlt.h"

#include <string>

#include "runtime/Reflect.h"

namespace vorn::tile {

void GraphicAutoAlt::init(int32_t width, int32_t height, bool transparent, uint32_t fillRGBA) {
  BitmapData::init(width, height, transparent, fillRGBA);
  replaceWithResource(resourceName);
}

}  // namespace vorn::tile
