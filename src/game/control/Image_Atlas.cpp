/*
 * Makes a bitmap of the asked size first, then replaces it with the embedded resource.
 */
#include "game/control/Image_Atlas.h"

namespace control {

void Image_Atlas::init(int32_t width, int32_t height, bool transparent, uint32_t fillColor) {
  BitmapData::init(width, height, transparent, fillColor);
  replaceWithResource(resourceName);
}

}  // namespace control
