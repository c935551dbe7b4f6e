/*
 * Describes the static angle functions so that they can be called by name. The two conversion
 * factors are computed by their getters on each read, while the tables are bound to the static
 * variables themselves.
 */
#include "vorn/math/VxAngle.h"

#include "runtime/Reflect.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxPoint.h"

namespace vorn::math {

const runtime::ClassInfo& VxAngle::staticClass() {
  using runtime::Dynamic;
  using runtime::required;
  // Built once, on the first call. The arguments marked required are the sprites and points that
  // the functions dereference unchecked; getCartesianCoords and getPolarCoords carry no mark
  // because they accept a null point.
  static const runtime::ClassInfo info("vorn.math.VxAngle", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxAngle>(c)
        .staticProp("TO_DEG", [] { return Dynamic(get_TO_DEG()); })
        .staticProp("TO_RAD", [] { return Dynamic(get_TO_RAD()); })
        .staticVar("cosTable", &VxAngle::cosTable)
        .staticVar("sinTable", &VxAngle::sinTable)
        .method(VORN_METHOD(VxAngle, sinCosGenerator))
        .method(VORN_METHOD(VxAngle, wrapAngle))
        .method(VORN_METHOD(VxAngle, angleLimit))
        .method(VORN_METHOD(VxAngle, asDegrees))
        .method(VORN_METHOD(VxAngle, asRadians))
        .method(VORN_METHOD(VxAngle, getCartesianCoords))
        .method(VORN_METHOD(VxAngle, getPolarCoords))
        .method(VORN_METHOD(VxAngle, get_TO_DEG))
        .method(VORN_METHOD(VxAngle, get_TO_RAD))
        .method(VORN_METHOD(VxAngle, angleBetween), required(0, 1))
        .method(VORN_METHOD(VxAngle, angleBetweenPoint), required(0, 1));
  });
  return info;
}

}  // namespace vorn::math
