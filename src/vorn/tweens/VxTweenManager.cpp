#include "vorn/tweens/VxTweenManager.h"

#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/system/frontEnds/SignalFrontEnd.h"
#include "vorn/tweens/VxTween.h"

namespace vorn::tweens {

using runtime::Ref;

namespace {

runtime::Callback<void()> clearOf(VxTweenManager* manager) {
  return runtime::Callback<void()>::bind(manager, &VxTweenManager::clear);
}

}  // namespace

void VxTweenManager::init() {
  staticClass();
  VxBasic::init();
  visible = false;
  if (VxG::signals) VxG::signals->stateSwitched->add(clearOf(this));
}

void VxTweenManager::destroy() {
  clear();
  if (VxG::signals) VxG::signals->stateSwitched->remove(clearOf(this));
  VxBasic::destroy();
}

void VxTweenManager::update() {
  // Tweens started from a callback are advanced in this same pass; tweens
  // removed meanwhile leave an empty slot, compacted afterwards.
  for (std::size_t i = 0; i < _tweens.size(); ++i) {
    Ref<VxTween> tween = _tweens[i];
    if (tween && tween->active) tween->update();
  }
  for (std::size_t i = _tweens.size(); i-- > 0;)
    if (!_tweens[i] || _tweens[i]->finished) _tweens.erase(_tweens.begin() + static_cast<std::ptrdiff_t>(i));
}

void VxTweenManager::add(const Ref<VxTween>& tween) {
  if (tween) _tweens.push_back(tween);
}

void VxTweenManager::remove(const Ref<VxTween>& tween) {
  for (std::size_t i = 0; i < _tweens.size(); ++i)
    if (_tweens[i] == tween) _tweens[i] = nullptr;
}

void VxTweenManager::clear() {
  for (std::size_t i = 0; i < _tweens.size(); ++i)
    if (_tweens[i]) _tweens[i]->active = false;
  _tweens.clear();
}

const runtime::ClassInfo& VxTweenManager::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.tweens.VxTweenManager", &VxBasic::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<VxTweenManager>(c)
            .method("destroy", &VxTweenManager::destroy)
            .method("update", &VxTweenManager::update)
            .method("clear", &VxTweenManager::clear)
            .creatable();
      });
  return info;
}

}  // namespace vorn::tweens
