/*
 * Initialises the bitmap base with the caller's arguments before loading the embedded logo over
 * it.
 */
#include "vorn/system/GraphicLogo.h"

#include "runtime/Reflect.h"

namespace vorn::system {

void GraphicLogo::init(int32_t width, int32_t height, bool transparent, uint32_t fillRGBA) {
  BitmapData::init(width, height, transparent, fillRGBA);
  replaceWithResource(resourceName);
}

}  // namespace vorn::system
