/*
 * Describes the base tween class to the runtime: its type constants, its state and the methods
 * that build, run and end a tween. The concrete tween classes pass this info as their parent and
 * add their own members to it. Unlike them, the base is entered without a creator.
 */
#include "vorn/tweens/VxTween.h"

#include <cmath>
#include "runtime/NativeFunction.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/tweens/VxTweenManager.h"
#include "vorn/tweens/misc/AngleTween.h"
#include "vorn/tweens/misc/ColorTween.h"
#include "vorn/tweens/misc/NumTween.h"
#include "vorn/tweens/misc/VarTween.h"
#include "vorn/tweens/motion/CircularMotion.h"
#include "vorn/tweens/motion/CubicMotion.h"
#include "vorn/tweens/motion/LinearMotion.h"
#include "vorn/tweens/motion/LinearPath.h"
#include "vorn/tweens/motion/QuadMotion.h"
#include "vorn/tweens/motion/QuadPath.h"
#include "vorn/VxObject.h"
#include "vorn/math/VxPoint.h"

namespace vorn::tweens {

using runtime::Dynamic;
using runtime::Record;
using runtime::Ref;

const runtime::ClassInfo& VxTween::staticClass() {
  using runtime::ClassBuilder;
  static const runtime::ClassInfo info("vorn.tweens.VxTween", &Object::staticClass(), [](runtime::ClassInfo& c) {
    ClassBuilder<VxTween> b(c);
    // Deduction turns the literals into plain character pointers, so names of different lengths
    // still give one pair type. The braced list needs that: a constant of another integer type
    // would not compile here.
    for (const auto& constant : {std::pair{"PERSIST", PERSIST}, std::pair{"LOOPING", LOOPING},
                                 std::pair{"PINGPONG", PINGPONG}, std::pair{"ONESHOT", ONESHOT},
                                 std::pair{"BACKWARD", BACKWARD}}) {
      // Copied out because the getter outlives the loop, while the list of pairs is gone when the
      // loop ends. Capturing the loop variable by reference would leave the getter with a dangling
      // one.
      const int32_t value = constant.second;
      b.staticProp(constant.first, [value] { return Dynamic(value); });
    }
    // Members entered with a getter and a setter run that code when used by name; those entered
    // with a member pointer are reached as bare fields. A new field whose change must update other
    // state belongs in the first group.
    b.var("active", &VxTween::active)
        .var("duration", &VxTween::duration)
        .var("ease", &VxTween::ease)
        .var("complete", &VxTween::complete)
        .accessors("type", &VxTween::get_type, &VxTween::set_type)
        .var("finished", &VxTween::finished)
        .var("scale", &VxTween::scale)
        .var("backward", &VxTween::backward)
        .var("executions", &VxTween::executions)
        .accessors("startDelay", &VxTween::get_startDelay, &VxTween::set_startDelay)
        .accessors("loopDelay", &VxTween::get_loopDelay, &VxTween::set_loopDelay)
        .var("_secondsSinceStart", &VxTween::_secondsSinceStart)
        .var("_delayToUse", &VxTween::_delayToUse)
        .var("_destroyed", &VxTween::_destroyed)
        .accessors("percent", &VxTween::get_percent, &VxTween::set_percent)
        .staticVar("manager", &VxTween::manager)
        .method(VORN_METHOD(VxTween, resolveTweenOptions))
        .method(VORN_METHOD(VxTween, destroy))
        .method(VORN_METHOD(VxTween, update))
        .method(VORN_METHOD(VxTween, start))
        .method(VORN_METHOD(VxTween, cancel))
        .method(VORN_METHOD(VxTween, finish))
        .method(VORN_METHOD(VxTween, setDelays))
        .method(VORN_METHOD(VxTween, set_startDelay))
        .method(VORN_METHOD(VxTween, set_loopDelay))
        .method(VORN_METHOD(VxTween, get_percent))
        .method(VORN_METHOD(VxTween, set_percent))
        .method(VORN_METHOD(VxTween, set_type))
        .method(VORN_METHOD(VxTween, tween))
        // A null duration between the arguments given is the default one, as
        // a left-out one is.
        .staticMethod("num",
                      [](const runtime::CallArgs& a) {
                        // The arguments are start, end, duration, options and function, in that
                        // order. Called with 0, 10, null and a record, the test on position 2
                        // fails and the default duration is used, while the record is still read
                        // from position 3. The other four go to the cast without a test.
                        return Dynamic(VxTween::num(
                            runtime::castDynamic<double>(a[0]), runtime::castDynamic<double>(a[1]),
                            a.has(2) ? runtime::castDynamic<double>(a[2]) : detail::kDefaultDuration,
                            runtime::castDynamic<Ref<Record>>(a[3]), runtime::castDynamic<TweenFunction>(a[4])));
                      })
        .method(VORN_METHOD(VxTween, angle))
        .method(VORN_METHOD(VxTween, color))
        .method(VORN_METHOD(VxTween, linearMotion))
        .method(VORN_METHOD(VxTween, circularMotion))
        .method(VORN_METHOD(VxTween, quadMotion))
        .method(VORN_METHOD(VxTween, cubicMotion))
        .method(VORN_METHOD(VxTween, linearPath))
        .method(VORN_METHOD(VxTween, quadPath));
  });
  // The static lasts until the program ends, so the address that the concrete classes pass on as
  // their parent stays valid.
  return info;
}

}  // namespace vorn::tweens
