/*
 * Sets up the save icon as a still picture that collides with nothing.
 */
#include "game/objects/SaveIcon.h"

#include "game/control/TmImage.h"

namespace objects {

void SaveIcon::init(double x_, double y_) {
  VxSprite::init(x_, y_);
  set_pixelPerfectRender(false);
  loadGraphic(control::TmImage::image("save"));
  set_immovable(true);
  set_moves(false);
  allowCollisions = NONE;
}

}  // namespace objects
