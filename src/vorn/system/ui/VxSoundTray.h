#pragma once
// The volume overlay: a half-transparent panel at the top centre of the window
// with the caption "VOLUME" and ten bars, one lit per tenth of the master
// volume. A show beeps and holds the tray for a second; then it slides up out
// of view and writes the volume and mute into the engine settings slot.
//
// Sizes are in tray units; on the stage the tray is always twice that size,
// whatever the game's zoom.

#include <cstdint>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "runtime/Object.h"

namespace vorn::system::ui {

class VxSoundTray : public platform::display::Sprite {
  VORN_CLASS()
 public:
  // Showing or sliding out; the game object updates the tray only then.
  bool active = false;
  // Seconds left before the slide-out starts.
  double _timer = 0;
  // The ten bars, shortest first.
  std::vector<runtime::Ref<platform::display::Bitmap>> _bars;
  int32_t _width = 80;
  double _defaultScale = 2;

  // Builds the layout, hidden above the top edge; needs the game object.
  void init();

  // Called every frame with the milliseconds since the last one.
  virtual void update(double ms);
  // Without silent, beeps; a show while visible restarts the wait.
  virtual void show(bool silent = false);
  virtual void screenCenter();
};

}  // namespace vorn::system::ui
