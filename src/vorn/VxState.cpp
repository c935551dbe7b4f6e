/*
 * Runs a screen and the substate on top of it. Opening and closing only record a request;
 * tryUpdate, called for each step, applies it and otherwise passes the step on to the substate.
 * The persistent flags decide whether the screen itself still updates and draws beneath an open
 * substate.
 */
#include "vorn/VxState.h"

#include "vorn/VxG.h"
#include "vorn/VxSubState.h"
#include "vorn/system/frontEnds/CameraFrontEnd.h"
#include "vorn/system/frontEnds/InputFrontEnd.h"

namespace vorn {

using runtime::Ref;

void VxState::init(int32_t maxSize) {
  _requestSubStateReset = false;
  destroySubStates = true;
  persistentDraw = true;
  persistentUpdate = false;
  VxTypedGroup::init(maxSize);
}

void VxState::openSubState(const Ref<VxSubState>& requested) {
  _requestSubStateReset = true;
  _requestedSubState = requested;
}

void VxState::closeSubState() {
  _requestSubStateReset = true;
  _requestedSubState = nullptr;
}

void VxState::resetSubState() {
  if (subState) {
    // Must run before destroy, which clears the callback.
    if (subState->closeCallback) subState->closeCallback();
    if (destroySubStates) subState->destroy();
  }
  subState = _requestedSubState;
  if (!subState) return;
  if (!persistentUpdate) VxG::inputs->reset();
  // With destroySubStates off, a closed substate can be opened again, and create must not run on
  // it twice.
  if (!subState->_created) {
    subState->_created = true;
    subState->_parentState = self<VxState>();
    subState->create();
  }
}

void VxState::onResize(int32_t, int32_t) {}

void VxState::tryUpdate() {
  if (persistentUpdate || !subState) update();
  if (_requestSubStateReset) {
    // Cleared first, so a request made while the reset runs survives until the next step.
    _requestSubStateReset = false;
    resetSubState();
  } else if (subState) {
    subState->tryUpdate();
  }
}

void VxState::draw() {
  if (persistentDraw || !subState) VxTypedGroup::draw();
  if (subState) subState->draw();
}

void VxState::destroy() {
  if (subState) {
    subState->destroy();
    subState = nullptr;
  }
  VxTypedGroup::destroy();
}

uint32_t VxState::get_bgColor() const { return VxG::cameras->get_bgColor(); }

uint32_t VxState::set_bgColor(uint32_t color) { return VxG::cameras->set_bgColor(color); }

}  // namespace vorn
