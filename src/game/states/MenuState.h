#pragma once
// The title screen, the game's first state. So far only the start of its
// set-up: the camera over the 160 by 120 screen with the title's black
// background, and the two-button input as its first member; the scene, the
// credits and the hand-over to play are still to come.

#include "vorn/VxState.h"

namespace states {

class MenuState : public vorn::VxState {
  VORN_CLASS()
 public:
  void create() override;
};

}  // namespace states
