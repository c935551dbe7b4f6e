#pragma once
// Turns the platform's joystick events into one VxGamepad per device id and
// answers questions about all pads together. The engine has one, made by
// VxG::init and driven by the input-manager list; between steps the stage
// delivers joystick events straight to its handlers.
//
// A pad comes into being at its device's first event of any kind except
// "deviceRemoved" and is destroyed at "deviceRemoved". Events with a negative
// device id, button events with a negative button id, and every event after
// the manager's own destroy are ignored.

#include <cstdint>
#include <vector>

#include "platform/Ref.h"
#include "runtime/Object.h"
#include "vorn/input/IVxInputManager.h"

namespace platform::events {
class Event;
}

namespace vorn::input::gamepad {

class VxGamepad;

class VxGamepadManager : public runtime::Object, public IVxInputManager {
  VORN_CLASS()
 public:
  using GamepadList = std::vector<runtime::Ref<VxGamepad>>;
  using Event = platform::Ref<platform::events::Event>;

  // The pad created while firstActive was null; null again once it is removed.
  runtime::Ref<VxGamepad> firstActive;
  // The pad created most recently; null again once it is removed.
  runtime::Ref<VxGamepad> lastActive;
  // By device id, null where no pad exists; never shrinks; null after destroy.
  runtime::Ref<GamepadList> _gamepads;
  // In order of creation; a removal leaves a hole that the next pad fills.
  GamepadList _activeGamepads;

  // Listens to the stage's joystick events (when there is a stage).
  void init();

  // By position in the creation-order list, not by device id.
  virtual runtime::Ref<VxGamepad> getByID(int32_t position);
  virtual void removeByID(int32_t deviceID);
  // The device's pad, made on first sight; null for a negative id or after destroy.
  virtual runtime::Ref<VxGamepad> createByID(int32_t deviceID);
  // Append to the given array (a new one when null) and return it.
  virtual runtime::Ref<std::vector<int32_t>> getActiveGamepadIDs(runtime::Ref<std::vector<int32_t>> ids = nullptr);
  virtual runtime::Ref<GamepadList> getActiveGamepads(runtime::Ref<GamepadList> pads = nullptr);
  virtual int32_t getFirstActiveGamepadID();
  // The first pad with input, in device-id order.
  virtual runtime::Ref<VxGamepad> getFirstActiveGamepad();
  virtual bool anyButton();
  virtual bool anyInput();
  virtual bool anyPressed(int32_t buttonID);
  virtual bool anyJustPressed(int32_t buttonID);
  virtual bool anyJustReleased(int32_t buttonID);
  void destroy() override;
  void reset() override;
  virtual void handleButtonDown(const Event& event);
  virtual void handleButtonUp(const Event& event);
  virtual void handleAxisDeda(const Event& event);
  virtual void handleBallDeda(const Event& event);
  virtual void handleHatDeda(const Event& event);
  virtual void handleDeviceAdded(const Event& event);
  virtual void handleDeviceRemoved(const Event& event);
  void update() override;
  void onFocus() override;
  void onFocusLost() override;
  virtual int32_t get_numActiveGamepads();
  virtual double set_globalDeadZone(double value);
  double get_globalDeadZone() const { return globalDeadZone; }

 protected:
  // Written only through its setter, which subclasses override, or by the
  // class and its subclasses.
  double globalDeadZone = 0;

 private:
  bool _destroyed = false;
};

}  // namespace vorn::input::gamepad
