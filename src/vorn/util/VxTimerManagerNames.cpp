/*
 * Describes VxTimerManager for use by name, with VxBasic as its base class, and makes it creatable
 * through init.
 */
#include "vorn/util/VxTimerManager.h"

#include "runtime/Reflect.h"
#include "vorn/util/VxTimer.h"

namespace vorn::util {

const runtime::ClassInfo& VxTimerManager::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.util.VxTimerManager", &VxBasic::staticClass(), [](runtime::ClassInfo& c) {
        // _timers gets a getter only, so the list can be read by name while replacing it stays
        // with init and destroy.
        runtime::ClassBuilder<VxTimerManager>(c)
            .accessors("_timers", [](VxTimerManager& m) { return m._timers; })
            .method(VORN_METHOD(VxTimerManager, destroy))
            .method(VORN_METHOD(VxTimerManager, update))
            .method(VORN_METHOD(VxTimerManager, add), runtime::required(0))
            .method(VORN_METHOD(VxTimerManager, remove))
            .method(VORN_METHOD(VxTimerManager, clear))
            .creatable(VORN_INIT(VxTimerManager));
      });
  return info;
}

}  // namespace vorn::util
