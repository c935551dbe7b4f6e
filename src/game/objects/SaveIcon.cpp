#include "game/objects/SaveIcon.h"

#include "game/control/TmImage.h"
#include "runtime/Reflect.h"

namespace objects {

void SaveIcon::init(double x_, double y_) {
  VxSprite::init(x_, y_);
  set_pixelPerfectRender(false);
  loadGraphic(control::TmImage::image("save"));
  set_immovable(true);
  set_moves(false);
  allowCollisions = NONE;
}

const runtime::ClassInfo& SaveIcon::staticClass() {
  static const runtime::ClassInfo info("objects.SaveIcon", &VxSprite::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<SaveIcon>(c).creatable();
  });
  return info;
}

}  // namespace objects
