/*
 * Describes the no-argument signal for by-name use. It adds dispatch0 and creation to what the
 * shared base class description offers.
 */
#include "vorn/util/vxsignal/VxSignal0.h"

namespace vorn::util::vxsignal {

const runtime::ClassInfo& VxSignal0::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.util._VxSignal.VxSignal0", &vxBaseSignalClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<VxSignal0>(c).method(VORN_METHOD(VxSignal0, dispatch0)).creatable(VORN_INIT(VxSignal0));
      });
  return info;
}

}  // namespace vorn::util::vxsignal
