/*
 * Ties an animation to its controller and name, and passes its frame number on to the controller.
 */
#include "vorn/animation/VxBaseAnimation.h"

#include "runtime/Reflect.h"
#include "vorn/animation/VxAnimationController.h"

namespace vorn::animation {

using runtime::Dynamic;
using runtime::Ref;

// Sets curIndex directly, not through set_curIndex, so binding an animation does not move the
// sprite.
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

// After this the lock in set_curIndex gives null, so a later write only stores the number.
void VxBaseAnimation::destroy() {
  parent.reset();
  name.clear();
}

void VxBaseAnimation::update() {}

Ref<VxBaseAnimation> VxBaseAnimation::clone(const Ref<VxAnimationController>&) { return nullptr; }

}  // namespace vorn::animation
