#pragma once
// The game's engine game object: 160 by 120 at zoom 4, 30 steps and 30 draws
// a second, the title screen first, no splash, full screen, no pause when the
// window loses focus. After every step, a released Escape leaves full screen
// or, in a window, quits.

#include "vorn/VxGame.h"

class GameClass : public vorn::VxGame {
  VORN_CLASS()
 public:
  void init();

  void create(const Event& event) override;
  void step() override;
};
