#pragma once
// An event: its type string and where it is being delivered.

#include <string>

#include "platform/Ref.h"
#include "runtime/Object.h"

namespace platform::events {

class EventDispatcher;

class Event : public runtime::Object {
 public:
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* RESIZE = "resize";
  static constexpr const char* SOUND_COMPLETE = "soundComplete";
  static constexpr const char* ID3 = "id3";

  void init(std::string type, bool bubbles = false, bool cancelable = false);

  std::string type;
  bool bubbles = false;
  bool cancelable = false;
  // Set by the dispatch: the object the event was sent to, and the one whose
  // listeners run now (they differ while a mouse event bubbles).
  Ref<EventDispatcher> target;
  Ref<EventDispatcher> currentTarget;

  std::string toString() const override;
};

}  // namespace platform::events
