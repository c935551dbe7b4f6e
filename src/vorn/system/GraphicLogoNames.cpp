#include "vorn/system/GraphicLogo.h"

#include "runtime/Reflect.h"

namespace vorn::system {

const runtime::ClassInfo& GraphicLogo::staticClass() {
  static const runtime::ClassInfo info("vorn.system.GraphicLogo", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<GraphicLogo>(c)
        .staticProp("resourceName", [] { return runtime::Dynamic(std::string(resourceName)); })
        // The size only shapes the first bitmap: the image's own replaces it.
        .creatable(VORN_INIT(GraphicLogo));
  });
  return info;
}

}  // namespace vorn::system
