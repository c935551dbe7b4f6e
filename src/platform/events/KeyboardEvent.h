#pragma once
// A key went down or up; sent to the stage.
//
// keyCode is the engine's key-table code and charCode the key's unshifted
// ASCII character (or 0), whatever the modifiers; an up carries the same pair
// as its down.

#include <cstdint>

#include "platform/events/Event.h"

namespace platform::events {

class KeyboardEvent : public Event {
 public:
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";

  // keyLocation values.
  static constexpr int32_t STANDARD = 0;
  static constexpr int32_t LEFT = 1;
  static constexpr int32_t RIGHT = 2;
  static constexpr int32_t NUM_PAD = 3;

  void init(std::string type, bool bubbles = false, bool cancelable = false, int32_t charCode = 0,
            int32_t keyCode = 0, int32_t keyLocation = 0, bool ctrlKey = false, bool altKey = false,
            bool shiftKey = false);

  int32_t charCode = 0;
  int32_t keyCode = 0;
  int32_t keyLocation = 0;
  bool shiftKey = false;
  bool ctrlKey = false;
  bool altKey = false;

  std::string toString() const override;
};

}  // namespace platform::events
