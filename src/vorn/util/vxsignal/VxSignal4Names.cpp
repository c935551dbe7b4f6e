#include "vorn/util/vxsignal/VxSignal4.h"

namespace vorn::util::vxsignal {

const runtime::ClassInfo& vxSignal4Class() {
  static const runtime::ClassInfo info(
      "vorn.util._VxSignal.VxSignal4", &vxBaseSignalClass(), [](runtime::ClassInfo& c) {
        // The arguments go to the dispatch as they are, as many as given.
        runtime::ClassBuilder<VxBaseSignalValues>(c).method(
            "dispatch4", [](VxBaseSignalValues& s, const runtime::CallArgs& a) {
              s.dispatchValues(a);
              return runtime::Dynamic();
            });
      });
  return info;
}

}  // namespace vorn::util::vxsignal
