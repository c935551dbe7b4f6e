#pragma once
// A gamepad event; sent to the stage. Devices are numbered from 0 by the
// platform (the lowest free id), never by the OS.

#include <cstdint>
#include <vector>

#include "platform/Ref.h"
#include "platform/events/Event.h"

namespace platform::events {

class JoystickEvent : public Event {
 public:
  static constexpr const char* AXIS_DEDA = "axisDeda";
  static constexpr const char* BALL_DEDA = "ballDeda";
  static constexpr const char* BUTTON_DOWN = "buttonDown";
  static constexpr const char* BUTTON_UP = "buttonUp";
  static constexpr const char* HAT_DEDA = "hatDeda";
  static constexpr const char* DEVICE_ADDED = "deviceAdded";
  static constexpr const char* DEVICE_REMOVED = "deviceRemoved";

  void init(std::string type, bool bubbles = false, bool cancelable = false, int32_t device = 0, int32_t id = 0,
            double x = 0, double y = 0, double z = 0);

  int32_t device = 0;
  int32_t id = 0;
  double x = 0;
  double y = 0;
  double z = 0;
  // Every axis value of the device ("axisDeda" only); a fresh array per event,
  // so a listener may keep it.
  Ref<std::vector<double>> axis;

  std::string toString() const override;
};

}  // namespace platform::events
