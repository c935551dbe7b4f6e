/*
 * Describes the motion helpers to the runtime, so that they can be called by name; the class has
 * only static methods and registers no fields.
 */
#include "vorn/math/VxVelocity.h"

#include "runtime/Reflect.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxPoint.h"

namespace vorn::math {

const runtime::ClassInfo& VxVelocity::staticClass() {
  using runtime::required;
  static const runtime::ClassInfo info("vorn.math.VxVelocity", &Object::staticClass(), [](runtime::ClassInfo& c) {
    // The required positions are the sprite and target references; speeds, times and limits are
    // left out of them.
    runtime::ClassBuilder<VxVelocity>(c)
        .method(VORN_METHOD(VxVelocity, computeVelocity))
        .method(VORN_METHOD(VxVelocity, velocityFromAngle))
        .method(VORN_METHOD(VxVelocity, dedaTowardsObject), required(0, 1))
        .method(VORN_METHOD(VxVelocity, accelerateTowardsObject), required(0, 1))
        .method(VORN_METHOD(VxVelocity, dedaTowardsPoint), required(0, 1))
        .method(VORN_METHOD(VxVelocity, accelerateTowardsPoint), required(0, 1))
        .method(VORN_METHOD(VxVelocity, velocityFromFacing), required(0));
  });
  return info;
}

}  // namespace vorn::math
