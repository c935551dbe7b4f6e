/*
 * Builds a torch with its own random flame loop, and can recolour it to burn blue.
 */
#include "game/objects/Torch.h"

#include <memory>

#include "game/control/TmImage.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/math/VxRandom.h"

namespace objects {

using vorn::math::VxRandom;

void Torch::init(double x_, double y_) {
  VxSprite::init(x_, y_);
  set_pixelPerfectRender(false);
  loadGraphic(control::TmImage::image("torch"), true, 8, 16);
  auto frames = std::make_shared<VxAnimationController::FrameList>();
  for (int i = 0; i < 6; ++i) frames->push_back(VxRandom::int_(0, 2));
  const int32_t rate = VxRandom::int_(1, 4);
  animation->add("burn", frames, rate, true);
  animation->play("burn");
  allowCollisions = NONE;
  set_moves(false);
}

void Torch::blueFlames() {
  // No blue shade equals a fire shade, so a pixel recoloured in one pass is never caught by a
  // later one.
  for (int i = 0; i < 7; ++i) replaceColor(FIRE[i], BLUE[i]);
}

}  // namespace objects
