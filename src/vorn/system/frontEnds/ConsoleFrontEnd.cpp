#include "vorn/system/frontEnds/ConsoleFrontEnd.h"

#include "runtime/Reflect.h"

namespace vorn::system::frontEnds {

const runtime::ClassInfo& ConsoleFrontEnd::staticClass() {
  static const runtime::ClassInfo info("vorn.system.frontEnds.ConsoleFrontEnd", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<ConsoleFrontEnd>(c).creatable(); });
  return info;
}

}  // namespace vorn::system::frontEnds
