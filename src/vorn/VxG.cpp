#include "vorn/VxG.h"

#include "runtime/Reflect.h"
#include "vorn/system/frontEnds/DebuggerFrontEnd.h"

namespace vorn {

void VxG::staticInit() {
  staticClass();
  debugger = runtime::make<system::frontEnds::DebuggerFrontEnd>();
}

const runtime::ClassInfo& VxG::staticClass() {
  static const runtime::ClassInfo info("vorn.VxG", nullptr, [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<runtime::Object>(c).staticVar("debugger", &VxG::debugger);
  });
  return info;
}

}  // namespace vorn
