#include "vorn/system/debug/window/GraphicCloseButton.h"

#include "platform/utils/ByteArray.h"
#include "runtime/Reflect.h"

namespace vorn::system::debug::window {

void GraphicCloseButton::init(int32_t width, int32_t height, bool transparent, uint32_t fillRGBA) {
  BitmapData::init(width, height, transparent, fillRGBA);
  replaceWithEncoded(platform::utils::ByteArray::fromResource(resourceName));
}

const runtime::ClassInfo& GraphicCloseButton::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.system.debug._Window.GraphicCloseButton", &Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<GraphicCloseButton>(c).staticProp("resourceName",
                                                  [] { return runtime::Dynamic(std::string(resourceName)); });
        c.setFactory([] { return std::static_pointer_cast<runtime::Object>(runtime::make<GraphicCloseButton>(0, 0)); });
      });
  return info;
}

}  // namespace vorn::system::debug::window
