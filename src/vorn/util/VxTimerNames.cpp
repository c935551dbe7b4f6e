#include "vorn/util/VxTimer.h"

#include <cmath>
#include <cstdlib>

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/util/VxTimerManager.h"

namespace vorn::util {

using runtime::Dynamic;
using runtime::Ref;

const runtime::ClassInfo& VxTimer::staticClass() {
  using runtime::CallArgs;
  // A function value by name becomes the completion callback.
  static auto completeOf = [](const Dynamic& value) -> Complete {
    Ref<runtime::Function> fn = runtime::castDynamic<Ref<runtime::Function>>(value);
    if (!fn) return nullptr;
    return [fn](const Ref<VxTimer>& timer) { fn->call({Dynamic(timer)}); };
  };
  static const runtime::ClassInfo info("vorn.util.VxTimer", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxTimer>(c)
        .var("time", &VxTimer::time)
        .var("loops", &VxTimer::loops)
        .var("active", &VxTimer::active)
        .var("finished", &VxTimer::finished)
        .accessors(
            "complete",
            [](VxTimer& t) {
              if (!t.complete) return Dynamic();
              Complete cb = t.complete;
              return Dynamic(runtime::make<runtime::Function>([cb](const runtime::DynArray& a) {
                cb(a.empty() ? nullptr : a[0].as<VxTimer>());
                return Dynamic();
              }));
            },
            [](VxTimer& t, const Dynamic& v) { t.complete = completeOf(v); })
        .var("_timeCounter", &VxTimer::_timeCounter)
        .var("_loopsCounter", &VxTimer::_loopsCounter)
        .var("_inManager", &VxTimer::_inManager)
        .accessors("timeLeft", &VxTimer::get_timeLeft)
        .accessors("elapsedTime", &VxTimer::get_elapsedTime)
        .accessors("loopsLeft", &VxTimer::get_loopsLeft)
        .accessors("elapsedLoops", &VxTimer::get_elapsedLoops)
        .accessors("progress", &VxTimer::get_progress)
        .staticVar("manager", &VxTimer::manager)
        .method("destroy", &VxTimer::destroy)
        .method("start",
                [](VxTimer& t, const CallArgs& a) {
                  return Dynamic(t.start(a.num(0, 1), completeOf(a[1]), a.integer(2, 1)));
                })
        .method("reset", [](VxTimer& t, const CallArgs& a) { return Dynamic(t.reset(a.num(0, -1))); })
        .method("cancel", &VxTimer::cancel)
        .method("update", &VxTimer::update)
        .method("get_timeLeft", &VxTimer::get_timeLeft)
        .method("get_elapsedTime", &VxTimer::get_elapsedTime)
        .method("get_loopsLeft", &VxTimer::get_loopsLeft)
        .method("get_elapsedLoops", &VxTimer::get_elapsedLoops)
        .method("get_progress", &VxTimer::get_progress)
        .creatable();
  });
  return info;
}

}  // namespace vorn::util
