#include "vorn/system/frontEnds/LogFrontEnd.h"

#include "runtime/Reflect.h"

namespace vorn::system::frontEnds {

const runtime::ClassInfo& LogFrontEnd::staticClass() {
  static const runtime::ClassInfo info("vorn.system.frontEnds.LogFrontEnd", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<LogFrontEnd>(c).creatable(); });
  return info;
}

}  // namespace vorn::system::frontEnds
