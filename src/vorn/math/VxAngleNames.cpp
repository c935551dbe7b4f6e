#include "vorn/math/VxAngle.h"

#include <cmath>
#include <numbers>

#include "runtime/Reflect.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxPoint.h"

namespace vorn::math {

using runtime::CallArgs;
using runtime::Dynamic;

const runtime::ClassInfo& VxAngle::staticClass() {
  static const runtime::ClassInfo info("vorn.math.VxAngle", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxAngle>(c)
        .staticProp("TO_DEG", [] { return Dynamic(get_TO_DEG()); })
        .staticProp("TO_RAD", [] { return Dynamic(get_TO_RAD()); })
        .staticProp(
            "cosTable", [] { return runtime::toDynamic(cosTable); },
            [](const Dynamic& v) { cosTable = runtime::castDynamic<std::vector<double>>(v); })
        .staticProp(
            "sinTable", [] { return runtime::toDynamic(sinTable); },
            [](const Dynamic& v) { sinTable = runtime::castDynamic<std::vector<double>>(v); })
        .staticMethod("sinCosGenerator",
                      [](const CallArgs& a) {
                        sinCosGenerator(a.integer(0), a.num(1, 1), a.num(2, 1), a.num(3, 1));
                        return Dynamic();
                      })
        .staticMethod("wrapAngle", [](const CallArgs& a) { return Dynamic(wrapAngle(a.num(0))); })
        .staticMethod("angleLimit",
                      [](const CallArgs& a) { return Dynamic(angleLimit(a.num(0), a.num(1), a.num(2))); })
        .staticMethod("asDegrees", [](const CallArgs& a) { return Dynamic(asDegrees(a.num(0))); })
        .staticMethod("asRadians", [](const CallArgs& a) { return Dynamic(asRadians(a.num(0))); })
        .staticMethod("getCartesianCoords",
                      [](const CallArgs& a) {
                        return Dynamic(getCartesianCoords(a.num(0), a.num(1), a.obj<VxPoint>(2)));
                      })
        .staticMethod("getPolarCoords",
                      [](const CallArgs& a) { return Dynamic(getPolarCoords(a.num(0), a.num(1), a.obj<VxPoint>(2))); })
        .staticMethod("get_TO_DEG", [](const CallArgs&) { return Dynamic(get_TO_DEG()); })
        .staticMethod("get_TO_RAD", [](const CallArgs&) { return Dynamic(get_TO_RAD()); })
        .staticMethod("angleBetween",
                      [](const CallArgs& a) {
                        return Dynamic(angleBetween(a.require<VxSprite>(0), a.require<VxSprite>(1), a.boolean(2)));
                      })
        .staticMethod("angleBetweenPoint", [](const CallArgs& a) {
          return Dynamic(angleBetweenPoint(a.require<VxSprite>(0), a.require<VxPoint>(1), a.boolean(2)));
        });
  });
  return info;
}

}  // namespace vorn::math
