/*
 * Turns SDL's keyboard, gamepad, joystick and mouse events into BackendEvents, appended to the
 * caller's vector in the order they arise. SdlBackend::pollEvents hands translate what it does not
 * handle itself, and translate passes keys and device changes to helpers and builds the rest in
 * place. The open devices are shared state: adding one opens it, reads its axes and gives it a
 * small id, and later events find it by SDL's instance id. A device opened as a game controller
 * reports only through the controller events and any other only through the joystick events, so
 * one press is not told twice. closeAll must run before SDL shuts down.
 */
#include "platform/backend/sdl/SdlInput.h"

#include <algorithm>

namespace platform::backend::sdl {

namespace {

using Kind = BackendEvent::Kind;

// What each key means by the symbol the current layout gives it, searched before the scancodes
// below. The names are the keys that keyOf looks up in KeyTable, so a spelling here must match one
// there.
constexpr SdlInput::KeyName kSymbols[] = {
    {SDLK_a, "A"}, {SDLK_b, "B"}, {SDLK_c, "C"}, {SDLK_d, "D"}, {SDLK_e, "E"}, {SDLK_f, "F"}, {SDLK_g, "G"},
    {SDLK_h, "H"}, {SDLK_i, "I"}, {SDLK_j, "J"}, {SDLK_k, "K"}, {SDLK_l, "L"}, {SDLK_m, "M"}, {SDLK_n, "N"},
    {SDLK_o, "O"}, {SDLK_p, "P"}, {SDLK_q, "Q"}, {SDLK_r, "R"}, {SDLK_s, "S"}, {SDLK_t, "T"}, {SDLK_u, "U"},
    {SDLK_v, "V"}, {SDLK_w, "W"}, {SDLK_x, "X"}, {SDLK_y, "Y"}, {SDLK_z, "Z"},
    {SDLK_0, "0"}, {SDLK_1, "1"}, {SDLK_2, "2"}, {SDLK_3, "3"}, {SDLK_4, "4"},
    {SDLK_5, "5"}, {SDLK_6, "6"}, {SDLK_7, "7"}, {SDLK_8, "8"}, {SDLK_9, "9"},
    {SDLK_KP_0, "KP_0"}, {SDLK_KP_1, "KP_1"}, {SDLK_KP_2, "KP_2"}, {SDLK_KP_3, "KP_3"}, {SDLK_KP_4, "KP_4"},
    {SDLK_KP_5, "KP_5"}, {SDLK_KP_6, "KP_6"}, {SDLK_KP_7, "KP_7"}, {SDLK_KP_8, "KP_8"}, {SDLK_KP_9, "KP_9"},
    {SDLK_KP_MULTIPLY, "KP_MULTIPLY"}, {SDLK_KP_PLUS, "KP_PLUS"}, {SDLK_KP_MINUS, "KP_MINUS"},
    {SDLK_KP_PERIOD, "KP_PERIOD"}, {SDLK_KP_DIVIDE, "KP_DIVIDE"}, {SDLK_KP_ENTER, "KP_ENTER"},
    {SDLK_RETURN, "ENTER"}, {SDLK_ESCAPE, "ESCAPE"}, {SDLK_BACKSPACE, "BACKSPACE"}, {SDLK_TAB, "TAB"},
    {SDLK_SPACE, "SPACE"}, {SDLK_MINUS, "MINUS"}, {SDLK_EQUALS, "EQUALS"}, {SDLK_LEFTBRACKET, "LEFTBRACKET"},
    {SDLK_RIGHTBRACKET, "RIGHTBRACKET"}, {SDLK_BACKSLASH, "BACKSLASH"}, {SDLK_SEMICOLON, "SEMICOLON"},
    {SDLK_QUOTE, "QUOTE"}, {SDLK_COMMA, "COMMA"}, {SDLK_PERIOD, "PERIOD"}, {SDLK_SLASH, "SLASH"},
    {SDLK_BACKQUOTE, "BACKQUOTE"},
    {SDLK_PAGEUP, "PAGEUP"}, {SDLK_PAGEDOWN, "PAGEDOWN"}, {SDLK_END, "END"}, {SDLK_HOME, "HOME"},
    {SDLK_INSERT, "INSERT"}, {SDLK_DELETE, "DELETE"},
    {SDLK_F1, "F1"}, {SDLK_F2, "F2"}, {SDLK_F3, "F3"}, {SDLK_F4, "F4"}, {SDLK_F5, "F5"}, {SDLK_F6, "F6"},
    {SDLK_F7, "F7"}, {SDLK_F8, "F8"}, {SDLK_F9, "F9"}, {SDLK_F10, "F10"}, {SDLK_F11, "F11"}, {SDLK_F12, "F12"},
    {SDLK_CAPSLOCK, "CAPSLOCK"}, {SDLK_LSHIFT, "LSHIFT"}, {SDLK_RSHIFT, "RSHIFT"}, {SDLK_LCTRL, "LCTRL"},
    {SDLK_RCTRL, "RCTRL"}, {SDLK_LALT, "LALT"}, {SDLK_RALT, "RALT"},
    {SDLK_UP, "UP"}, {SDLK_DOWN, "DOWN"}, {SDLK_LEFT, "LEFT"}, {SDLK_RIGHT, "RIGHT"},
    {SDLK_PRINTSCREEN, "PRINTSCREEN"},
};

// What each physical key means on a US keyboard.
constexpr SdlInput::KeyName kScancodes[] = {
    {SDL_SCANCODE_A, "A"}, {SDL_SCANCODE_B, "B"}, {SDL_SCANCODE_C, "C"}, {SDL_SCANCODE_D, "D"},
    {SDL_SCANCODE_E, "E"}, {SDL_SCANCODE_F, "F"}, {SDL_SCANCODE_G, "G"}, {SDL_SCANCODE_H, "H"},
    {SDL_SCANCODE_I, "I"}, {SDL_SCANCODE_J, "J"}, {SDL_SCANCODE_K, "K"}, {SDL_SCANCODE_L, "L"},
    {SDL_SCANCODE_M, "M"}, {SDL_SCANCODE_N, "N"}, {SDL_SCANCODE_O, "O"}, {SDL_SCANCODE_P, "P"},
    {SDL_SCANCODE_Q, "Q"}, {SDL_SCANCODE_R, "R"}, {SDL_SCANCODE_S, "S"}, {SDL_SCANCODE_T, "T"},
    {SDL_SCANCODE_U, "U"}, {SDL_SCANCODE_V, "V"}, {SDL_SCANCODE_W, "W"}, {SDL_SCANCODE_X, "X"},
    {SDL_SCANCODE_Y, "Y"}, {SDL_SCANCODE_Z, "Z"},
    {SDL_SCANCODE_0, "0"}, {SDL_SCANCODE_1, "1"}, {SDL_SCANCODE_2, "2"}, {SDL_SCANCODE_3, "3"},
    {SDL_SCANCODE_4, "4"}, {SDL_SCANCODE_5, "5"}, {SDL_SCANCODE_6, "6"}, {SDL_SCANCODE_7, "7"},
    {SDL_SCANCODE_8, "8"}, {SDL_SCANCODE_9, "9"},
    {SDL_SCANCODE_KP_0, "KP_0"}, {SDL_SCANCODE_KP_1, "KP_1"}, {SDL_SCANCODE_KP_2, "KP_2"},
    {SDL_SCANCODE_KP_3, "KP_3"}, {SDL_SCANCODE_KP_4, "KP_4"}, {SDL_SCANCODE_KP_5, "KP_5"},
    {SDL_SCANCODE_KP_6, "KP_6"}, {SDL_SCANCODE_KP_7, "KP_7"}, {SDL_SCANCODE_KP_8, "KP_8"},
    {SDL_SCANCODE_KP_9, "KP_9"}, {SDL_SCANCODE_KP_MULTIPLY, "KP_MULTIPLY"}, {SDL_SCANCODE_KP_PLUS, "KP_PLUS"},
    {SDL_SCANCODE_KP_MINUS, "KP_MINUS"}, {SDL_SCANCODE_KP_PERIOD, "KP_PERIOD"},
    {SDL_SCANCODE_KP_DIVIDE, "KP_DIVIDE"}, {SDL_SCANCODE_KP_ENTER, "KP_ENTER"},
    {SDL_SCANCODE_RETURN, "ENTER"}, {SDL_SCANCODE_ESCAPE, "ESCAPE"}, {SDL_SCANCODE_BACKSPACE, "BACKSPACE"},
    {SDL_SCANCODE_TAB, "TAB"}, {SDL_SCANCODE_SPACE, "SPACE"}, {SDL_SCANCODE_MINUS, "MINUS"},
    {SDL_SCANCODE_EQUALS, "EQUALS"}, {SDL_SCANCODE_LEFTBRACKET, "LEFTBRACKET"},
    {SDL_SCANCODE_RIGHTBRACKET, "RIGHTBRACKET"}, {SDL_SCANCODE_BACKSLASH, "BACKSLASH"},
    {SDL_SCANCODE_SEMICOLON, "SEMICOLON"}, {SDL_SCANCODE_APOSTROPHE, "QUOTE"}, {SDL_SCANCODE_COMMA, "COMMA"},
    {SDL_SCANCODE_PERIOD, "PERIOD"}, {SDL_SCANCODE_SLASH, "SLASH"}, {SDL_SCANCODE_GRAVE, "BACKQUOTE"},
    {SDL_SCANCODE_PAGEUP, "PAGEUP"}, {SDL_SCANCODE_PAGEDOWN, "PAGEDOWN"}, {SDL_SCANCODE_END, "END"},
    {SDL_SCANCODE_HOME, "HOME"}, {SDL_SCANCODE_INSERT, "INSERT"}, {SDL_SCANCODE_DELETE, "DELETE"},
    {SDL_SCANCODE_F1, "F1"}, {SDL_SCANCODE_F2, "F2"}, {SDL_SCANCODE_F3, "F3"}, {SDL_SCANCODE_F4, "F4"},
    {SDL_SCANCODE_F5, "F5"}, {SDL_SCANCODE_F6, "F6"}, {SDL_SCANCODE_F7, "F7"}, {SDL_SCANCODE_F8, "F8"},
    {SDL_SCANCODE_F9, "F9"}, {SDL_SCANCODE_F10, "F10"}, {SDL_SCANCODE_F11, "F11"}, {SDL_SCANCODE_F12, "F12"},
    {SDL_SCANCODE_CAPSLOCK, "CAPSLOCK"}, {SDL_SCANCODE_LSHIFT, "LSHIFT"}, {SDL_SCANCODE_RSHIFT, "RSHIFT"},
    {SDL_SCANCODE_LCTRL, "LCTRL"}, {SDL_SCANCODE_RCTRL, "RCTRL"}, {SDL_SCANCODE_LALT, "LALT"},
    {SDL_SCANCODE_RALT, "RALT"}, {SDL_SCANCODE_UP, "UP"}, {SDL_SCANCODE_DOWN, "DOWN"},
    {SDL_SCANCODE_LEFT, "LEFT"}, {SDL_SCANCODE_RIGHT, "RIGHT"}, {SDL_SCANCODE_PRINTSCREEN, "PRINTSCREEN"},
};

// A linear search, the first match winning. Null means the code is not in this table, which keyOf
// takes as the sign to try the next one.
const char* nameIn(std::span<const SdlInput::KeyName> table, int32_t code) {
  for (const auto& k : table)
    if (k.sdl == code) return k.name;
  return nullptr;
}

// SDL's axes run from -32768 to 32767. Dividing by the positive end makes a full push exactly 1.0;
// the negative end lands a hair beyond -1, which axisValue clamps.
constexpr double kAxisScale = 32767.0;

}  // namespace

// Both spans view constant tables of static lifetime, so a caller may keep them.
std::span<const SdlInput::KeyName> SdlInput::keySymbols() { return kSymbols; }
std::span<const SdlInput::KeyName> SdlInput::keyScancodes() { return kScancodes; }

// The layout's symbol decides first, so on a French keyboard the key in the US Q position is A. A
// symbol outside the table, such as a Cyrillic letter, falls back to the key's physical position
// on a US keyboard. Null when neither table knows the key.
const events::KeyTable::Key* SdlInput::keyOf(SDL_Keycode symbol, SDL_Scancode scancode) {
  if (const char* name = nameIn(kSymbols, symbol)) return events::KeyTable::byName(name);
  if (const char* name = nameIn(kScancodes, scancode)) return events::KeyTable::byName(name);
  return nullptr;
}

// The ids are the program's own numbering, kept apart from SDL's constants. The d-pad must stay at
// 11 to 14 in the order up, down, left, right: translate tests that range and subtracts 11 to
// index the held directions. A button without an id gives -1, and its events are dropped.
int32_t SdlInput::controllerButtonId(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return 0;
    case SDL_CONTROLLER_BUTTON_B: return 1;
    case SDL_CONTROLLER_BUTTON_X: return 2;
    case SDL_CONTROLLER_BUTTON_Y: return 3;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 6;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 7;
    case SDL_CONTROLLER_BUTTON_START: return 8;
    case SDL_CONTROLLER_BUTTON_BACK: return 9;
    case SDL_CONTROLLER_BUTTON_GUIDE: return 10;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return 11;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 12;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 13;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 14;
    case SDL_CONTROLLER_BUTTON_MISC1: return 15;
    case SDL_CONTROLLER_BUTTON_PADDLE1: return 16;
    case SDL_CONTROLLER_BUTTON_PADDLE2: return 17;
    case SDL_CONTROLLER_BUTTON_PADDLE3: return 18;
    case SDL_CONTROLLER_BUTTON_PADDLE4: return 19;
    case SDL_CONTROLLER_BUTTON_TOUCHPAD: return 20;
    default: return -1;
  }
}

