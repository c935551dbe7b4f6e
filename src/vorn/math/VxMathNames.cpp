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
