/*
 * Calls the class getters one after another for their side effect alone; the returned records are
 * dropped.
 */
#include "vorn/util/vxsignal/VxTypedSignal.h"

namespace vorn::util::vxsignal {

void VxTypedSignal::staticInit() {
  ivxSignalClass();
  vxSignalHandlerClass();
  vxBaseSignalClass();
  VxSignal0::staticClass();
  vxSignal1Class();
  vxSignal2Class();
  vxSignal3Class();
  vxSignal4Class();
  staticClass();
}

}  // namespace vorn::util::vxsignal
