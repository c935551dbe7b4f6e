/*
 * Turns the stage's joystick events into pad state and answers queries across the pads. The
 * handlers filter an event through usable, find or make the pad with createByID, then write to it.
 * _gamepads is indexed by device id and may have gaps; _activeGamepads is indexed by position, and
 * a freed position is given to the next new pad. Events write at once, while update, called once
 * per step, ages the buttons. After destroy the device table is null, which the methods that use
 * it test first.
 */
#include "vorn/input/gamepad/VxGamepadManager.h"

#include <cmath>

#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/JoystickEvent.h"
#include "runtime/Reflect.h"
#include "vorn/input/gamepad/VxGamepad.h"
#include "vorn/input/gamepad/VxGamepadButton.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/VxDestroyUtil.h"

namespace vorn::input::gamepad {

using platform::events::JoystickEvent;
using platform::events::Listener;
using runtime::make;
using runtime::Ref;

namespace {

// A ball or hat coordinate through the pad's dead zone; a magnitude equal to
// the dead zone is kept.
double outsideDeadZone(const VxGamepad& pad, double c) { return pad.deadZone > std::fabs(c) ? 0 : c; }

}  // namespace

void VxGamepadManager::init() {
  // The table must exist before the listeners are added, because the handlers use the result of
  // createByID without a null test.
  _gamepads = std::make_shared<GamepadList>();
  Ref<platform::display::Stage> stage = platform::Lib::stage();
  // Without a stage the manager still works on an empty table, but no events reach it.
  if (!stage) return;
  stage->addEventListener(JoystickEvent::AXIS_DEDA, Listener::bind(this, &VxGamepadManager::handleAxisDeda));
  stage->addEventListener(JoystickEvent::BALL_DEDA, Listener::bind(this, &VxGamepadManager::handleBallDeda));
  stage->addEventListener(JoystickEvent::BUTTON_DOWN, Listener::bind(this, &VxGamepadManager::handleButtonDown));
  stage->addEventListener(JoystickEvent::BUTTON_UP, Listener::bind(this, &VxGamepadManager::handleButtonUp));
  stage->addEventListener(JoystickEvent::HAT_DEDA, Listener::bind(this, &VxGamepadManager::handleHatDeda));
  stage->addEventListener(JoystickEvent::DEVICE_REMOVED,
                          Listener::bind(this, &VxGamepadManager::handleDeviceRemoved));
  stage->addEventListener(JoystickEvent::DEVICE_ADDED, Listener::bind(this, &VxGamepadManager::handleDeviceAdded));
}

// Takes a position, not a device id. The result can also be null inside the range, where a removed
// pad left its place empty.
Ref<VxGamepad> VxGamepadManager::getByID(int32_t position) {
  if (position < 0 || static_cast<std::size_t>(position) >= _activeGamepads.size()) return nullptr;
  return _activeGamepads[static_cast<std::size_t>(position)];
}

// Returns the device's pad, making it on first sight. Handlers call this for each event, so a
// device needs no earlier added event. Null comes back only for a negative id or a missing table.
Ref<VxGamepad> VxGamepadManager::createByID(int32_t deviceID) {
  if (deviceID < 0 || !_gamepads) return nullptr;
  auto at = static_cast<std::size_t>(deviceID);
  if (at < _gamepads->size() && (*_gamepads)[at]) return (*_gamepads)[at];
  // The current global dead zone is handed over here; if it is 0, the pad keeps its own default.
  Ref<VxGamepad> pad = make<VxGamepad>(deviceID, globalDeadZone);
  if (at >= _gamepads->size()) _gamepads->resize(at + 1);
  (*_gamepads)[at] = pad;
  bool placed = false;
  std::size_t count = _activeGamepads.size();
  // The first empty position is reused so that the other pads keep theirs. With devices 0 and 1 at
  // positions 0 and 1, removing device 0 and adding device 3 puts device 3 at position 0.
  for (std::size_t i = 0; i < count && !placed; ++i) {
    if (_activeGamepads[i]) continue;
    _activeGamepads[i] = pad;
    placed = true;
  }
  if (!placed) _activeGamepads.push_back(pad);
  // Set when a pad is made, not when it is used: an event from a known device returns earlier and
  // leaves lastActive alone.
  lastActive = pad;
  if (!firstActive) firstActive = pad;
  return pad;
}

// Destroys the pad and clears the references to it in both lists. An unknown or already removed id
// does nothing.
void VxGamepadManager::removeByID(int32_t deviceID) {
  if (deviceID < 0 || !_gamepads || static_cast<std::size_t>(deviceID) >= _gamepads->size()) return;
  Ref<VxGamepad> pad = (*_gamepads)[static_cast<std::size_t>(deviceID)];
  if (!pad) return;
  // pad must keep its value through this call, because the steps below find the remaining
  // references by comparing with it.
  util::VxDestroyUtil::destroy(pad);
  (*_gamepads)[static_cast<std::size_t>(deviceID)] = nullptr;
  for (std::size_t i = 0; i < _activeGamepads.size(); ++i) {
    if (_activeGamepads[i] != pad) continue;
    // The position is emptied, not erased; erasing would shift later pads and change what getByID
    // returns for them.
    _activeGamepads[i] = nullptr;
    break;
  }
  if (lastActive == pad) lastActive = nullptr;
  // No other connected pad is promoted; createByID fills firstActive again with the next new pad.
  if (firstActive == pad) firstActive = nullptr;
}

// Appends to the given list without clearing it, so a reused list keeps its old entries. Active
// here means that the pad has some input now, not just that it is connected.
Ref<std::vector<int32_t>> VxGamepadManager::getActiveGamepadIDs(Ref<std::vector<int32_t>> ids) {
  if (!ids) ids = std::make_shared<std::vector<int32_t>>();
  if (!_gamepads) return ids;
  for (std::size_t i = 0; i < _gamepads->size(); ++i) {
    Ref<VxGamepad> pad = (*_gamepads)[i];
    if (pad && pad->anyInput()) ids->push_back(pad->id);
  }
  return ids;
}

// The same selection as getActiveGamepadIDs, in device id order, but it collects the pads
// themselves.
Ref<VxGamepadManager::GamepadList> VxGamepadManager::getActiveGamepads(Ref<GamepadList> pads) {
  if (!pads) pads = std::make_shared<GamepadList>();
  if (!_gamepads) return pads;
  for (std::size_t i = 0; i < _gamepads->size(); ++i) {
    Ref<VxGamepad> pad = (*_gamepads)[i];
    if (pad && pad->anyInput()) pads->push_back(pad);
  }
  return pads;
}

int32_t VxGamepadManager::getFirstActiveGamepadID() {
  Ref<VxGamepad> pad = getFirstActiveGamepad();
  // Device 0 is valid, so -1 stands for no pad with input.
  return pad ? pad->id : -1;
}

// The lowest device id with input wins, which need not be the pad held in firstActive.
Ref<VxGamepad> VxGamepadManager::getFirstActiveGamepad() {
  if (!_gamepads) return nullptr;
  for (std::size_t i = 0; i < _gamepads->size(); ++i) {
    Ref<VxGamepad> pad = (*_gamepads)[i];
    if (pad && pad->anyInput()) return pad;
  }
  return nullptr;
}

bool VxGamepadManager::anyButton() {
  if (!_gamepads) return false;
  for (std::size_t i = 0; i < _gamepads->size(); ++i) {
    Ref<VxGamepad> pad = (*_gamepads)[i];
    if (pad && pad->anyButton()) return true;
  }
  return false;
}

// Also counts axes, hat and ball, and axes by their raw values, so a slightly drifting stick is
// enough to make this true.
bool VxGamepadManager::anyInput() {
  if (!_gamepads) return false;
  for (std::size_t i = 0; i < _gamepads->size(); ++i) {
    Ref<VxGamepad> pad = (*_gamepads)[i];
    if (pad && pad->anyInput()) return true;
  }
  return false;
}

// Asks each pad for the same button id until one has it down. The lookup creates no buttons, so
// polling leaves the pads unchanged.
bool VxGamepadManager::anyPressed(int32_t buttonID) {
  if (!_gamepads) return false;
  for (std::size_t i = 0; i < _gamepads->size(); ++i) {
    Ref<VxGamepad> pad = (*_gamepads)[i];
    if (pad && pad->pressed(buttonID)) return true;
  }
  return false;
}

bool VxGamepadManager::anyJustPressed(int32_t buttonID) {
  if (!_gamepads) return false;
  for (std::size_t i = 0; i < _gamepads->size(); ++i) {
    Ref<VxGamepad> pad = (*_gamepads)[i];
    if (pad && pad->justPressed(buttonID)) return true;
  }
  return false;
}

bool VxGamepadManager::anyJustReleased(int32_t buttonID) {
  if (!_gamepads) return false;
  for (std::size_t i = 0; i < _gamepads->size(); ++i) {
    Ref<VxGamepad> pad = (*_gamepads)[i];
    if (pad && pad->justReleased(buttonID)) return true;
  }
  return false;
}

void VxGamepadManager::destroy() {
  // The stage listeners stay; the handlers check this flag first.
  _destroyed = true;
  // The pads are destroyed before the table is dropped, so that their pooled points go back while
  // the pads can still be reached.
  if (_gamepads)
    for (std::size_t i = 0; i < _gamepads->size(); ++i) util::VxDestroyUtil::destroy((*_gamepads)[i]);
  firstActive = nullptr;
  lastActive = nullptr;
  _gamepads = nullptr;
}

void VxGamepadManager::reset() {
  if (!_gamepads) return;
  for (std::size_t i = 0; i < _gamepads->size(); ++i)
    if (Ref<VxGamepad> pad = (*_gamepads)[i]) pad->reset();
}

namespace {

// The joystick event a handler may act on: none after destroy, for another
// kind of event, or for a negative device id.
JoystickEvent* usable(bool destroyed, const VxGamepadManager::Event& event) {
  if (destroyed) return nullptr;
  // The cast gives null for an empty event as well as for another kind, so one test covers both.
  auto* joystick = dynamic_cast<JoystickEvent*>(event.get());
  if (!joystick || joystick->device < 0) return nullptr;
  return joystick;
}

}  // namespace

void VxGamepadManager::handleButtonDown(const Event& event) {
  JoystickEvent* e = usable(_destroyed, event);
  // The button id is tested before createByID, so an event with a negative id does not make a pad.
  if (!e || e->id < 0) return;
  // A pad destroyed from outside while still in the table has no buttons.
  if (Ref<VxGamepadButton> button = createByID(e->device)->getButton(e->id)) button->press();
}

void VxGamepadManager::handleButtonUp(const Event& event) {
  JoystickEvent* e = usable(_destroyed, event);
  if (!e || e->id < 0) return;
  // A release for a button not seen before creates it and leaves it RELEASED, so no false
  // just-released state appears.
  if (Ref<VxGamepadButton> button = createByID(e->device)->getButton(e->id)) button->release();
}

void VxGamepadManager::handleAxisDeda(const Event& event) {
  JoystickEvent* e = usable(_destroyed, event);
  if (!e) return;
  // The array is shared with the event, not copied, and may differ in length from the previous
  // one. Values stay raw here; the dead zone is applied when getAxisValue reads them.
  createByID(e->device)->axis = e->axis;
}

void VxGamepadManager::handleBallDeda(const Event& event) {
  JoystickEvent* e = usable(_destroyed, event);
  if (!e) return;
  Ref<VxGamepad> pad = createByID(e->device);
  // A destroyed pad still in the table has no ball, so the event is dropped.
  if (!pad->ball) return;
  // Filtered when stored, unlike the axes: with a dead zone of 0.15, 0.1 is stored as 0 and 0.15
  // is kept. A later change of the dead zone does not alter stored values.
  pad->ball->set_x(outsideDeadZone(*pad, e->x));
  pad->ball->set_y(outsideDeadZone(*pad, e->y));
}

void VxGamepadManager::handleHatDeda(const Event& event) {
  JoystickEvent* e = usable(_destroyed, event);
  if (!e) return;
  Ref<VxGamepad> pad = createByID(e->device);
  if (!pad->hat) return;
  pad->hat->set_x(outsideDeadZone(*pad, e->x));
  pad->hat->set_y(outsideDeadZone(*pad, e->y));
}

void VxGamepadManager::handleDeviceAdded(const Event& event) {
  JoystickEvent* e = usable(_destroyed, event);
  if (!e) return;
  // An event may already have made the pad; then this returns the existing one and changes
  // nothing.
  createByID(e->device);
}

void VxGamepadManager::handleDeviceRemoved(const Event& event) {
  JoystickEvent* e = usable(_destroyed, event);
  if (!e) return;
  removeByID(e->device);
}

// Should run once per step: a second call in the same step would age just-pressed and
// just-released states too early.
void VxGamepadManager::update() {
  if (!_gamepads) return;
  for (std::size_t i = 0; i < _gamepads->size(); ++i)
    if (Ref<VxGamepad> pad = (*_gamepads)[i]) pad->update();
}

// Nothing to restore: onFocusLost has brought the inputs to rest, and new events set them again.
void VxGamepadManager::onFocus() {}

// A button let go while the window is out of focus may send no event here, so everything is
// released now to keep it from staying down.
void VxGamepadManager::onFocusLost() { reset(); }

// Counts the pads in the device table whether or not they have input, unlike getActiveGamepads.
int32_t VxGamepadManager::get_numActiveGamepads() {
  if (!_gamepads) return 0;
  int32_t count = 0;
  for (std::size_t i = 0; i < _gamepads->size(); ++i) count += (*_gamepads)[i] ? 1 : 0;
  return count;
}

// Writes the value into the pads already connected, replacing any dead zone set on one of them,
// and keeps it for pads made later.
double VxGamepadManager::set_globalDeadZone(double value) {
  globalDeadZone = value;
  if (_gamepads)
    for (std::size_t i = 0; i < _gamepads->size(); ++i)
      if (Ref<VxGamepad> pad = (*_gamepads)[i]) pad->deadZone = value;
  return value;
}

}  // namespace vorn::input::gamepad
