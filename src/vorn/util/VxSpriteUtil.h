#pragma once
// Static routines that paint into a sprite's own bitmap. The bitmap is the
// sprite's cached graphic, so a change shows in every sprite sharing it.
// Only fill exists; there are no vector-drawing routines and no shared canvas.

#include <cstdint>

#include "runtime/Ref.h"

namespace runtime {
class ClassInfo;
}

namespace vorn {
class VxSprite;
}

namespace vorn::util {

class VxSpriteUtil {
 public:
  VxSpriteUtil() = delete;

  static const runtime::ClassInfo& staticClass();
  static void staticInit();

  // Every pixel becomes fillColor exactly (no blending), and copies made
  // from the old pixels are dropped. Returns sprite.
  static runtime::Ref<VxSprite> fill(const runtime::Ref<VxSprite>& sprite, uint32_t fillColor);
};

}  // namespace vorn::util
