#pragma once
// A point that tells its owner about every change of its coordinates: the X
// callback after x changes, the Y callback after y changes, and the XY
// callback after set. Sprite groups use it for scale and similar properties
// whose changes must reach other objects at once. Never pooled; the callbacks
// keep what they bind alive until destroy drops them.

#include "runtime/Callback.h"
#include "vorn/math/VxPoint.h"

namespace vorn::math {

class VxCallbackPoint : public VxPoint {
  VORN_CLASS()
 public:
  using PointCallback = runtime::Callback<void(runtime::Ref<VxPoint>)>;

  PointCallback _setXCallback;
  PointCallback _setYCallback;
  PointCallback _setXYCallback;

  // With an X callback, a missing Y or XY callback falls back to it.
  void init(PointCallback setX, PointCallback setY = nullptr, PointCallback setXY = nullptr);

  void put() override;
  runtime::Ref<VxPoint> set(double x = 0, double y = 0) override;
  void destroy() override;
  double set_x(double value) override;
  double set_y(double value) override;

  // Registers the class for lookup by name.
  static void staticInit();
};

}  // namespace vorn::math
