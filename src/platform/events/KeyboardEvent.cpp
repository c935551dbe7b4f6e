/*
 * Fills in a key event on top of the base fields and formats it without the modifiers.
 */
#include "platform/events/KeyboardEvent.h"

namespace platform::events {

// charCode comes before keyCode, and the modifiers run ctrl, alt, shift, unlike the field order;
// swapped arguments would still compile.
void KeyboardEvent::init(std::string type_, bool bubbles_, bool cancelable_, int32_t charCode_, int32_t keyCode_,
                         int32_t keyLocation_, bool ctrlKey_, bool altKey_, bool shiftKey_) {
  Event::init(std::move(type_), bubbles_, cancelable_);
  charCode = charCode_;
  keyCode = keyCode_;
  keyLocation = keyLocation_;
  ctrlKey = ctrlKey_;
  altKey = altKey_;
  shiftKey = shiftKey_;
}

std::string KeyboardEvent::toString() const {
  return "[KeyboardEvent type=\"" + type + "\" charCode=" + std::to_string(charCode) +
         " keyCode=" + std::to_string(keyCode) + " keyLocation=" + std::to_string(keyLocation) + "]";
}

}  // namespace platform::events
