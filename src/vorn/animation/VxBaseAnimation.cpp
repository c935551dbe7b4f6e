#include "vorn/animation/VxBaseAnimation.h"

#include "runtime/Reflect.h"
#include "vorn/animation/VxAnimationController.h"

namespace vorn::animation {

using runtime::Dynamic;
using runtime::Ref;

void VxBaseAnimation::init(const Ref<VxAnimationController>& owner, const std::string& animName) {
  parent = owner;
  name = animName;
  curIndex = 0;
}

int32_t VxBaseAnimation::set_curIndex(int32_t value) {
  curIndex = value;
  const Ref<VxAnimationController> owner = parent.lock();
  // Only the current animation moves the sprite; others just keep their number.
  if (owner && owner->get_curAnim().get() == this) owner->set_frameIndex(value);
  return value;
}

void VxBaseAnimation::destroy() {
  parent.reset();
  name.clear();
}

void VxBaseAnimation::update() {}

Ref<VxBaseAnimation> VxBaseAnimation::clone(const Ref<VxAnimationController>&) { return nullptr; }

const runtime::ClassInfo& VxBaseAnimation::staticClass() {
  using runtime::CallArgs;
  static const runtime::ClassInfo info(
      "vorn.animation.VxBaseAnimation", &Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<VxBaseAnimation>(c)
            .accessors(
                "parent", [](VxBaseAnimation& a) { return Dynamic(a.parent.lock()); },
                [](VxBaseAnimation& a, const Dynamic& v) { a.parent = runtime::castDynamic<Ref<VxAnimationController>>(v); })
            .var("name", &VxBaseAnimation::name)
            .prop("curIndex", &VxBaseAnimation::curIndex, &VxBaseAnimation::set_curIndex)
            .method("set_curIndex",
                    [](VxBaseAnimation& a, const CallArgs& args) { return Dynamic(a.set_curIndex(args.integer(0))); })
            .method("destroy", &VxBaseAnimation::destroy)
            .method("update", &VxBaseAnimation::update)
            .method("clone", [](VxBaseAnimation& a, const CallArgs& args) {
              return Dynamic(a.clone(args.obj<VxAnimationController>(0)));
            });
      });
  return info;
}

}  // namespace vorn::animation
