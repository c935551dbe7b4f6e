/*
 * Describes VxTimer for use by name: its fields, its progress values, its methods and the shared
 * manager. Access by name reaches the same fields that start and update work on, so a period or
 * flag set this way counts from the next check in update.
 */
#include "vorn/util/VxTimer.h"

#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"
#include "vorn/util/VxTimerManager.h"

namespace vorn::util {

// By name the completion callback is a function value called with the timer.
const runtime::ClassInfo& VxTimer::staticClass() {
  static const runtime::ClassInfo info("vorn.util.VxTimer", &Object::staticClass(), [](runtime::ClassInfo& c) {
    // The progress values are listed twice, as properties with a getter alone and as get_ methods.
    // init has two overloads, so creatable has to spell out the signature of the one with period,
    // callback and loops.
    runtime::ClassBuilder<VxTimer>(c)
        .var("time", &VxTimer::time)
        .var("loops", &VxTimer::loops)
        .var("active", &VxTimer::active)
        .var("finished", &VxTimer::finished)
        .var("complete", &VxTimer::complete)
        .var("_timeCounter", &VxTimer::_timeCounter)
        .var("_loopsCounter", &VxTimer::_loopsCounter)
        .var("_inManager", &VxTimer::_inManager)
        .accessors("timeLeft", &VxTimer::get_timeLeft)
        .accessors("elapsedTime", &VxTimer::get_elapsedTime)
        .accessors("loopsLeft", &VxTimer::get_loopsLeft)
        .accessors("elapsedLoops", &VxTimer::get_elapsedLoops)
        .accessors("progress", &VxTimer::get_progress)
        .staticVar("manager", &VxTimer::manager)
        .method(VORN_METHOD(VxTimer, destroy))
        .method(VORN_METHOD(VxTimer, start))
        .method(VORN_METHOD(VxTimer, reset))
        .method(VORN_METHOD(VxTimer, cancel))
        .method(VORN_METHOD(VxTimer, update))
        .method(VORN_METHOD(VxTimer, get_timeLeft))
        .method(VORN_METHOD(VxTimer, get_elapsedTime))
        .method(VORN_METHOD(VxTimer, get_loopsLeft))
        .method(VORN_METHOD(VxTimer, get_elapsedLoops))
        .method(VORN_METHOD(VxTimer, get_progress))
        .creatable(VORN_INIT_OVERLOAD(VxTimer, void(double, Complete, int32_t)));
  });
  return info;
}

}  // namespace vorn::util
