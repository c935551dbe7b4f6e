/*
 * Creates the bitmap as BitmapData does, then replaces its content with the image resource named
 * by resourceName.
 */
#include "vorn/system/debug/window/GraphicCloseButton.h"

#include "runtime/Reflect.h"

namespace vorn::system::debug::window {

void GraphicCloseButton::init(int32_t width, int32_t height, bool transparent, uint32_t fillRGBA) {
  BitmapData::init(width, height, transparent, fillRGBA);
  replaceWithResource(resourceName);
}

}  // namespace vorn::system::debug::window
