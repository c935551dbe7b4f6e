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

namespace {

// The platform rectangle is a plain value, so by name it comes as a record
// (or any object) with the fields x, y, width and height.
platform::geom::Rectangle rectangleArg(const Dynamic& v) {
  auto field = [&v](const char* name) {
    if (auto record = v.asRecord()) return record->get(name).asFloat();
    return runtime::getField(v.asObject(), name).asFloat();
  };
  return {field("x"), field("y"), field("width"), field("height")};
}

}  // namespace

void VxMath::staticInit() { staticClass(); }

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
  int32_t r = runtime::floorInt(value * m + 0.5);
  return r / m;
}

int32_t VxMath::getDecimals(double n) {
  std::string text = runtime::formatFloat(n);
  auto dot = text.find('.');
  if (dot == std::string::npos) return 0;
  return static_cast<int32_t>(text.size() - dot - 1);
}

bool VxMath::equal(double a, double b, double diff) { return std::fabs(a - b) <= diff; }

int32_t VxMath::numericComparison(double a, double b) {
  if (a < b) return -1;
  if (b < a) return 1;
  return 0;
}

int32_t VxMath::signOf(double n) { return n < 0 ? -1 : 1; }

bool VxMath::sameSign(double a, double b) { return (a < 0) == (b < 0); }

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
  if (d >= max) d = runtime::toInt(std::fmod(d, max));
  while (d < 0) d = runtime::wrapAdd(d, max);
  return d;
}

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

const runtime::ClassInfo& VxMath::staticClass() {
  static const runtime::ClassInfo info("vorn.math.VxMath", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxMath>(c)
        .staticMethod("bound", [](const CallArgs& a) { return Dynamic(bound(a.num(0), a.optNum(1), a.optNum(2))); })
        .staticMethod("inBounds",
                      [](const CallArgs& a) { return Dynamic(inBounds(a.num(0), a.optNum(1), a.optNum(2))); })
        .staticMethod("lerp", [](const CallArgs& a) { return Dynamic(lerp(a.num(0), a.num(1), a.num(2))); })
        .staticMethod("roundDecimal",
                      [](const CallArgs& a) { return Dynamic(roundDecimal(a.num(0), a.integer(1))); })
        .staticMethod("getDecimals", [](const CallArgs& a) { return Dynamic(getDecimals(a.num(0))); })
        .staticMethod("equal",
                      [](const CallArgs& a) { return Dynamic(equal(a.num(0), a.num(1), a.num(2, 0.00001))); })
        .staticMethod("numericComparison",
                      [](const CallArgs& a) { return Dynamic(numericComparison(a.num(0), a.num(1))); })
        .staticMethod("signOf", [](const CallArgs& a) { return Dynamic(signOf(a.num(0))); })
        .staticMethod("sameSign", [](const CallArgs& a) { return Dynamic(sameSign(a.num(0), a.num(1))); })
        .staticMethod("isOdd", [](const CallArgs& a) { return Dynamic(isOdd(a.num(0))); })
        .staticMethod("isEven", [](const CallArgs& a) { return Dynamic(isEven(a.num(0))); })
        .staticMethod("maxAdd",
                      [](const CallArgs& a) {
                        return Dynamic(maxAdd(a.integer(0), a.integer(1), a.integer(2), a.integer(3, 0)));
                      })
        .staticMethod("wrapValue",
                      [](const CallArgs& a) { return Dynamic(wrapValue(a.integer(0), a.integer(1), a.integer(2))); })
        .staticMethod("pointInCoordinates",
                      [](const CallArgs& a) {
                        return Dynamic(pointInCoordinates(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4), a.num(5)));
                      })
        .staticMethod("pointInVxRect",
                      [](const CallArgs& a) {
                        return Dynamic(pointInVxRect(a.num(0), a.num(1), a.require<VxRect>(2)));
                      })
        .staticMethod("pointInRectangle",
                      [](const CallArgs& a) {
                        return Dynamic(pointInRectangle(a.num(0), a.num(1), rectangleArg(a[2])));
                      })
        .staticMethod("dotProduct",
                      [](const CallArgs& a) { return Dynamic(dotProduct(a.num(0), a.num(1), a.num(2), a.num(3))); })
        .staticMethod("vectorLength", [](const CallArgs& a) { return Dynamic(vectorLength(a.num(0), a.num(1))); })
        .staticMethod("getDistance",
                      [](const CallArgs& a) { return Dynamic(getDistance(a.require<VxPoint>(0), a.require<VxPoint>(1))); })
        .staticMethod("distanceBetween",
                      [](const CallArgs& a) {
                        return Dynamic(distanceBetween(a.require<VxSprite>(0), a.require<VxSprite>(1)));
                      })
        .staticMethod("isDistanceWithin",
                      [](const CallArgs& a) {
                        return Dynamic(isDistanceWithin(a.require<VxSprite>(0), a.require<VxSprite>(1), a.num(2),
                                                        a.boolean(3)));
                      })
        .staticMethod("distanceToPoint",
                      [](const CallArgs& a) {
                        return Dynamic(distanceToPoint(a.require<VxSprite>(0), a.require<VxPoint>(1)));
                      })
        .staticMethod("isDistanceToPointWithin", [](const CallArgs& a) {
          return Dynamic(
              isDistanceToPointWithin(a.require<VxSprite>(0), a.require<VxPoint>(1), a.num(2), a.boolean(3)));
        });
  });
  return info;
}

}  // namespace vorn::math
