/*
 * Sets up a medal slot from the medal strip, showing the grey ring, immobile, without collisions
 * and already killed.
 */
#include "game/objects/Medal.h"

#include "game/control/TmImage.h"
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

}  // namespace objects
