/*
 * Describes the replay control to the reflection system: its two flags and its pause and resume
 * calls become reachable by name, and the class is marked as creatable. The class's init calls
 * staticClass, so creating an instance also makes sure that the description exists.
 */
#include "vorn/system/frontEnds/VCRFrontEnd.h"

#include "runtime/Reflect.h"

namespace vorn::system::frontEnds {

const runtime::ClassInfo& VCRFrontEnd::staticClass() {
  // A function-local static is built once, on the first call, even when several threads arrive
  // together.
  static const runtime::ClassInfo info("vorn.system.frontEnds.VCRFrontEnd", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         runtime::ClassBuilder<VCRFrontEnd>(c)
                                             .var("paused", &VCRFrontEnd::paused)
                                             .var("stepRequested", &VCRFrontEnd::stepRequested)
                                             .method(VORN_METHOD(VCRFrontEnd, pause))
                                             .method(VORN_METHOD(VCRFrontEnd, resume))
                                             .creatable();
                                       });
  return info;
}

}  // namespace vorn::system::frontEnds
