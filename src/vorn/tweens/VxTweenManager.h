#pragma once
// Owns every tween of the running game and advances the active ones once per
// step, as a plugin of the plugin front end. Runs that end in a step are
// finished only after every tween of the step has been updated, so completion
// callbacks, loop restarts and removals never disturb the walk. A state switch
// clears the list without calling any callback.

#include <type_traits>
#include <vector>

#include "vorn/VxBasic.h"

namespace vorn::tweens {

class VxTween;

class VxTweenManager : public VxBasic {
  VORN_CLASS()
 public:
  using TweenList = std::vector<runtime::Ref<VxTween>>;

  // In the order added, except where a removal moved the last one into a freed place.
  TweenList _tweens;

  void init();

  // Unregisters from the state switch; the list is left as it is.
  void destroy() override;
  void update() override;
  // Appends the tween (a tween added twice is listed twice) and starts it
  // when asked; none is not added. Returns the tween.
  virtual runtime::Ref<VxTween> add(const runtime::Ref<VxTween>& tween, bool start = false);
  template <class T>
    requires(std::is_base_of_v<VxTween, T> && !std::is_same_v<T, VxTween>)
  runtime::Ref<T> add(const runtime::Ref<T>& tween, bool start = false) {
    add(runtime::Ref<VxTween>(tween), start);
    return tween;
  }
  // Deactivates and destroys the tween, then takes its first entry out by
  // moving the last one into its place. Returns the tween.
  virtual runtime::Ref<VxTween> remove(const runtime::Ref<VxTween>& tween);
  // Removes the first entry until none is left: A, B, C, D go as A, D, C, B.
  virtual void clear();

 private:
  // The finished tweens of a step, kept so that steps allocate nothing.
  TweenList _finished;
};

}  // namespace vorn::tweens
