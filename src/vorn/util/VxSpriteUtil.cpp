#include "vorn/util/VxSpriteUtil.h"

#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"
#include "vorn/VxSprite.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn::util {

using runtime::CallArgs;
using runtime::Dynamic;
using runtime::Ref;

void VxSpriteUtil::staticInit() { staticClass(); }

Ref<VxSprite> VxSpriteUtil::fill(const Ref<VxSprite>& sprite, uint32_t fillColor) {
  // Without a graphic there are no pixels to fill; leave the sprite alone
  // rather than reach through a null bitmap.
  Ref<platform::display::BitmapData> pixels = sprite ? sprite->get_pixels() : nullptr;
  if (!pixels) return sprite;
  pixels->fillRect(pixels->get_rect(), fillColor);
  // A sprite whose frame pixels are the bitmap itself already shows the change.
  if (pixels != sprite->framePixels) sprite->dirty = true;
  sprite->get_cachedGraphics()->get_tilesheet()->destroyFrameBitmapDatas();
  return sprite;
}

const runtime::ClassInfo& VxSpriteUtil::staticClass() {
  static const runtime::ClassInfo info("vorn.util.VxSpriteUtil", nullptr, [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<runtime::Object>(c).staticMethod("fill", [](const CallArgs& a) {
      return Dynamic(fill(a.require<VxSprite>(0), static_cast<uint32_t>(a.integer(1))));
    });
  });
  return info;
}

}  // namespace vorn::util
