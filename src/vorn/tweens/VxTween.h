#pragma once
// Stand-in for the tweens: only the number tween that sound fades use
// (VxTween::num) and the manager that advances it once per step. There are no
// property, colour or angle tweens, no delays, types or other options.

#include "runtime/Callback.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace vorn::tweens {

class VxTweenManager;

class VxTween : public runtime::Object {
  VORN_CLASS()
 public:
  using TweenFunction = runtime::Callback<void(double)>;
  using EaseFunction = runtime::Callback<double(double)>;
  using Complete = runtime::Callback<void(const runtime::Ref<VxTween>&)>;

  double duration = 1;  // seconds
  bool active = false;
  bool finished = false;
  EaseFunction ease;  // none: linear
  Complete complete;
  double value = 0;
  double _secondsSinceStart = 0;
  double _start = 0;
  double _range = 0;
  TweenFunction _tweenFunction;

  // Made on first use and added to the plugin list (the plugin front end does
  // not make it); dropped by the statics bootstrap.
  static inline runtime::Ref<VxTweenManager> manager;

  // A number tween from `from` to `to` over `duration` seconds, calling the
  // function with each value, started and added to the manager. Options are
  // read by name: "ease" (a function of the progress) and "complete" (given
  // the finished tween).
  static runtime::Ref<VxTween> num(double from, double to, double duration = 1,
                                   const runtime::Ref<runtime::Record>& options = nullptr,
                                   TweenFunction tweenFunction = nullptr);

  // One step of VxG::elapsed seconds.
  virtual void update();
  // Stops the tween and takes it out of the manager.
  virtual void cancel();

  static void staticInit();
};

}  // namespace vorn::tweens
