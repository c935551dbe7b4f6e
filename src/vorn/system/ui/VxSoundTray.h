#pragma once
// Stand-in for the volume tray until the services subsystem lands: a display
// object with the flag and the two calls the game loop uses; it never shows.

#include "platform/display/Sprite.h"
#include "runtime/Object.h"

namespace vorn::system::ui {

class VxSoundTray : public platform::display::Sprite {
 public:
  // On screen and animating; the loop updates it only then.
  bool active = false;

  void init() { platform::display::Sprite::init(); }
  virtual void update(double ms) { (void)ms; }
  virtual void screenCenter() {}
};

}  // namespace vorn::system::ui
