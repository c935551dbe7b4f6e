/*
 * Builds the resize grip's bitmap from an encoded image resource and describes the class for
 * lookup by name.
 */
#include "vorn/system/debug/window/GraphicWindowHandle.h"

#include "platform/utils/ByteArray.h"
#include "runtime/Reflect.h"

namespace vorn::system::debug::window {

void GraphicWindowHandle::init(int32_t width, int32_t height, bool transparent, uint32_t fillRGBA) {
  // The base must be set up first, as the decoded image replaces what it made.
  BitmapData::init(width, height, transparent, fillRGBA);
  replaceWithEncoded(platform::utils::ByteArray::fromResource(resourceName));
}

const runtime::ClassInfo& GraphicWindowHandle::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.system.debug._Window.GraphicWindowHandle", &Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<GraphicWindowHandle>(c).staticProp("resourceName",
                                                  [] { return runtime::Dynamic(std::string(resourceName)); });
        // Objects made by name start at 0 by 0, as Window's own grip does; the image then sets the
        // size.
        c.setFactory([] { return std::static_pointer_cast<runtime::Object>(runtime::make<GraphicWindowHandle>(0, 0)); });
      });
  return info;
}

}  // namespace vorn::system::debug::window
