/*
 * Describes the number tween to the runtime, including the function that receives the value.
 */
#include "vorn/tweens/misc/NumTween.h"

#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"

namespace vorn::tweens::misc {

using runtime::Dynamic;
using runtime::Ref;

const runtime::ClassInfo& NumTween::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.tweens.misc.NumTween", &VxTween::staticClass(), [](runtime::ClassInfo& c) {
        // There is no field for the end value: it is _start plus _range. To move the start by name
        // and keep the same end, _range has to change by the opposite amount.
        runtime::ClassBuilder<NumTween>(c)
            .var("value", &NumTween::value)
            .var("_tweenFunction", &NumTween::_tweenFunction)
            .var("_start", &NumTween::_start)
            .var("_range", &NumTween::_range)
            .method(VORN_METHOD(NumTween, tween))
            .method(VORN_METHOD(NumTween, destroy))
            .method(VORN_METHOD(NumTween, update))
            .creatable(VORN_INIT(NumTween));
      });
  return info;
}

}  // namespace vorn::tweens::misc
