/*
 * Forwards its arguments unchanged to the base init and supplies its own text form.
 */
#include "platform/events/FocusEvent.h"

namespace platform::events {

void FocusEvent::init(std::string type_, bool bubbles_, bool cancelable_) {
  Event::init(std::move(type_), bubbles_, cancelable_);
}

std::string FocusEvent::toString() const { return "[FocusEvent type=\"" + type + "\"]"; }

}  // namespace platform::events
