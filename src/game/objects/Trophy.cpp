#include "game/objects/Trophy.h"

#include "game/control/TmImage.h"
#include "vorn/animation/VxAnimationController.h"

namespace objects {

void Trophy::init(double x_, double y_) {
  VxSprite::init(x_, y_);
  set_pixelPerfectRender(false);
  // Square frames as high as the strip.
  loadGraphic(control::TmImage::image("trophy"), true);
  animation->set_frameIndex(0);
  allowCollisions = NONE;
  set_moves(false);
  set_immovable(true);
}

}  // namespace objects
