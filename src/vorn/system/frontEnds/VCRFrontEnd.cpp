#include "vorn/system/frontEnds/VCRFrontEnd.h"

#include "runtime/Reflect.h"

namespace vorn::system::frontEnds {

void VCRFrontEnd::init() { staticClass(); }  // registers the class for lookup by name

void VCRFrontEnd::pause() {
  if (!paused) paused = true;
}

void VCRFrontEnd::resume() {
  if (paused) paused = false;
}

const runtime::ClassInfo& VCRFrontEnd::staticClass() {
  static const runtime::ClassInfo info("vorn.system.frontEnds.VCRFrontEnd", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         runtime::ClassBuilder<VCRFrontEnd>(c)
                                             .var("paused", &VCRFrontEnd::paused)
                                             .var("stepRequested", &VCRFrontEnd::stepRequested)
                                             .method("pause", &VCRFrontEnd::pause)
                                             .method("resume", &VCRFrontEnd::resume)
                                             .creatable();
                                       });
  return info;
}

}  // namespace vorn::system::frontEnds
