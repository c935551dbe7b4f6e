#pragma once
// Static angle operations: degrees and radians, limits, polar and Cartesian
// coordinates, and incrementally rotated sine and cosine tables.

#include <cstdint>
#include <vector>

#include "runtime/Object.h"
#include "runtime/Ref.h"

namespace vorn {
class VxSprite;
}

namespace vorn::math {

class VxPoint;

class VxAngle : public runtime::Object {
  VORN_CLASS()

 public:
  // Made by the last sinCosGenerator, replaced as a whole by each call.
  static inline std::vector<double> cosTable;
  static inline std::vector<double> sinTable;

  static void staticInit();

  static double get_TO_DEG();
  static double get_TO_RAD();

  static double asDegrees(double radians);
  static double asRadians(double degrees);
  // Clamps to -180 .. 180 without reducing by whole turns.
  static double wrapAngle(double angle);
  static double angleLimit(double angle, double min, double max);
  // Write through the point's setters; a null point is taken from the pool.
  static runtime::Ref<VxPoint> getCartesianCoords(double radius, double angle,
                                                  runtime::Ref<VxPoint> point = nullptr);
  static runtime::Ref<VxPoint> getPolarCoords(double x, double y, runtime::Ref<VxPoint> point = nullptr);
  // The tables are not normalised: the starts set amplitude and phase.
  static void sinCosGenerator(int32_t length, double sinStart = 1, double cosStart = 1, double frequency = 1);

  // From a's anchor (position plus origin) to b's, in radians unless asked for degrees.
  static double angleBetween(const runtime::Ref<VxSprite>& a, const runtime::Ref<VxSprite>& b,
                             bool asDegrees = false);
  // Leaves a weak target out of its pool: the caller still reads it.
  static double angleBetweenPoint(const runtime::Ref<VxSprite>& sprite, const runtime::Ref<VxPoint>& target,
                                  bool asDegrees = false);
};

}  // namespace vorn::math
