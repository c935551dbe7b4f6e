#include "vorn/animation/VxPrerotatedAnimation.h"

#include <cmath>
#include <string>

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/animation/VxAnimationController.h"

namespace vorn::animation {

using runtime::Dynamic;
using runtime::Ref;

void VxPrerotatedAnimation::init(const Ref<VxAnimationController>& owner, double step) {
  angle = 0;
  VxBaseAnimation::init(owner, std::string(PREROTATED));
  baked = step;
  rotations = runtime::floorInt(360 / baked + 0.5);
}

int32_t VxPrerotatedAnimation::set_curIndex(int32_t value) {
  curIndex = value;
  // The angle drives the frame whatever animation is current.
  if (const Ref<VxAnimationController> owner = parent.lock()) owner->set_frameIndex(value);
  return value;
}

double VxPrerotatedAnimation::set_angle(double value) {
  if (baked > 0 && rotations >= 1) {
    const int32_t oldIndex = curIndex;
    // Floor before the wrap, so -0.5 becomes 359. The wrap is a remainder,
    // not a loop, so that a non-finite angle cannot spin.
    int32_t a = runtime::floorInt(std::fmod(value, 360.0)) % 360;
    if (a < 0) a += 360;
    const int32_t n = runtime::floorInt(a / baked + 0.5) % rotations;
    if (n != oldIndex) set_curIndex(n);
  }
  angle = value;
  return value;
}

Ref<VxBaseAnimation> VxPrerotatedAnimation::clone(const Ref<VxAnimationController>& owner) {
  return runtime::make<VxPrerotatedAnimation>(owner, baked);
}

}  // namespace vorn::animation
