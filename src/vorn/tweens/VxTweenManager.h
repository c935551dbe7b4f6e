#pragma once
// Stand-in (see VxTween.h): the plugin that advances every started number
// tween once per step and drops them all at a state switch.

#include <vector>

#include "vorn/VxBasic.h"

namespace vorn::tweens {

class VxTween;

class VxTweenManager : public VxBasic {
  VORN_CLASS()
 public:
  using TweenList = std::vector<runtime::Ref<VxTween>>;

  TweenList _tweens;

  void init();

  void destroy() override;
  void update() override;
  virtual void add(const runtime::Ref<VxTween>& tween);
  virtual void remove(const runtime::Ref<VxTween>& tween);
  virtual void clear();
};

}  // namespace vorn::tweens
