/*
 * Fills in an event's type and flags and formats it as text; init leaves both targets untouched.
 */
#include "platform/events/Event.h"

#include "platform/events/EventDispatcher.h"

namespace platform::events {

void Event::init(std::string type_, bool bubbles_, bool cancelable_) {
  type = std::move(type_);
  bubbles = bubbles_;
  cancelable = cancelable_;
}

std::string Event::toString() const { return "[Event type=\"" + type + "\"]"; }

}  // namespace platform::events
