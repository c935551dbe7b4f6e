/*
 * Builds the default sprite image in two steps, a plain bitmap first and the embedded picture over
 * it, and registers the class by name with a factory that needs no arguments.
 */
#include "vorn/vxsprite/GraphicDefault.h"

#include <string>

#include "runtime/Reflect.h"

namespace vorn::vxsprite {

void GraphicDefault::init(int32_t width, int32_t height, bool transparent, uint32_t fill) {
  BitmapData::init(width, height, transparent, fill);
  // Has to come after the base init, whose fill would otherwise be what remains.
  replaceWithResource(resourceName);
}

const runtime::ClassInfo& GraphicDefault::staticClass() {
  static const runtime::ClassInfo info("vorn._VxSprite.GraphicDefault", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         runtime::ClassBuilder<GraphicDefault>(c).staticProp(
                                             "resourceName", [] { return runtime::Dynamic(std::string(resourceName)); });
                                         // Made by name as an image class is: the size comes from the image.
                                         c.setFactory([] {
                                           // Only the size is passed, so transparent and fill take
                                           // the defaults declared by init.
                                           return std::static_pointer_cast<runtime::Object>(
                                               runtime::make<GraphicDefault>(0, 0));
                                         });
                                       });
  return info;
}

}  // namespace vorn::vxsprite
