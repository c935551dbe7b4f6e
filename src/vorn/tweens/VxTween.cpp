#include "vorn/tweens/VxTween.h"

#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/system/frontEnds/PluginFrontEnd.h"
#include "vorn/tweens/VxTweenManager.h"

namespace vorn::tweens {

using runtime::Dynamic;
using runtime::Ref;

namespace {

// The manager in the current plugin list; a new plugin list (a new game)
// gets the manager added again.
const Ref<VxTweenManager>& ensureManager() {
  if (!VxTween::manager) VxTween::manager = runtime::make<VxTweenManager>();
  if (VxG::plugins && !VxG::plugins->get(VxTweenManager::staticClass())) VxG::plugins->add(VxTween::manager);
  return VxTween::manager;
}

}  // namespace

Ref<VxTween> VxTween::num(double from, double to, double duration, const Ref<runtime::Record>& options,
                          TweenFunction tweenFunction) {
  auto tween = runtime::make<VxTween>();
  tween->duration = duration;
  if (options) {
    if (Ref<runtime::Function> ease = options->get("ease").asFunction())
      tween->ease = [ease](double t) { return ease->call({Dynamic(t)}).asFloat(); };
    if (Ref<runtime::Function> complete = options->get("complete").asFunction())
      tween->complete = [complete](const Ref<VxTween>& t) { complete->call({Dynamic(t)}); };
  }
  tween->_start = from;
  tween->_range = to - from;
  tween->value = from;
  tween->_tweenFunction = std::move(tweenFunction);
  tween->active = true;
  ensureManager()->add(tween);
  return tween;
}

void VxTween::update() {
  if (!active || finished) return;
  _secondsSinceStart += VxG::elapsed;
  // A duration of 0 or less ends at the first step.
  double scale = duration > 0 ? _secondsSinceStart / duration : 1;
  if (scale < 0) scale = 0;
  if (scale >= 1) {
    scale = 1;
    finished = true;
  }
  if (ease) scale = ease(scale);
  value = _start + _range * scale;
  if (_tweenFunction) _tweenFunction(value);
  if (!finished) return;
  active = false;
  if (complete) complete(self<VxTween>());
}

void VxTween::cancel() {
  active = false;
  if (manager) manager->remove(self<VxTween>());
}

void VxTween::staticInit() {
  staticClass();
  manager = nullptr;
}

const runtime::ClassInfo& VxTween::staticClass() {
  static const runtime::ClassInfo info("vorn.tweens.VxTween", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxTween>(c)
        .var("duration", &VxTween::duration)
        .var("active", &VxTween::active)
        .var("finished", &VxTween::finished)
        .var("value", &VxTween::value)
        .var("_secondsSinceStart", &VxTween::_secondsSinceStart)
        .staticVar("manager", &VxTween::manager)
        .method("update", &VxTween::update)
        .method("cancel", &VxTween::cancel)
        .staticMethod("num", [](const runtime::CallArgs& a) {
          TweenFunction fn;
          if (Ref<runtime::Function> f = a[4].asFunction()) fn = [f](double v) { f->call({Dynamic(v)}); };
          return Dynamic(VxTween::num(a.num(0), a.num(1), a.num(2, 1), a[3].asRecord(), fn));
        });
  });
  return info;
}

}  // namespace vorn::tweens
