#include "vorn/tile/GraphicAuto.h"

#include "runtime/Reflect.h"

namespace vorn::tile {

const runtime::ClassInfo& GraphicAuto::staticClass() {
  static const runtime::ClassInfo info("vorn.tile.GraphicAuto", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<GraphicAuto>(c)
        .staticProp("resourceName", [] { return runtime::Dynamic(std::string(resourceName)); })
        // Made by name as an image class is: without a size, the size comes from the image.
        .creatable(VORN_INIT(GraphicAuto));
  });
  return info;
}

}  // namespace vorn::tile
