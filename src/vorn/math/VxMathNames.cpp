/*
 * Describes the static math functions so that they can be called by name. Only methods are
 * registered; the numeric constants of the class are not among the entries.
 */
#include "vorn/math/VxMath.h"

#include "runtime/Reflect.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRect.h"
#include "vorn/util/GeomRecord.h"

namespace vorn::math {

const runtime::ClassInfo& VxMath::staticClass() {
  using runtime::required;
  // Built once, on the first call. The required marks give zero-based positions of sprite, point
  // and rectangle references that the functions dereference without a null check. For
  // pointInVxRect that is position 2, after the two coordinates. A new function that dereferences
  // a reference argument needs the same mark.
  static const runtime::ClassInfo info("vorn.math.VxMath", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxMath>(c)
        .method(VORN_METHOD(VxMath, bound))
        .method(VORN_METHOD(VxMath, inBounds))
        .method(VORN_METHOD(VxMath, lerp))
        .method(VORN_METHOD(VxMath, roundDecimal))
        .method(VORN_METHOD(VxMath, getDecimals))
        .method(VORN_METHOD(VxMath, equal))
        .method(VORN_METHOD(VxMath, numericComparison))
        .method(VORN_METHOD(VxMath, signOf))
        .method(VORN_METHOD(VxMath, sameSign))
        .method(VORN_METHOD(VxMath, isOdd))
        .method(VORN_METHOD(VxMath, isEven))
        .method(VORN_METHOD(VxMath, maxAdd))
        .method(VORN_METHOD(VxMath, wrapValue))
        .method(VORN_METHOD(VxMath, pointInCoordinates))
        .method(VORN_METHOD(VxMath, pointInVxRect), required(2))
        .method(VORN_METHOD(VxMath, pointInRectangle))
        .method(VORN_METHOD(VxMath, dotProduct))
        .method(VORN_METHOD(VxMath, vectorLength))
        .method(VORN_METHOD(VxMath, getDistance), required(0, 1))
        .method(VORN_METHOD(VxMath, distanceBetween), required(0, 1))
        .method(VORN_METHOD(VxMath, isDistanceWithin), required(0, 1))
        .method(VORN_METHOD(VxMath, distanceToPoint), required(0, 1))
        .method(VORN_METHOD(VxMath, isDistanceToPointWithin), required(0, 1));
  });
  // The object has static storage, so callers may keep this reference.
  return info;
}

}  // namespace vorn::math