// Each id is also an index into a controller's axes, so it must stay below kControllerAxes. The
// order differs from SDL's: each trigger follows its own stick, so SDL's right stick X, 2 there,
// is 3 here. -1 means an axis to skip.
int32_t SdlInput::controllerAxisId(int axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return 0;
    case SDL_CONTROLLER_AXIS_LEFTY: return 1;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return 2;
    case SDL_CONTROLLER_AXIS_RIGHTX: return 3;
    case SDL_CONTROLLER_AXIS_RIGHTY: return 4;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return 5;
    default: return -1;
  }
}

// For a stick, 16384 gives about 0.50002, and -32768 gives -1.00003, clamped to -1. A trigger has
// no negative side, so its range is 0 to 1 and anything below rest counts as 0.
double SdlInput::axisValue(int16_t raw, bool trigger) {
  double v = raw / kAxisScale;
  return std::clamp(v, trigger ? 0.0 : -1.0, 1.0);
}

// SdlBackend's destructor calls closeAll before SDL_Quit, and this member is destroyed after that,
// so here the list is already empty and nothing is closed late.
SdlInput::~SdlInput() { closeAll(); }

// No PadRemoved events are sent for the devices closed here. Calling it again does nothing, as the
// list is then empty.
void SdlInput::closeAll() {
  for (std::size_t i = 0; i < devices_.size(); ++i) closeDevice(devices_[i]);
  devices_.clear();
}

