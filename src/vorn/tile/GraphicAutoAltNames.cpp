#include "vorn/tile/GraphicAutoAlt.h"

#include "runtime/Reflect.h"

namespace vorn::tile {

const runtime::ClassInfo& GraphicAutoAlt::staticClass() {
  static const runtime::ClassInfo info("vorn.tile.GraphicAutoAlt", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<GraphicAutoAlt>(c)
        .staticProp("resourceName", [] { return runtime::Dynamic(std::string(resourceName)); })
        // Made by name as an image class is: without a size, the size comes from the image.
        .creatable(VORN_INIT(GraphicAutoAlt));
  });
  return info;
}

}  // namespace vorn::tile
