#include "vorn/util/VxTimerManager.h"

#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/system/frontEnds/SignalFrontEnd.h"
#include "vorn/util/VxTimer.h"

namespace vorn::util {

using runtime::Ref;

const runtime::ClassInfo& VxTimerManager::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.util.VxTimerManager", &VxBasic::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<VxTimerManager>(c)
            .accessors("_timers",
                       [](VxTimerManager& m) {
                         return m._timers ? runtime::toDynamic(*m._timers) : runtime::Dynamic();
                       })
            .method("destroy", &VxTimerManager::destroy)
            .method("update", &VxTimerManager::update)
            .method("add",
                    [](VxTimerManager& m, const runtime::CallArgs& a) {
                      m.add(a.require<VxTimer>(0));
                      return runtime::Dynamic();
                    })
            .method("remove",
                    [](VxTimerManager& m, const runtime::CallArgs& a) {
                      m.remove(a.obj<VxTimer>(0));
                      return runtime::Dynamic();
                    })
            .method("clear", &VxTimerManager::clear)
            .creatable();
      });
  return info;
}

}  // namespace vorn::util
