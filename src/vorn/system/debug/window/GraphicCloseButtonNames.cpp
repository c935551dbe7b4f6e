#include "vorn/system/debug/window/GraphicCloseButton.h"

#include "runtime/Reflect.h"

namespace vorn::system::debug::window {

const runtime::ClassInfo& GraphicCloseButton::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.system.debug._Window.GraphicCloseButton", &Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<GraphicCloseButton>(c)
            .staticProp("resourceName", [] { return runtime::Dynamic(std::string(resourceName)); })
            // The size only shapes the first bitmap: the image's own replaces it.
            .creatable(VORN_INIT(GraphicCloseButton));
      });
  return info;
}

}  // namespace vorn::system::debug::window
