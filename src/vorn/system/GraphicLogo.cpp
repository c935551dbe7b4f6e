#include "vorn/system/GraphicLogo.h"

#include "platform/utils/ByteArray.h"
#include "runtime/Reflect.h"

namespace vorn::system {

void GraphicLogo::init(int32_t width, int32_t height, bool transparent, uint32_t fillRGBA) {
  BitmapData::init(width, height, transparent, fillRGBA);
  replaceWithEncoded(platform::utils::ByteArray::fromResource(resourceName));
}

}  // namespace vorn::system
