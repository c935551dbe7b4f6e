#include "vorn/system/frontEnds/BitmapFrontEnd.h"

#include "runtime/Reflect.h"

namespace vorn::system::frontEnds {

const runtime::ClassInfo& BitmapFrontEnd::staticClass() {
  static const runtime::ClassInfo info("vorn.system.frontEnds.BitmapFrontEnd", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         runtime::ClassBuilder<BitmapFrontEnd>(c)
                                             .method("clearCache", &BitmapFrontEnd::clearCache)
                                             .method("onContext", &BitmapFrontEnd::onContext)
                                             .creatable();
                                       });
  return info;
}

}  // namespace vorn::system::frontEnds
