#include "vorn/system/debug/window/GraphicWindowHandle.h"

#include "runtime/Reflect.h"

namespace vorn::system::debug::window {

const runtime::ClassInfo& GraphicWindowHandle::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.system.debug._Window.GraphicWindowHandle", &Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<GraphicWindowHandle>(c)
            .staticProp("resourceName", [] { return runtime::Dynamic(std::string(resourceName)); })
            // The size only shapes the first bitmap: the image's own replaces it.
            .creatable(VORN_INIT(GraphicWindowHandle));
      });
  return info;
}

}  // namespace vorn::system::debug::window
