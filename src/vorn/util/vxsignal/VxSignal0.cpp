/*
 * Routes both the dispatch field and by-name dispatch through dispatch0, which calls the
 * listeners.
 */
#include "vorn/util/vxsignal/VxSignal0.h"

namespace vorn::util::vxsignal {

void VxSignal0::init() {
  VxBaseSignal::init();
  // boundTo holds this signal weakly.
  dispatch = boundTo(&VxSignal0::dispatch0);
}

void VxSignal0::dispatch0() { dispatchToAll(); }

void VxSignal0::dispatchValues(const runtime::CallArgs&) { dispatch0(); }

}  // namespace vorn::util::vxsignal
