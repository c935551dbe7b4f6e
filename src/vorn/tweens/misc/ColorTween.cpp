#include "vorn/tweens/misc/ColorTween.h"

#include "runtime/Reflect.h"
#include "vorn/VxSprite.h"
#include "vorn/util/VxColor.h"

namespace vorn::tweens::misc {

using runtime::Dynamic;
using runtime::Ref;

Ref<ColorTween> ColorTween::tween(double seconds, uint32_t fromColor, uint32_t toColor, const Ref<VxSprite>& target) {
  color = fromColor;
  startColor = fromColor;
  endColor = toColor;
  duration = seconds;
  sprite = target;
  start();
  return self<ColorTween>();
}

void ColorTween::destroy() {
  VxTween::destroy();
  sprite = nullptr;
}

void ColorTween::update() {
  VxTween::update();
  color = util::VxColor::interpolate(startColor, endColor, scale);
  // Held here: the sprite's setters may cancel this tween, which drops `sprite`.
  if (Ref<VxSprite> target = sprite) {
    target->set_color(color);  // keeps red, green and blue
    target->set_alpha(static_cast<double>((color >> 24) & 0xFF) / 255);
  }
}

}  // namespace vorn::tweens::misc