void SdlInput::closeDevice(Device& device) {
  // A controller owns the joystick it was opened with, and device.joystick is then only borrowed
  // from it. Closing the controller releases both; closing the joystick as well would release it
  // twice.
  if (device.controller)
    SDL_GameControllerClose(device.controller);
  else if (device.joystick)
    SDL_JoystickClose(device.joystick);
  // Cleared so that a second call on the same device closes nothing.
  device.controller = nullptr;
  device.joystick = nullptr;
}

// Sorted because the list is in order of connection, while ids are reused: with pads 0 and 1,
// unplugging 0 and plugging in another leaves the list as 1, 0.
std::vector<int32_t> SdlInput::deviceIds() const {
  std::vector<int32_t> ids;
  for (const auto& d : devices_) ids.push_back(d.id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Looks up by SDL's instance id, not the id the program sees. The pointer goes into the vector, so
// it holds only until a device is added or removed. Null for a device that was not opened or is
// already gone.
SdlInput::Device* SdlInput::find(SDL_JoystickID instance) {
  for (auto& d : devices_)
    if (d.instance == instance) return &d;
  return nullptr;
}

// Tries 0, 1, 2 and so on until no open device has the number: with 0 and 2 in use it gives 1. It
// ends because the list is finite, and a pad plugged back in can get its old number again.
int32_t SdlInput::lowestFreeId() const {
  for (int32_t id = 0;; ++id) {
    bool used = false;
    for (const auto& d : devices_) used = used || d.id == id;
    if (!used) return id;
  }
}

// The index is SDL's place in its current device list, which shifts as devices come and go. It
// serves only to open the device; from then on the instance id names it.
void SdlInput::deviceAdded(int index, std::vector<BackendEvent>& out) {
  // SDL announces devices present at start with the same event; never open one twice.
  if (find(SDL_JoystickGetDeviceInstanceID(index))) return;
  Device d;
  if (SDL_IsGameController(index)) {
    d.controller = SDL_GameControllerOpen(index);
    if (d.controller) d.joystick = SDL_GameControllerGetJoystick(d.controller);
  }
  // Reached by a device SDL has no controller mapping for, and by one that would not open as a
  // controller: both are used as plain joysticks.
  if (!d.joystick) {
    d.controller = nullptr;
    d.joystick = SDL_JoystickOpen(index);
  }
  if (!d.joystick) return;  // gone again, or refused by the OS
  d.instance = SDL_JoystickInstanceID(d.joystick);
  if (d.controller) {
    // Starting from the real positions matters, as translate reports an axis only when its value
    // differs from the one stored here.
    d.axes.assign(kControllerAxes, 0.0);
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
      int32_t id = controllerAxisId(a);
      if (id < 0) continue;
      bool trigger = a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
      d.axes[static_cast<std::size_t>(id)] =
          axisValue(SDL_GameControllerGetAxis(d.controller, static_cast<SDL_GameControllerAxis>(a)), trigger);
    }
  } else {
    // SDL returns a negative count on failure, which would become an enormous size in the resize
    // below.
    int n = std::max(0, SDL_JoystickNumAxes(d.joystick));
    d.axes.resize(static_cast<std::size_t>(n));
    // A plain joystick does not say which axes are triggers, so all get the full range of -1 to 1.
    for (int a = 0; a < n; ++a) d.axes[static_cast<std::size_t>(a)] = axisValue(SDL_JoystickGetAxis(d.joystick, a), false);
  }
  // Taken only once the device is open, so a refused one uses up no id, and before it joins the
  // list, whose ids are the ones in use.
  d.id = lowestFreeId();
  devices_.push_back(d);
  BackendEvent e;
  e.kind = Kind::PadAdded;
  e.device = d.id;
  out.push_back(e);
}

// An instance that is not in the list, such as a device that failed to open, is ignored and sends
// no event.
void SdlInput::deviceRemoved(SDL_JoystickID instance, std::vector<BackendEvent>& out) {
  for (std::size_t i = 0; i < devices_.size(); ++i) {
    if (devices_[i].instance != instance) continue;
    BackendEvent e;
    e.kind = Kind::PadRemoved;
    // The id and the handles are read before the erase, which drops the entry and frees its id for
    // the next device.
    e.device = devices_[i].id;
    closeDevice(devices_[i]);
    devices_.erase(devices_.begin() + static_cast<std::ptrdiff_t>(i));
    out.push_back(e);
    return;
  }
}

void SdlInput::translateKey(const SDL_KeyboardEvent& key, std::vector<BackendEvent>& out) {
  // The system's auto-repeat is dropped, so a held key gives one press and one release.
  if (key.repeat != 0) return;
  const events::KeyTable::Key* k = keyOf(key.keysym.sym, key.keysym.scancode);
  bool down = key.type == SDL_KEYDOWN;
  // A release always goes on: the layout may have changed while the key was
  // held, and the loop matches the release to its press by scancode alone.
  if (!k && down) return;
  BackendEvent e;
  e.kind = Kind::Key;
  e.down = down;
  // For the release of an unknown key these fields keep the event's defaults; the scancode below
  // still identifies it.
  if (k) {
    e.keyCode = k->keyCode;
    e.charCode = k->charCode;
    e.location = k->location;
  }
  // Each mask covers the left and the right key alike.
  e.shift = (key.keysym.mod & KMOD_SHIFT) != 0;
  e.ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  e.alt = (key.keysym.mod & KMOD_ALT) != 0;
  e.scancode = static_cast<int32_t>(key.keysym.scancode);
  out.push_back(e);
}

// Events from a device that is not open are dropped, as are types not listed here. SDL sends
// joystick events for a game controller too, so the joystick cases turn away any device that has a
// controller handle.
void SdlInput::translate(const SDL_Event& event, std::vector<BackendEvent>& out) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      translateKey(event.key, out);
      return;

    case SDL_JOYDEVICEADDED:
      deviceAdded(event.jdevice.which, out);
      return;
    // Here the field holds the instance id, whereas in the added event above it holds the device
    // index; the two must not be swapped.
    case SDL_JOYDEVICEREMOVED:
      deviceRemoved(event.jdevice.which, out);
      return;

    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Device* d = find(event.cbutton.which);
      int32_t id = controllerButtonId(event.cbutton.button);
      if (!d || !d->controller || id < 0) return;
      bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      BackendEvent e;
      e.kind = Kind::PadButton;
      e.device = d->id;
      e.id = id;
      e.down = down;
      out.push_back(e);
      // A d-pad press goes out twice, as a button and then as a hat, so that a controller's d-pad
      // also reads like a joystick's hat. SDL reports one direction at a time, so the held ones
      // are remembered to work out the combined position.
      if (id >= 11 && id <= 14) {
        d->dpad[id - 11] = down;
        BackendEvent hat;
        hat.kind = Kind::PadHat;
        hat.device = d->id;
        // Right and down are positive. Holding right and then pressing up gives x = 1, y = -1;
        // opposite directions held together cancel to 0.
        hat.x = (d->dpad[3] ? 1 : 0) - (d->dpad[2] ? 1 : 0);
        hat.y = (d->dpad[1] ? 1 : 0) - (d->dpad[0] ? 1 : 0);
        out.push_back(hat);
      }
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      Device* d = find(event.caxis.which);
      int32_t id = controllerAxisId(event.caxis.axis);
      if (!d || !d->controller || id < 0) return;
      bool trigger =
          event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
      double v = axisValue(event.caxis.value, trigger);
      // SDL repeats the current values when a device opens: only changes count.
      if (d->axes[static_cast<std::size_t>(id)] == v) return;
      // Stored before the event is filled, since the event carries a copy of all the axes and must
      // include the new value; its id tells which one moved.
      d->axes[static_cast<std::size_t>(id)] = v;
      BackendEvent e;
      e.kind = Kind::PadAxes;
      e.device = d->id;
      e.id = id;
      e.axes = d->axes;
      out.push_back(e);
      return;
    }

    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
      Device* d = find(event.jbutton.which);
      if (!d || d->controller) return;
      BackendEvent e;
      e.kind = Kind::PadButton;
      e.device = d->id;
      // A plain joystick's buttons keep SDL's own numbers, so the same id can be a different
      // button than on a game controller.
      e.id = event.jbutton.button;
      e.down = event.type == SDL_JOYBUTTONDOWN;
      out.push_back(e);
      return;
    }
    case SDL_JOYAXISMOTION: {
      Device* d = find(event.jaxis.which);
      if (!d || d->controller) return;
      std::size_t axis = event.jaxis.axis;
      // Makes room for an axis beyond the count given at opening: axis 3 on a list of two grows it
      // to four. New slots start at 0, so a first value of exactly 0 counts as no change.
      if (axis >= d->axes.size()) d->axes.resize(axis + 1, 0.0);
      double v = axisValue(event.jaxis.value, false);
      if (d->axes[axis] == v) return;
      d->axes[axis] = v;
      BackendEvent e;
      e.kind = Kind::PadAxes;
      e.device = d->id;
      e.id = static_cast<int32_t>(axis);
      e.axes = d->axes;
      out.push_back(e);
      return;
    }
    case SDL_JOYHATMOTION: {
      Device* d = find(event.jhat.which);
      // Only the first hat is passed on, as the event has no field set here to tell several apart.
      if (!d || d->controller || event.jhat.hat != 0) return;
      uint8_t v = event.jhat.value;
      BackendEvent e;
      e.kind = Kind::PadHat;
      e.device = d->id;
      // The value is a set of direction bits, so right and up together give x = 1, y = -1, with
      // the same signs as the d-pad above.
      e.x = ((v & SDL_HAT_RIGHT) ? 1 : 0) - ((v & SDL_HAT_LEFT) ? 1 : 0);
      e.y = ((v & SDL_HAT_DOWN) ? 1 : 0) - ((v & SDL_HAT_UP) ? 1 : 0);
      out.push_back(e);
      return;
    }
    case SDL_JOYBALLMOTION: {
      Device* d = find(event.jball.which);
      if (!d || d->controller) return;
      BackendEvent e;
      e.kind = Kind::PadBall;
      e.device = d->id;
      e.id = event.jball.ball;
      // A ball reports movement since its last event, not a position, so there is no stored value
      // to compare with.
      e.x = event.jball.xrel;
      e.y = event.jball.yrel;
      out.push_back(e);
      return;
    }

    case SDL_MOUSEMOTION: {
      BackendEvent e;
      e.kind = Kind::Pointer;
      e.pointer = BackendEvent::PointerAction::Move;
      // SDL gives window coordinates, while the frame is in drawable pixels. On a display with two
      // pixels to the unit, 100 becomes 200. SdlBackend::updatePointerScale sets the factors when
      // the window opens and when its size changes.
      e.x = event.motion.x * scaleX_;
      e.y = event.motion.y * scaleY_;
      out.push_back(e);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // The other buttons send nothing, neither press nor release.
      if (event.button.button != SDL_BUTTON_LEFT) return;
      BackendEvent e;
      e.kind = Kind::Pointer;
      e.pointer = event.type == SDL_MOUSEBUTTONDOWN ? BackendEvent::PointerAction::Down
                                                    : BackendEvent::PointerAction::Up;
      e.x = event.button.x * scaleX_;
      e.y = event.button.y * scaleY_;
      out.push_back(e);
      return;
    }
    default:
      return;
  }
}

}  // namespace platform::backend::sdl
