#include "vorn/system/GraphicLogo.h"

#include "platform/utils/ByteArray.h"
#include "runtime/Reflect.h"

namespace vorn::system {

void GraphicLogo::init(int32_t width, int32_t height, bool transparent, uint32_t fillRGBA) {
  BitmapData::init(width, height, transparent, fillRGBA);
  replaceWithEncoded(platform::utils::ByteArray::fromResource(resourceName));
}

const runtime::ClassInfo& GraphicLogo::staticClass() {
  static const runtime::ClassInfo info("vorn.system.GraphicLogo", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<GraphicLogo>(c).staticProp("resourceName",
                                                     [] { return runtime::Dynamic(std::string(resourceName)); });
    // Made by name as an image class is: the size comes from the image.
    c.setFactory([] { return std::static_pointer_cast<runtime::Object>(runtime::make<GraphicLogo>(0, 0)); });
  });
  return info;
}

}  // namespace vorn::system
