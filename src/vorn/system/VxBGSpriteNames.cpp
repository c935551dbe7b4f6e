/*
 * Builds the class record once, with VxSprite's record as its parent; asking for the parent inside
 * the initialiser ensures that it exists before this one is constructed.
 */
#include "vorn/system/VxBGSprite.h"

#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/layer/DrawStackItem.h"
#include "vorn/system/layer/frames/VxFrame.h"
#include <cstddef>
#include <string>

namespace vorn::system {

const runtime::ClassInfo& VxBGSprite::staticClass() {
  static const runtime::ClassInfo info("vorn.system.VxBGSprite", &VxSprite::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxBGSprite>(c).creatable();
  });
  return info;
}

}  // namespace vorn::system
