#pragma once
// A tween that turns its progress into a position. Every update runs the
// tween's clock, lets the subclass compute `x` and `y` from `scale`, then
// places the bound object there, so the object always shows the coordinates
// of the same step (the end point on the step that ends a run).
//
// Binding an object makes it immovable for good; the motion holds the object
// but never owns it.

#include "vorn/tweens/VxTween.h"

namespace vorn {
class VxObject;
}

namespace vorn::tweens::motion {

class Motion : public VxTween {
  VORN_CLASS()
 public:
  double x = 0;
  double y = 0;
  runtime::Ref<VxObject> _object;

  void init(const runtime::Ref<runtime::Record>& options = nullptr);

  // Drops the callbacks and the object; the object stays immovable.
  void destroy() override;
  // The clock, then the placement; a plain motion has no geometry.
  void update() override;
  // A null object leaves the motion without one: it still moves `x` and `y`.
  virtual runtime::Ref<Motion> setObject(const runtime::Ref<VxObject>& object);
  // Places the bound object, if any, at (x, y).
  virtual void postUpdate();

 protected:
  // The duration of a run: the argument itself, or the length over the speed.
  static double durationFor(double durationOrSpeed, bool useDuration, double length) {
    return useDuration ? durationOrSpeed : length / durationOrSpeed;
  }
};

}  // namespace vorn::tweens::motion
