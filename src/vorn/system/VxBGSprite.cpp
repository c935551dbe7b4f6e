#include "vorn/system/VxBGSprite.h"

#include "runtime/Reflect.h"

namespace vorn::system {

void VxBGSprite::init() {
  VxBasic::init();
  pixels = runtime::make<platform::display::BitmapData>(1, 1, true, 0u);
}

const runtime::ClassInfo& VxBGSprite::staticClass() {
  static const runtime::ClassInfo info("vorn.system.VxBGSprite", &VxBasic::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxBGSprite>(c).var("pixels", &VxBGSprite::pixels).creatable();
  });
  return info;
}

}  // namespace vorn::system
