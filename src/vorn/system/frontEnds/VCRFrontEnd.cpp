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

}  // namespace vorn::system::frontEnds
