#include "vorn/system/frontEnds/BitmapLogFrontEnd.h"

#include "runtime/Reflect.h"

namespace vorn::system::frontEnds {

const runtime::ClassInfo& BitmapLogFrontEnd::staticClass() {
  static const runtime::ClassInfo info("vorn.system.frontEnds.BitmapLogFrontEnd", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<BitmapLogFrontEnd>(c).creatable(); });
  return info;
}

}  // namespace vorn::system::frontEnds
