#pragma once
// How the desktop loop waits for a frame's deadline (internal), over any
// clock, so the rule is tested with a fake one.
//
// It sleeps once, until SPIN_MS before the deadline, and yields for what is
// left. A sleep that overshoots only makes this iteration late: the
// schedule's deadlines count from its base, so the pace is kept. Waiting
// costs a core nothing but that short spin.

namespace platform {

struct FrameWait {
  // Well under the sleep's usual overshoot on a loaded machine, so most
  // frames do not spin at all.
  static constexpr double SPIN_MS = 0.1;

  // nowMs() reads the clock; sleepMs(ms) sleeps at least that long (going on
  // after a signal); yield() gives the core away once.
  template <class Now, class Sleep, class Yield>
  static void until(double deadlineMs, Now&& nowMs, Sleep&& sleepMs, Yield&& yield) {
    const double left = deadlineMs - nowMs();
    if (left > SPIN_MS) sleepMs(left - SPIN_MS);
    while (nowMs() < deadlineMs) yield();
  }
};

}  // namespace platform
