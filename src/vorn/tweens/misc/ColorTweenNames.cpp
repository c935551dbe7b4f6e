/*
 * Describes the colour tween to the runtime, with both end colours and the sprite open to change
 * by name.
 */
#include "vorn/tweens/misc/ColorTween.h"

#include "runtime/Reflect.h"
#include "vorn/VxSprite.h"
#include "vorn/util/VxColor.h"

namespace vorn::tweens::misc {

using runtime::Dynamic;
using runtime::Ref;

const runtime::ClassInfo& ColorTween::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.tweens.misc.ColorTween", &VxTween::staticClass(), [](runtime::ClassInfo& c) {
        // The next update mixes color again from startColor, endColor and scale. A new endColor
        // therefore bends a run under way, while a value written to color is lost.
        runtime::ClassBuilder<ColorTween>(c)
            .var("color", &ColorTween::color)
            .var("startColor", &ColorTween::startColor)
            .var("endColor", &ColorTween::endColor)
            .var("sprite", &ColorTween::sprite)
            .method(VORN_METHOD(ColorTween, tween))
            .method(VORN_METHOD(ColorTween, destroy))
            .method(VORN_METHOD(ColorTween, update))
            .creatable(VORN_INIT(ColorTween));
      });
  return info;
}

}  // namespace vorn::tweens::misc
