#pragma once
// Tweens an ARGB colour channel by channel, written to a sprite's tint and
// alpha when one is given.

#include <cstdint>

#include "vorn/tweens/VxTween.h"

namespace vorn::tweens::misc {

class ColorTween : public VxTween {
  VORN_CLASS()
 public:
  uint32_t color = 0;  // the current value
  uint32_t startColor = 0;
  uint32_t endColor = 0;
  runtime::Ref<VxSprite> sprite;

  void init(const runtime::Ref<runtime::Record>& options = nullptr) { VxTween::init(options); }

  // Starts the tween.
  virtual runtime::Ref<ColorTween> tween(double duration, uint32_t fromColor, uint32_t toColor,
                                         const runtime::Ref<VxSprite>& sprite = nullptr);
  void destroy() override;
  void update() override;
};

}  // namespace vorn::tweens::misc
