/*
 * Publishes the members common to all animations by name, for the concrete animation classes to
 * inherit through their parent ClassInfo.
 */
#include "vorn/animation/VxBaseAnimation.h"

#include "runtime/Reflect.h"
#include "vorn/animation/VxAnimationController.h"

namespace vorn::animation {

using runtime::Dynamic;
using runtime::Ref;

const runtime::ClassInfo& VxBaseAnimation::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.animation.VxBaseAnimation", &Object::staticClass(), [](runtime::ClassInfo& c) {
        // parent needs lambdas because the field is weak: a read locks it and gives null once the
        // controller is gone, and a write does not keep the controller alive. Writing curIndex may
        // move the sprite.
        runtime::ClassBuilder<VxBaseAnimation>(c)
            .accessors(
                "parent", [](VxBaseAnimation& a) { return Dynamic(a.parent.lock()); },
                [](VxBaseAnimation& a, const Dynamic& v) { a.parent = runtime::castDynamic<Ref<VxAnimationController>>(v); })
            .var("name", &VxBaseAnimation::name)
            .prop("curIndex", &VxBaseAnimation::curIndex, &VxBaseAnimation::set_curIndex)
            .method(VORN_METHOD(VxBaseAnimation, set_curIndex))
            .method(VORN_METHOD(VxBaseAnimation, destroy))
            .method(VORN_METHOD(VxBaseAnimation, update))
            .method(VORN_METHOD(VxBaseAnimation, clone));
      });
  return info;
}

}  // namespace vorn::animation
