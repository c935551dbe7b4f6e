/*
 * Converts between degrees and radians, limits angles, changes between polar and Cartesian
 * coordinates and measures directions between sprites and points. The standard trigonometric
 * functions work in radians, so degree values are converted on the way in or out. The only state
 * is the pair of tables that sinCosGenerator rebuilds and staticInit empties.
 */
#include "vorn/math/VxAngle.h"

#include <cmath>
#include <numbers>

#include "runtime/Reflect.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxPoint.h"

namespace vorn::math {

using runtime::CallArgs;
using runtime::Dynamic;

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

void VxAngle::staticInit() {
  cosTable = {};
  sinTable = {};
  staticClass();
}

double VxAngle::get_TO_DEG() { return 180 / kPi; }

double VxAngle::get_TO_RAD() { return kPi / 180; }

double VxAngle::asDegrees(double radians) { return (180 / kPi) * radians; }

double VxAngle::asRadians(double degrees) { return (kPi / 180) * degrees; }

// Passing one limit lands on the opposite one, however far past it the angle is: 190 and 540 both
// give -180, and -190 gives 180. Exactly 180 and -180 stay as they are.
double VxAngle::wrapAngle(double angle) {
  if (angle > 180) return -180;
  if (angle < -180) return 180;
  return angle;
}

double VxAngle::angleLimit(double angle, double min, double max) {
  if (angle > max) return max;
  if (angle < min) return min;
  return angle;
}

runtime::Ref<VxPoint> VxAngle::getCartesianCoords(double radius, double angle, runtime::Ref<VxPoint> point) {
  if (!point) point = VxPoint::get();
  double r = (kPi / 180) * angle;
  point->set_x(std::cos(r) * radius);
  point->set_y(radius * std::sin(r));
  return point;
}

// The result is packed as length in x and degrees in y: (0, 5) gives x 5 and y 90.
runtime::Ref<VxPoint> VxAngle::getPolarCoords(double x, double y, runtime::Ref<VxPoint> point) {
  if (!point) point = VxPoint::get();
  point->set_x(std::sqrt(x * x + y * y));
  point->set_y(std::atan2(y, x) * (180 / kPi));
  return point;
}

void VxAngle::sinCosGenerator(int32_t length, double sinStart, double cosStart, double frequency) {
  cosTable = std::vector<double>();
  sinTable = std::vector<double>();
  if (length <= 0) return;
  // The phase advanced per entry; at frequency 1 the whole table spans about half a turn.
  const double f = (frequency * kPi) / length;
  double s = sinStart;
  double c = cosStart;
  for (int32_t i = 0; i < length; ++i) {
    // The sine step below uses this new c, not the previous one; with both old values the
    // amplitude would grow at every step. The starts themselves are not stored: length 4 with the
    // defaults gives f 0.785, so the first entries are 0.215 and 1.169.
    c = c - f * s;
    cosTable.push_back(c);
    s = s + f * c;
    sinTable.push_back(s);
  }
}

// Zero points towards +x and 90 degrees towards +y, unlike VxPoint::angleBetween, where zero
// points towards -y.
double VxAngle::angleBetween(const runtime::Ref<VxSprite>& a, const runtime::Ref<VxSprite>& b, bool asDegrees) {
  const double dx = b->get_x() + b->origin->x - (a->get_x() + a->origin->x);
  const double dy = b->get_y() + b->origin->y - (a->get_y() + a->origin->y);
  const double r = std::atan2(dy, dx);
  return asDegrees ? r * (180 / kPi) : r;
}

double VxAngle::angleBetweenPoint(const runtime::Ref<VxSprite>& sprite, const runtime::Ref<VxPoint>& target,
                                  bool asDegrees) {
  const double dx = target->x - (sprite->get_x() + sprite->origin->x);
  const double dy = target->y - (sprite->get_y() + sprite->origin->y);
  const double r = std::atan2(dy, dx);
  return asDegrees ? r * (180 / kPi) : r;
}

}  // namespace vorn::math
