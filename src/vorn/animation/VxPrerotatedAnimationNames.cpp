/*
 * Publishes the angle-driven animation by name, adding its own members to those of the base class.
 */
#include "vorn/animation/VxPrerotatedAnimation.h"

#include <cmath>
#include <string>
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/animation/VxAnimationController.h"

namespace vorn::animation {

using runtime::Dynamic;
using runtime::Ref;

const runtime::ClassInfo& VxPrerotatedAnimation::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.animation.VxPrerotatedAnimation", &VxBaseAnimation::staticClass(), [](runtime::ClassInfo& c) {
        // Writing baked does not recompute rotations, which init derives: a step of 45 gives 8,
        // and setting baked to 90 afterwards leaves 8. Writing angle runs set_angle and can change
        // the frame.
        runtime::ClassBuilder<VxPrerotatedAnimation>(c)
            .staticProp("PREROTATED", [] { return Dynamic(PREROTATED); })
            .var("rotations", &VxPrerotatedAnimation::rotations)
            .var("baked", &VxPrerotatedAnimation::baked)
            .prop("angle", &VxPrerotatedAnimation::angle, &VxPrerotatedAnimation::set_angle)
            .method(VORN_METHOD(VxPrerotatedAnimation, set_angle));
      });
  return info;
}

}  // namespace vorn::animation
