#include "game/objects/Glass.h"

#include "game/control/TmImage.h"
#include "runtime/Reflect.h"

namespace objects {

void Glass::init(double x_, double y_, bool broken) {
  VxSprite::init(x_, y_);
  set_pixelPerfectRender(false);
  // The frame's name is spelt so in the atlas table.
  loadGraphic(control::TmImage::image(broken ? "glass_borkend" : "glass"));
  set_immovable(true);
  set_moves(false);
  setSize(4, 24);
  centerOffsets();
}

const runtime::ClassInfo& Glass::staticClass() {
  static const runtime::ClassInfo info("objects.Glass", &VxSprite::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<Glass>(c).creatable();
  });
  return info;
}

}  // namespace objects
