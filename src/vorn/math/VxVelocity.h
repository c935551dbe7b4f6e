#pragma once
// Static motion helpers: the one-axis velocity step every moving object runs
// per fixed step, and velocity vectors from angles. There are no aiming
// operations (towards objects and points, from facing).

#include "runtime/Object.h"
#include "runtime/Ref.h"

namespace vorn::math {

class VxPoint;

class VxVelocity : public runtime::Object {
  VORN_CLASS()
 public:
  // Acceleration wins over drag; drag never carries the velocity through 0;
  // a max of 0 means no limit. Reads VxG::elapsed.
  static double computeVelocity(double velocity, double acceleration, double drag, double max);
  // A point from the pool (owned by the caller) at the angle, in degrees.
  static runtime::Ref<VxPoint> velocityFromAngle(double angle, double speed);
};

}  // namespace vorn::math
