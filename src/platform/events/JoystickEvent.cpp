/*
 * Fills in a gamepad event on top of the base fields and formats it. init does not touch axis, so
 * an axis event needs it set separately.
 */
#include "platform/events/JoystickEvent.h"

#include "runtime/Number.h"

namespace platform::events {

void JoystickEvent::init(std::string type_, bool bubbles_, bool cancelable_, int32_t device_, int32_t id_,
                         double x_, double y_, double z_) {
  Event::init(std::move(type_), bubbles_, cancelable_);
  device = device_;
  id = id_;
  x = x_;
  y = y_;
  z = z_;
}

// Leaves out z and axis.
std::string JoystickEvent::toString() const {
  return "[JoystickEvent type=\"" + type + "\" device=" + std::to_string(device) + " id=" + std::to_string(id) +
         " x=" + runtime::formatFloat(x) + " y=" + runtime::formatFloat(y) + "]";
}

}  // namespace platform::events
