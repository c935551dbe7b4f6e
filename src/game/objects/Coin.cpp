/*
 * Sets up a coin's graphic, spin and bounce, and switches its colours.
 */
#include "game/objects/Coin.h"

#include "game/control/TmImage.h"
#include "vorn/animation/VxAnimationController.h"

namespace objects {

void Coin::init() {
  VxParticle::init();
  set_pixelPerfectRender(false);
  build();
}

void Coin::build() {
  // The 32 by 8 picture splits into four 8 by 8 frames, numbered 0 to 3 in the spin.
  loadGraphic(control::TmImage::image("coin"), true, 8, 8);
  animation->add("spin", {0, 1, 2, 3, 2, 1}, 8, true);
  animation->play("spin");
  set_alive(false);
  elasticity = 0.8;
  drag->set(4, 0);
}

bool Coin::setJade(bool jade) {
  isJade = jade;
  const uint32_t* from = jade ? GOLD : JADE;
  const uint32_t* to = jade ? JADE : GOLD;
  // Shades are paired by position, so both lists must keep the same order.
  for (int i = 0; i < 4; ++i) replaceColor(from[i], to[i]);
  return isJade;
}

void Coin::jadeOn() { setJade(true); }

void Coin::jadeOff() { setJade(false); }

}  // namespace objects
