#pragma once
// A pointer event. Unlike every other platform event it bubbles: from the
// object under the pointer through its ancestors to the stage.

#include "platform/events/Event.h"

namespace platform::events {

class MouseEvent : public Event {
 public:
  static constexpr const char* MOUSE_DOWN = "mouseDown";
  static constexpr const char* MOUSE_UP = "mouseUp";
  static constexpr const char* MOUSE_DEDA = "mouseDeda";
  static constexpr const char* MOUSE_OVER = "mouseOver";
  static constexpr const char* MOUSE_OUT = "mouseOut";

  void init(std::string type, bool bubbles = true, bool cancelable = false, double localX = 0, double localY = 0,
            bool buttonDown = false);

  // The pointer in the current target's own space (may be negative).
  double localX = 0;
  double localY = 0;
  // The pointer in stage pixels.
  double stageX = 0;
  double stageY = 0;
  bool buttonDown = false;

  std::string toString() const override;
};

}  // namespace platform::events
