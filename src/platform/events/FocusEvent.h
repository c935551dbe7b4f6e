#pragma once
// The window gained or lost keyboard focus; sent to the stage.

#include "platform/events/Event.h"

namespace platform::events {

class FocusEvent : public Event {
 public:
  static constexpr const char* FOCUS_IN = "focusIn";
  static constexpr const char* FOCUS_OUT = "focusOut";

  void init(std::string type, bool bubbles = false, bool cancelable = false);

  std::string toString() const override;
};

}  // namespace platform::events
