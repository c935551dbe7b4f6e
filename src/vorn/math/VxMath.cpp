/*
 * Implements stateless number, bounds and distance helpers. The sprite functions share one
 * squared-distance helper that measures from anchors, and take a square root only when the caller
 * wants the distance itself. Functions that release a weak point read its coordinates first,
 * because once it is back in the pool it may be handed out again with other values.
 */
#include "vorn/math/VxMath.h"

#include <cmath>
#include <string>

#include "runtime/Number.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Reflect.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRect.h"

namespace vorn::math {

using runtime::CallArgs;
using runtime::Dynamic;

void VxMath::staticInit() { staticClass(); }

// The lower bound is applied first and the upper one to its result, so bound(5, 10, 3) rises to 10
// and then drops to 3.
double VxMath::bound(double value, std::optional<double> min, std::optional<double> max) {
  double lo = min && *min > value ? *min : value;
  return max && lo > *max ? *max : lo;
}

bool VxMath::inBounds(double value, std::optional<double> min, std::optional<double> max) {
  return (!min || value >= *min) && (!max || value <= *max);
}

double VxMath::lerp(double a, double b, double ratio) { return (b - a) * ratio + a; }

double VxMath::roundDecimal(double value, int32_t precision) {
  double m = 1;
  for (int32_t i = 0; i < precision; ++i) m *= 10;
  // Adding a half before the floor rounds to nearest: 1.257 at precision 2 becomes 126.2, then
  // 126, then 1.26, and -2.5 at precision 0 gives -2. A negative precision skips the loop and
  // rounds to a whole number.
  int32_t r = runtime::floorInt(value * m + 0.5);
  return r / m;
}

// Counts the characters after the dot in the formatted text, so 1.25 gives 4 - 1 - 1 = 2. The
// answer depends on how formatFloat writes the number.
int32_t VxMath::getDecimals(double n) {
  std::string text = runtime::formatFloat(n);
  auto dot = text.find('.');
  if (dot == std::string::npos) return 0;
  return static_cast<int32_t>(text.size() - dot - 1);
}

bool VxMath::equal(double a, double b, double diff) { return std::fabs(a - b) <= diff; }

// NaN fails both comparisons and so counts as equal to everything, which is no consistent order
// for sorting.
int32_t VxMath::numericComparison(double a, double b) {
  if (a < b) return -1;
  if (b < a) return 1;
  return 0;
}

// Zero counts as positive, here and in sameSign: sameSign(0, 5) is true and sameSign(0, -5) is
// false.
int32_t VxMath::signOf(double n) { return n < 0 ? -1 : 1; }

bool VxMath::sameSign(double a, double b) { return (a < 0) == (b < 0); }

// Testing the low bit also works for negative numbers, where a remainder by 2 would give -1: -3 is
// odd.
bool VxMath::isOdd(double n) { return (runtime::toInt(n) & 1) != 0; }

bool VxMath::isEven(double n) { return (runtime::toInt(n) & 1) == 0; }

int32_t VxMath::maxAdd(int32_t value, int32_t amount, int32_t max, int32_t min) {
  int32_t s = runtime::wrapAdd(value, amount);
  if (s > max) return max;
  if (s < min) return min;
  return s;
}

int32_t VxMath::wrapValue(int32_t value, int32_t amount, int32_t max) {
  // Below 1 there is no range to wrap into and the loop below would never end.
  if (max < 1) throw runtime::Error("VxMath.wrapValue: max must be at least 1");
  int32_t d = runtime::wrapAdd(value, amount);
  // Brings a sum past the top back into range: 8 plus 5 with max 10 gives 13, then 3. Negative
  // sums are raised by the loop below instead: 1 minus 3 with max 5 gives -2, then 3.
  if (d >= max) d = runtime::toInt(std::fmod(d, max));
  while (d < 0) d = runtime::wrapAdd(d, max);
  return d;
}

// A negative width or height contains no point, since the far edge then lies before the near one.
bool VxMath::pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double width,
                                double height) {
  return pointX >= rectX && pointX <= rectX + width && pointY >= rectY && pointY <= rectY + height;
}

bool VxMath::pointInVxRect(double pointX, double pointY, const runtime::Ref<VxRect>& rect) {
  return pointX >= rect->x && pointX <= rect->x + rect->width && pointY >= rect->y &&
         pointY <= rect->y + rect->height;
}

bool VxMath::pointInRectangle(double pointX, double pointY, const platform::geom::Rectangle& rect) {
  return pointX >= rect.x && pointX <= rect.right() && pointY >= rect.y && pointY <= rect.bottom();
}

double VxMath::dotProduct(double ax, double ay, double bx, double by) { return ax * bx + ay * by; }

double VxMath::vectorLength(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

double VxMath::getDistance(const runtime::Ref<VxPoint>& p1, const runtime::Ref<VxPoint>& p2) {
  double dx = p1->x - p2->x;
  double dy = p1->y - p2->y;
  p1->putWeak();
  p2->putWeak();
  return std::sqrt(dx * dx + dy * dy);
}

namespace {

// The squared distance between a sprite's anchor and a point.
double squaredToAnchor(const VxSprite& s, double x, double y) {
  const double dx = s.get_x() + s.origin->x - x;
  const double dy = s.get_y() + s.origin->y - y;
  return dx * dx + dy * dy;
}

double squaredBetween(const VxSprite& a, const VxSprite& b) {
  return squaredToAnchor(a, b.get_x() + b.origin->x, b.get_y() + b.origin->y);
}

}  // namespace

int32_t VxMath::distanceBetween(const runtime::Ref<VxSprite>& a, const runtime::Ref<VxSprite>& b) {
  return runtime::toInt(std::sqrt(squaredBetween(*a, *b)));
}

bool VxMath::isDistanceWithin(const runtime::Ref<VxSprite>& a, const runtime::Ref<VxSprite>& b, double distance,
                              bool includeEqual) {
  // Comparing squares avoids the root and keeps the fraction: anchors offset by (1, 1) have d2 = 2
  // and are not within 1, although distanceBetween truncates 1.414 to 1.
  const double d2 = squaredBetween(*a, *b);
  return includeEqual ? distance * distance >= d2 : distance * distance > d2;
}

int32_t VxMath::distanceToPoint(const runtime::Ref<VxSprite>& sprite, const runtime::Ref<VxPoint>& target) {
  const double d2 = squaredToAnchor(*sprite, target->x, target->y);
  target->putWeak();
  return runtime::toInt(std::sqrt(d2));
}

bool VxMath::isDistanceToPointWithin(const runtime::Ref<VxSprite>& sprite, const runtime::Ref<VxPoint>& target,
                                     double distance, bool includeEqual) {
  const double d2 = squaredToAnchor(*sprite, target->x, target->y);
  target->putWeak();
  return includeEqual ? d2 <= distance * distance : d2 < distance * distance;
}

}  // namespace vorn::math
