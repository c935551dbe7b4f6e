/*
 * Describes the angle tween to the runtime, on top of the members that the base tween class
 * enters.
 */
#include "vorn/tweens/misc/AngleTween.h"

#include <cmath>
#include "runtime/Reflect.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxRandom.h"

namespace vorn::tweens::misc {

using runtime::Dynamic;
using runtime::Ref;

const runtime::ClassInfo& AngleTween::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.tweens.misc.AngleTween", &VxTween::staticClass(), [](runtime::ClassInfo& c) {
        // A value written to angle by name lasts until the next update, which works it out anew
        // from _start, _range and scale; writing those two shifts the run itself.
        runtime::ClassBuilder<AngleTween>(c)
            .var("angle", &AngleTween::angle)
            .var("sprite", &AngleTween::sprite)
            .var("_start", &AngleTween::_start)
            .var("_range", &AngleTween::_range)
            .method(VORN_METHOD(AngleTween, tween))
            .method(VORN_METHOD(AngleTween, destroy))
            .method(VORN_METHOD(AngleTween, update))
            .creatable(VORN_INIT(AngleTween));
      });
  return info;
}

}  // namespace vorn::tweens::misc
