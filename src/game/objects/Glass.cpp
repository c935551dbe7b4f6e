#include "game/objects/Glass.h"

#include "game/control/TmImage.h"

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

}  // namespace objects
