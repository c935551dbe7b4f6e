#include "vorn/system/frontEnds/DebuggerFrontEnd.h"

#include "runtime/Reflect.h"

namespace vorn::system::frontEnds {

const runtime::ClassInfo& DebuggerFrontEnd::staticClass() {
  static const runtime::ClassInfo info("vorn.system.frontEnds.DebuggerFrontEnd", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         runtime::ClassBuilder<DebuggerFrontEnd>(c)
                                             .var("precision", &DebuggerFrontEnd::precision)
                                             .creatable();
                                       });
  return info;
}

}  // namespace vorn::system::frontEnds
