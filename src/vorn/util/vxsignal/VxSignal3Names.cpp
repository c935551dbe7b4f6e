#include "vorn/util/vxsignal/VxSignal3.h"

namespace vorn::util::vxsignal {

const runtime::ClassInfo& vxSignal3Class() {
  static const runtime::ClassInfo info(
      "vorn.util._VxSignal.VxSignal3", &vxBaseSignalClass(), [](runtime::ClassInfo& c) {
        // The arguments go to the dispatch as they are, as many as given.
        runtime::ClassBuilder<VxBaseSignalValues>(c).method(
            "dispatch3", [](VxBaseSignalValues& s, const runtime::CallArgs& a) {
              s.dispatchValues(a);
              return runtime::Dynamic();
            });
      });
  return info;
}

}  // namespace vorn::util::vxsignal
