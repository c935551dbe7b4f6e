/*
 * Keeps the list of started timers and ticks them on each update. Timers join and leave through
 * VxTimer's start and cancel, and a state switch empties the list.
 */
#include "vorn/util/VxTimerManager.h"

#include "vorn/VxG.h"
#include "vorn/system/frontEnds/SignalFrontEnd.h"
#include "vorn/util/VxTimer.h"

namespace vorn::util {

using runtime::Ref;

namespace {

// Shared by init and destroy, so that the removal names the same object and method as the
// addition.
runtime::Callback<void()> clearOf(VxTimerManager* manager) {
  return runtime::Callback<void()>::bind(manager, &VxTimerManager::clear);
}

}  // namespace

void VxTimerManager::init() {
  staticClass();  // registers the class for lookup by name
  _timers = std::make_shared<TimerList>();
  VxBasic::init();
  visible = false;
  if (VxG::signals) VxG::signals->stateSwitched->add(clearOf(this));
}

void VxTimerManager::destroy() {
  clear();
  _timers = nullptr;
  if (VxG::signals) VxG::signals->stateSwitched->remove(clearOf(this));
  VxBasic::destroy();
}

void VxTimerManager::update() {
  if (!_timers) return;
  // The length is read again after each tick: timers started from a callback
  // are ticked in this same pass.
  for (std::size_t i = 0; _timers && i < _timers->size(); ++i) {
    Ref<VxTimer> timer = (*_timers)[i];
    // Timers with a period of 0 are not ticked from here.
    if (timer->active && !timer->finished && timer->time > 0) timer->update();
  }
}

void VxTimerManager::add(const Ref<VxTimer>& timer) {
  if (_timers) _timers->push_back(timer);
}

void VxTimerManager::remove(const Ref<VxTimer>& timer) {
  if (!_timers) return;
  for (std::size_t i = 0; i < _timers->size(); ++i) {
    if ((*_timers)[i] != timer) continue;
    (*_timers)[i] = _timers->back();
    _timers->pop_back();
    return;
  }
}

void VxTimerManager::clear() {
  if (!_timers) return;
  while (!_timers->empty()) {
    Ref<VxTimer> timer = _timers->back();
    _timers->pop_back();
    // Without this reset, a later start would take the timer for registered and never add it
    // again.
    timer->_inManager = false;
  }
}

}  // namespace vorn::util
