#pragma once
// Places the fixed-size game in the window. This mode stretches the game over
// the whole window (each axis scaled on its own); subclasses choose another
// game size in updateGameSize. Each measurement keeps its results until the
// next one.

#include <cstdint>

#include "runtime/Object.h"
#include "runtime/Ref.h"

namespace vorn::math {
class VxPoint;
}

namespace vorn::system::scaleModes {

class BaseScaleMode : public runtime::Object {
  VORN_CLASS()
 public:
  // The window size last measured, in pixels.
  runtime::Ref<math::VxPoint> deviceSize;
  // The pixels the game takes in the window.
  runtime::Ref<math::VxPoint> gameSize;
  // The game object's scale: what is left after the cameras' zoom.
  runtime::Ref<math::VxPoint> scale;
  // The game object's position in the window, whole pixels.
  runtime::Ref<math::VxPoint> offset;

  // The zoom of the current camera at the last measurement.
  static inline runtime::Ref<math::VxPoint> zoom;

  void init();

  virtual void onMeasure(int32_t width, int32_t height);
  virtual void updateGameSize(int32_t width, int32_t height);
  virtual void updateDeviceSize(int32_t width, int32_t height);
  virtual void updateScaleOffset();
  virtual void updateGameScale();
  virtual void updateGamePosition();

  static void staticInit();
};

}  // namespace vorn::system::scaleModes
