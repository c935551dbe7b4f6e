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
  if (!target || !ticking || ticking != timer) return;
  target->set_visible(!target->get_visible());
  if (progressCallback) {
    FlickerCallback callback = progressCallback;
    callback(hold);
    // Stopped, or restarted with a timer of its own: this run is over.
    if (timer != ticking) return;
  }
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

void VxFlicker::stop() {
  const Ref<VxFlicker> hold = self<VxFlicker>();
  if (const Ref<VxTimer> running = timer) running->cancel();
  if (const Ref<VxObject> target = object) target->set_visible(true);
  release();
}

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
  if (every <= 0) every = VxG::elapsed;
  if (!_pool) throw runtime::Error("Null Object Reference");
  const Ref<VxFlicker> flicker = _pool->get();
  flicker->start(target, seconds, every, visibleAtEnd, std::move(onComplete), std::move(onProgress));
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

const runtime::ClassInfo& VxFlicker::staticClass() {
  using runtime::CallArgs;
  static const runtime::ClassInfo info("vorn.effects.VxFlicker", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxFlicker>(c)
        .var("object", &VxFlicker::object)
        .var("endVisibility", &VxFlicker::endVisibility)
        .var("timer", &VxFlicker::timer)
        .accessors(
            "completionCallback", [](VxFlicker& f) { return runtime::functionValue(f.completionCallback); },
            [](VxFlicker& f, const Dynamic& v) { f.completionCallback = runtime::callbackOf<void(Ref<VxFlicker>)>(v); })
        .accessors(
            "progressCallback", [](VxFlicker& f) { return runtime::functionValue(f.progressCallback); },
            [](VxFlicker& f, const Dynamic& v) { f.progressCallback = runtime::callbackOf<void(Ref<VxFlicker>)>(v); })
        .var("duration", &VxFlicker::duration)
        .var("interval", &VxFlicker::interval)
        .staticVar("_pool", &VxFlicker::_pool)
        // By name the map reads as a list of [object, flicker] pairs.
        .staticProp("_boundObjects",
                    [] {
                      auto pairs = runtime::newArray();
                      for (const auto& entry : _boundObjects) {
                        auto pair = runtime::newArray();
                        pair->push_back(Dynamic(entry.second->object));
                        pair->push_back(Dynamic(entry.second));
                        pairs->push_back(Dynamic(pair));
                      }
                      return Dynamic(pairs);
                    })
        .method("destroy", &VxFlicker::destroy)
        .method("start",
                [](VxFlicker& f, const CallArgs& a) {
                  f.start(a.require<VxObject>(0), a.num(1), a.num(2), a.boolean(3),
                          runtime::callbackOf<void(Ref<VxFlicker>)>(a[4]),
                          runtime::callbackOf<void(Ref<VxFlicker>)>(a[5]));
                  return Dynamic();
                })
        .method("stop", &VxFlicker::stop)
        .method("release", &VxFlicker::release)
        .method("flickerProgress",
                [](VxFlicker& f, const CallArgs& a) {
                  f.flickerProgress(a.obj<VxTimer>(0));
                  return Dynamic();
                })
        .staticMethod("flicker",
                      [](const CallArgs& a) {
                        flicker(a.require<VxObject>(0), a.num(1, 1), a.num(2, 0.04), a.boolean(3, true),
                                a.boolean(4, true), runtime::callbackOf<void(Ref<VxFlicker>)>(a[5]),
                                runtime::callbackOf<void(Ref<VxFlicker>)>(a[6]));
                        return Dynamic();
                      })
        .staticMethod("isFlickering",
                      [](const CallArgs& a) { return Dynamic(isFlickering(a.obj<VxObject>(0))); })
        .staticMethod("stopFlickering",
                      [](const CallArgs& a) {
                        stopFlickering(a.obj<VxObject>(0));
                        return Dynamic();
                      })
        .creatable();
  });
  return info;
}

}  // namespace vorn::effects
