#include "vorn/tweens/VxTweenManager.h"

#include <utility>

#include "vorn/VxG.h"
#include "vorn/system/frontEnds/SignalFrontEnd.h"
#include "vorn/tweens/VxTween.h"
#include "vorn/util/VxArrayUtil.h"

namespace vorn::tweens {

using runtime::Ref;

namespace {

runtime::Callback<void()> clearOf(VxTweenManager* manager) {
  return runtime::Callback<void()>::bind(manager, &VxTweenManager::clear);
}

}  // namespace

void VxTweenManager::init() {
  staticClass();  // registers the class for lookup by name
  _tweens.clear();
  VxBasic::init();
  set_visible(false);
  if (VxG::signals) VxG::signals->stateSwitched->add(clearOf(this));
}

void VxTweenManager::destroy() {
  VxBasic::destroy();
  if (VxG::signals) VxG::signals->stateSwitched->remove(clearOf(this));
}

void VxTweenManager::update() {
  // Taken out for the step, so that a step run from inside a callback keeps a list of its own.
  TweenList finished = std::move(_finished);
  finished.clear();
  // As long as the list: a step with more ends than any before allocates nothing.
  finished.reserve(_tweens.size());
  // The length is read again after every tween: tweens made during the walk
  // are updated in the same walk.
  for (std::size_t i = 0; i < _tweens.size(); ++i) {
    Ref<VxTween> tween = _tweens[i];
    if (!tween->active) continue;
    tween->update();
    if (tween->finished) finished.push_back(std::move(tween));
  }
  for (std::size_t i = 0; i < finished.size(); ++i) {
    // A callback that ran before may have cancelled a tween met in the walk.
    // A destroyed tween is not finished (nor restarted) again, and an entry
    // it may still have (it was listed twice) goes too.
    if (!finished[i]->_destroyed)
      finished[i]->finish();
    else
      util::VxArrayUtil::fastSplice(_tweens, finished[i]);
  }
  finished.clear();
  _finished = std::move(finished);
}

Ref<VxTween> VxTweenManager::add(const Ref<VxTween>& tween, bool start) {
  if (!tween) return nullptr;
  _tweens.push_back(tween);
  if (start) tween->start();
  return tween;
}

Ref<VxTween> VxTweenManager::remove(const Ref<VxTween>& tween) {
  if (!tween) return nullptr;
  tween->active = false;
  tween->destroy();
  util::VxArrayUtil::fastSplice(_tweens, tween);
  return tween;
}

void VxTweenManager::clear() {
  while (!_tweens.empty()) remove(Ref<VxTween>(_tweens[0]));
}

}  // namespace vorn::tweens
