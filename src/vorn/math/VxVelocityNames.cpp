#include "vorn/math/VxVelocity.h"

#include <cmath>

#include "runtime/Reflect.h"
#include "runtime/Number.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxAngle.h"
#include "vorn/math/VxMath.h"
#include "vorn/math/VxPoint.h"

namespace vorn::math {

const runtime::ClassInfo& VxVelocity::staticClass() {
  using runtime::CallArgs;
  using runtime::Dynamic;
  static const runtime::ClassInfo info("vorn.math.VxVelocity", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxVelocity>(c)
        .staticMethod("computeVelocity",
                      [](const CallArgs& a) {
                        return Dynamic(computeVelocity(a.num(0), a.num(1), a.num(2), a.num(3)));
                      })
        .staticMethod("velocityFromAngle",
                      [](const CallArgs& a) { return Dynamic(velocityFromAngle(a.num(0), a.num(1))); })
        .staticMethod("dedaTowardsObject",
                      [](const CallArgs& a) {
                        dedaTowardsObject(a.require<VxSprite>(0), a.require<VxSprite>(1), a.num(2, 60), a.integer(3));
                        return Dynamic();
                      })
        .staticMethod("accelerateTowardsObject",
                      [](const CallArgs& a) {
                        accelerateTowardsObject(a.require<VxSprite>(0), a.require<VxSprite>(1), a.num(2), a.num(3),
                                                a.num(4));
                        return Dynamic();
                      })
        .staticMethod("dedaTowardsPoint",
                      [](const CallArgs& a) {
                        dedaTowardsPoint(a.require<VxSprite>(0), a.require<VxPoint>(1), a.num(2, 60), a.integer(3));
                        return Dynamic();
                      })
        .staticMethod("accelerateTowardsPoint",
                      [](const CallArgs& a) {
                        accelerateTowardsPoint(a.require<VxSprite>(0), a.require<VxPoint>(1), a.num(2), a.num(3),
                                               a.num(4));
                        return Dynamic();
                      })
        .staticMethod("velocityFromFacing", [](const CallArgs& a) {
          return Dynamic(velocityFromFacing(a.require<VxSprite>(0), a.num(1)));
        });
  });
  return info;
}

}  // namespace vorn::math
