#include "vorn/tweens/misc/NumTween.h"

#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"

namespace vorn::tweens::misc {

using runtime::Dynamic;
using runtime::Ref;

Ref<NumTween> NumTween::tween(double from, double to, double seconds, TweenFunction tweenFunction) {
  _tweenFunction = std::move(tweenFunction);
  value = from;
  _start = from;
  _range = to - from;
  duration = seconds;
  start();
  return self<NumTween>();
}

void NumTween::destroy() {
  VxTween::destroy();
  _tweenFunction = nullptr;
}

void NumTween::update() {
  VxTween::update();
  value = _range * scale + _start;
  if (_tweenFunction) callHeld(_tweenFunction, value);
}

const runtime::ClassInfo& NumTween::staticClass() {
  using runtime::CallArgs;
  static const runtime::ClassInfo info(
      "vorn.tweens.misc.NumTween", &VxTween::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<NumTween>(c)
            .var("value", &NumTween::value)
            .accessors(
                "_tweenFunction", [](NumTween& t) { return runtime::functionValue(t._tweenFunction); },
                [](NumTween& t, const Dynamic& v) { t._tweenFunction = runtime::callbackOf<void(double)>(v); })
            .var("_start", &NumTween::_start)
            .var("_range", &NumTween::_range)
            .method("tween",
                    [](NumTween& t, const CallArgs& a) {
                      return Dynamic(
                          t.tween(a.num(0), a.num(1), a.num(2, 1), runtime::callbackOf<void(double)>(a[3])));
                    })
            .method("destroy", &NumTween::destroy)
            .method("update", &NumTween::update)
            .creatable();
      });
  return info;
}

}  // namespace vorn::tweens::misc
