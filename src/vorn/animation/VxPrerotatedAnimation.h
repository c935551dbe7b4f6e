#pragma once
// The angle-driven animation of a sprite whose sheet holds pre-rotated copies
// of one image: set_angle shows the copy nearest the angle, whatever the
// controller's current animation.

#include <cstdint>
#include <string_view>

#include "vorn/animation/VxBaseAnimation.h"

namespace vorn::animation {

class VxPrerotatedAnimation : public VxBaseAnimation {
  VORN_CLASS()
 public:
  static constexpr std::string_view PREROTATED = "prerotated_animation";

  int32_t rotations = 0;
  double baked = 0;  // degrees between two copies

  void init(const runtime::Ref<VxAnimationController>& parent, double baked);

  int32_t set_curIndex(int32_t value) override;
  runtime::Ref<VxBaseAnimation> clone(const runtime::Ref<VxAnimationController>& parent) override;
  // With no usable step (baked <= 0 or no rotations) only the angle is stored.
  virtual double set_angle(double value);
  double get_angle() const { return angle; }

 protected:
  // Written only through its setter, which subclasses override, or by the
  // class and its subclasses.
  double angle = 0;
};

}  // namespace vorn::animation
