/*
 * Adds up elapsed time and fires the callback for each full period. start resets the counters and
 * registers with the shared manager, whose ticks arrive in update; cancel, called from outside or
 * after the last loop, ends the run and unregisters.
 */
#include "vorn/util/VxTimer.h"

#include <cmath>
#include <cstdlib>

#include "runtime/Number.h"
#include "vorn/VxG.h"
#include "vorn/util/VxTimerManager.h"

namespace vorn::util {

using runtime::Ref;

void VxTimer::init() {}

void VxTimer::init(double period, Complete callback, int32_t loopCount) { start(period, std::move(callback), loopCount); }

void VxTimer::destroy() { complete = nullptr; }

Ref<VxTimer> VxTimer::start(double period, Complete callback, int32_t loopCount) {
  // The flag keeps a restart from registering the timer twice, which would tick it twice per step.
  if (manager && !_inManager) {
    manager->add(self<VxTimer>());
    _inManager = true;
  }
  active = true;
  finished = false;
  time = std::fabs(period);
  // A negative count is used as its positive counterpart.
  loops = loopCount < 0 ? runtime::wrapNeg(loopCount) : loopCount;
  complete = std::move(callback);
  _timeCounter = 0;
  _loopsCounter = 0;
  return self<VxTimer>();
}

Ref<VxTimer> VxTimer::reset(double newTime) {
  if (newTime < 0) newTime = time;
  return start(newTime, complete, loops);
}

void VxTimer::cancel() {
  finished = true;
  active = false;
  if (manager && _inManager) {
    manager->remove(self<VxTimer>());
    _inManager = false;
  }
}

void VxTimer::update() {
  _timeCounter += VxG::elapsed;
  // Flags, period and counter are read again each pass: the callback may
  // cancel, restart or change the period.
  while (_timeCounter >= time && active && !finished) {
    const bool zeroPeriod = time <= 0;
    // The rest carries over: a period of 0.5 and a tick of 1.2 fire twice and leave 0.2.
    _timeCounter -= time;
    ++_loopsCounter;
    if (complete) {
      Complete callback = complete;  // the callback may replace or clear it
      callback(self<VxTimer>());
    }
    // Tested after the callback: if that restarted the timer, the counter is 0 again and the new
    // run goes on.
    if (loops > 0 && _loopsCounter >= loops) cancel();
    // A period of 0 never drains the counter: one firing per call.
    if (zeroPeriod || time <= 0) break;
  }
}

double VxTimer::get_timeLeft() { return time - _timeCounter; }
double VxTimer::get_elapsedTime() { return _timeCounter; }
int32_t VxTimer::get_loopsLeft() { return runtime::wrapSub(loops, _loopsCounter); }
int32_t VxTimer::get_elapsedLoops() { return _loopsCounter; }
double VxTimer::get_progress() { return time > 0 ? _timeCounter / time : 0; }

void VxTimer::staticInit() {
  staticClass();
  manager = nullptr;
}

}  // namespace vorn::util
