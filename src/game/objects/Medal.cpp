#include "game/objects/Medal.h"

#include "game/control/TmImage.h"
#include "runtime/Reflect.h"
#include "vorn/animation/VxAnimationController.h"

namespace objects {

void Medal::init(double x_, double y_) {
  VxSprite::init(x_, y_);
  set_pixelPerfectRender(false);
  loadGraphic(control::TmImage::image("medal"), true);
  animation->set_frameIndex(1);
  allowCollisions = NONE;
  set_moves(false);
  kill();
}

const runtime::ClassInfo& Medal::staticClass() {
  static const runtime::ClassInfo info("objects.Medal", &VxSprite::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<Medal>(c).creatable();
  });
  return info;
}

}  // namespace objects
