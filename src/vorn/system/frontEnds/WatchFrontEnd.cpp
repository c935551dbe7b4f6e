#include "vorn/system/frontEnds/WatchFrontEnd.h"

#include "runtime/Reflect.h"

namespace vorn::system::frontEnds {

const runtime::ClassInfo& WatchFrontEnd::staticClass() {
  static const runtime::ClassInfo info("vorn.system.frontEnds.WatchFrontEnd", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<WatchFrontEnd>(c).creatable(); });
  return info;
}

}  // namespace vorn::system::frontEnds
