#pragma once
// SDL keyboard, game controller, joystick and mouse events as backend events (internal).
//
// Keys: the SDL key symbol names the key; a symbol outside the key table falls
// back to the scancode's US-layout meaning; anything else sends nothing. OS
// repeats are dropped here; the frame loop keeps the pairs balanced by scancode
// (so a release is passed on even when it no longer names a known key).
//
// Pads: every device gets the lowest free device id while it is connected.
// Game controllers report through SDL's controller mapping with the engine's
// button and axis layout (their raw joystick events are ignored) and send a hat
// change after every d-pad button change; other joysticks report buttons by
// index, all axes, hat 0 and balls.

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/backend/BackendEvent.h"
#include "platform/events/KeyTable.h"

namespace platform::backend::sdl {

class SdlInput {
 public:
  struct KeyName {
    int32_t sdl;  // an SDL_Keycode or SDL_Scancode
    const char* name;  // the key table's name
  };
  // SDL key symbols with a key table entry, and the US meaning of scancodes.
  static std::span<const KeyName> keySymbols();
  static std::span<const KeyName> keyScancodes();
  // The key table entry for a key event, or null when the key sends nothing.
  static const events::KeyTable::Key* keyOf(SDL_Keycode symbol, SDL_Scancode scancode);

  // Engine ids of SDL controller buttons and axes; -1 for ones it does not know.
  static int32_t controllerButtonId(int button);
  static int32_t controllerAxisId(int axis);
  static constexpr int kControllerAxes = 6;
  // A stick axis as -1..1 (y positive down), a trigger as 0..1.
  static double axisValue(int16_t raw, bool trigger);

  SdlInput() = default;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  ~SdlInput();

  // Appends the backend events of one SDL event (none for events it does not handle).
  void translate(const SDL_Event& event, std::vector<BackendEvent>& out);
  // Stage pixels per window unit, for mouse positions.
  void setPointerScale(double x, double y) {
    scaleX_ = x;
    scaleY_ = y;
  }
  // Closes every open device (before SDL shuts down).
  void closeAll();
  // Device ids of the open devices, ascending.
  std::vector<int32_t> deviceIds() const;

 private:
  struct Device {
    int32_t id = -1;
    SDL_JoystickID instance = -1;
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;  // for controllers, the controller's own
    std::vector<double> axes;
    bool dpad[4] = {false, false, false, false};  // up, down, left, right
  };

  void translateKey(const SDL_KeyboardEvent& key, std::vector<BackendEvent>& out);
  void deviceAdded(int index, std::vector<BackendEvent>& out);
  void deviceRemoved(SDL_JoystickID instance, std::vector<BackendEvent>& out);
  Device* find(SDL_JoystickID instance);
  int32_t lowestFreeId() const;
  void closeDevice(Device& device);

  std::vector<Device> devices_;
  double scaleX_ = 1, scaleY_ = 1;
};

}  // namespace platform::backend::sdl
