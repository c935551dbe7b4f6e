#include "game/control/Image_Atlas.h"

#include "platform/utils/ByteArray.h"
#include "runtime/Reflect.h"

namespace control {

void Image_Atlas::init(int32_t width, int32_t height, bool transparent, uint32_t fillColor) {
  BitmapData::init(width, height, transparent, fillColor);
  replaceWithEncoded(platform::utils::ByteArray::fromResource(resourceName));
}

const runtime::ClassInfo& Image_Atlas::staticClass() {
  static const runtime::ClassInfo info("control.Image_Atlas", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<Image_Atlas>(c).staticProp("resourceName", [] { return runtime::Dynamic(resourceName); });
  });
  return info;
}

}  // namespace control
