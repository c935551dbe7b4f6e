/*
 * Fills in a pointer event and formats it. init sets only the local position, so stageX and
 * stageY, which toString prints, must be assigned separately.
 */
#include "platform/events/MouseEvent.h"

#include "runtime/Number.h"

namespace platform::events {

void MouseEvent::init(std::string type_, bool bubbles_, bool cancelable_, double localX_, double localY_,
                      bool buttonDown_) {
  Event::init(std::move(type_), bubbles_, cancelable_);
  localX = localX_;
  localY = localY_;
  buttonDown = buttonDown_;
}

std::string MouseEvent::toString() const {
  return "[MouseEvent type=\"" + type + "\" stageX=" + runtime::formatFloat(stageX) +
         " stageY=" + runtime::formatFloat(stageY) + "]";
}

}  // namespace platform::events
