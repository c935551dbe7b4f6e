#pragma once
// Stand-in for the camera until the camera subsystem lands: only what the game
// loop and the camera list rely on (life flags, position and size, the display
// sprites, the background fill, the default zoom and list). Scroll, follow,
// effects and draw batches come with that subsystem.

#include <cstdint>

#include "platform/display/Sprite.h"
#include "vorn/VxBasic.h"

namespace vorn {

class VxCamera : public VxBasic {
  VORN_CLASS()
 public:
  // Zoom of cameras made without one; set by VxG::init.
  static inline double defaultZoom = 1;
  // The camera list's array, shared by reference (objects without cameras
  // of their own draw to it).
  static inline runtime::Ref<CameraList> defaultCameras;

  double x = 0, y = 0;
  int32_t width = 0, height = 0;
  double zoom = 1;
  uint32_t bgColor = 0xFF000000u;
  bool useBgAlphaBlending = false;
  double _flashOffsetX = 0, _flashOffsetY = 0;
  // The camera's place in the game object's display list, and what it draws on.
  runtime::Ref<platform::display::Sprite> flashSprite;
  runtime::Ref<platform::display::Sprite> canvas;

  // zoom 0 takes defaultZoom.
  void init(double x = 0, double y = 0, int32_t width = 0, int32_t height = 0, double zoom = 0);

  void destroy() override;
  virtual void clearDrawStack() {}
  // Fills the canvas with an RGB colour at the given alpha.
  virtual void fill(uint32_t color, bool blendAlpha = true, double alpha = 1);
  virtual void render() {}
  virtual void drawFX() {}

  static void staticInit();
};

}  // namespace vorn
