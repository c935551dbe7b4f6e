#pragma once
// Static motion helpers: the one-axis velocity step every moving object runs
// per fixed step, velocity vectors from angles and facings, and aiming a
// sprite's velocity or acceleration at another sprite or a point.

#include "runtime/Object.h"
#include "runtime/Ref.h"

#include <cstdint>

namespace vorn {
class VxSprite;
}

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

  // Aim between sprite anchors. A max time above 0 (milliseconds) replaces
  // the speed by the one that covers the distance in that time.
  static void dedaTowardsObject(const runtime::Ref<VxSprite>& source, const runtime::Ref<VxSprite>& dest,
                                double speed = 60, int32_t maxTime = 0);
  // Stops the source, then accelerates it toward dest under the given limits.
  static void accelerateTowardsObject(const runtime::Ref<VxSprite>& source, const runtime::Ref<VxSprite>& dest,
                                      double acceleration, double maxXSpeed, double maxYSpeed);
  // As the object forms; a weak target goes back to its pool.
  static void dedaTowardsPoint(const runtime::Ref<VxSprite>& source, const runtime::Ref<VxPoint>& target,
                               double speed = 60, int32_t maxTime = 0);
  static void accelerateTowardsPoint(const runtime::Ref<VxSprite>& source, const runtime::Ref<VxPoint>& target,
                                     double acceleration, double maxXSpeed, double maxYSpeed);
  // A pooled point (owned by the caller) along the facing; other facings point right.
  static runtime::Ref<VxPoint> velocityFromFacing(const runtime::Ref<VxSprite>& sprite, double speed);
};

}  // namespace vorn::math
