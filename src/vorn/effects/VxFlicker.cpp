/*
 * Toggles an object's visibility on a timer until a set number of ticks has passed or it is
 * stopped. flicker takes a flicker from the pool, starts it and binds it to the object in
 * _boundObjects, which allows one run per object; release undoes both. staticInit has to run
 * first, as flicker throws without a pool.
 */
#include "vorn/effects/VxFlicker.h"

#include <memory>

#include "runtime/Error.h"
#include "runtime/NativeFunction.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/util/VxTimer.h"

namespace vorn::effects {

using runtime::Dynamic;
using runtime::Ref;
using util::VxTimer;

void VxFlicker::destroy() {
  object = nullptr;
  timer = nullptr;
  completionCallback = nullptr;
  progressCallback = nullptr;
}

void VxFlicker::start(const Ref<VxObject>& target, double seconds, double every, bool visibleAtEnd,
                      FlickerCallback onComplete, FlickerCallback onProgress) {
  object = target;
  duration = seconds;
  interval = every;
  endVisibility = visibleAtEnd;
  completionCallback = std::move(onComplete);
  progressCallback = std::move(onProgress);
  // The flicker holds the timer and the timer holds this function, so a strong capture would keep
  // both alive in a cycle.
  const std::weak_ptr<VxFlicker> weak = self<VxFlicker>();
  VxTimer::Complete tick = [weak](const Ref<VxTimer>& t) {
    if (const Ref<VxFlicker> flicker = weak.lock()) flicker->flickerProgress(t);
  };
  // Truncated from the double quotient: 0.3 / 0.1 gives 2. A count of 0 is endless.
  timer = runtime::make<VxTimer>(interval, std::move(tick), runtime::toInt(duration / interval));
}

void VxFlicker::flickerProgress(const Ref<VxTimer>& ticking) {
  // Held here: a callback may stop or restart this flicker, which drops its fields.
  const Ref<VxFlicker> hold = self<VxFlicker>();
  const Ref<VxObject> target = object;
  // Drops ticks from a timer that is no longer this flicker's, as after a stop or a reuse from the
  // pool.
  if (!target || !ticking || ticking != timer) return;
  target->set_visible(!target->get_visible());
  if (progressCallback) {
    FlickerCallback callback = progressCallback;
    callback(hold);
    // Stopped, or restarted with a timer of its own: this run is over.
    if (timer != ticking) return;
  }
  // The last tick overrides the toggle: three ticks on a visible object give off, on, off, then
  // endVisibility. The object is still bound while the completion callback runs, so a new flicker
  // there needs forceRestart. Endless runs skip this block.
  if (ticking->loops > 0 && ticking->_loopsCounter == ticking->loops) {
    target->set_visible(endVisibility);
    if (completionCallback) {
      FlickerCallback callback = completionCallback;
      callback(hold);
      // A callback that flickers the object anew has already released this run.
      if (timer != ticking) return;
    }
    release();
  }
}

// Shows the object whatever endVisibility says, and does not call the completion callback.
void VxFlicker::stop() {
  const Ref<VxFlicker> hold = self<VxFlicker>();
  if (const Ref<VxTimer> running = timer) running->cancel();
  if (const Ref<VxObject> target = object) target->set_visible(true);
  release();
}

// Erases the entry only if it is still this flicker's, so a newer run on the same object stays
// bound. The lookup needs object, so it comes before the return to the pool.
void VxFlicker::release() {
  const Ref<VxFlicker> hold = self<VxFlicker>();
  const auto found = _boundObjects.find(object.get());
  if (found != _boundObjects.end() && found->second == hold) _boundObjects.erase(found);
  if (_pool) _pool->put(hold);
}

Ref<VxFlicker> VxFlicker::boundTo(const VxObject* target) {
  const auto found = _boundObjects.find(target);
  return found == _boundObjects.end() ? nullptr : found->second;
}

void VxFlicker::flicker(const Ref<VxObject>& target, double seconds, double every, bool visibleAtEnd,
                        bool forceRestart, FlickerCallback onComplete, FlickerCallback onProgress) {
  if (!target) throw runtime::Error("Null Object Reference");
  if (const Ref<VxFlicker> running = boundTo(target.get())) {
    if (!forceRestart) return;
    running->stop();
  }
  // start divides by the interval, so zero or a negative value is replaced first.
  if (every <= 0) every = VxG::elapsed;
  if (!_pool) throw runtime::Error("Null Object Reference");
  const Ref<VxFlicker> flicker = _pool->get();
  flicker->start(target, seconds, every, visibleAtEnd, std::move(onComplete), std::move(onProgress));
  // The raw pointer works as a key because the bound flicker holds a strong reference to the
  // object.
  _boundObjects[target.get()] = flicker;
}

bool VxFlicker::isFlickering(const Ref<VxObject>& target) { return boundTo(target.get()) != nullptr; }

void VxFlicker::stopFlickering(const Ref<VxObject>& target) {
  if (const Ref<VxFlicker> running = boundTo(target.get())) running->stop();
}

void VxFlicker::staticInit() {
  _pool = runtime::make<util::VxPool<VxFlicker>>(&staticClass());
  _boundObjects.clear();
}

}  // namespace vorn::effects
