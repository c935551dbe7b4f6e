/*
 * Stores enterFrame listeners as weak entries and hands out strong references, which keep the
 * objects alive while the caller holds the list.
 */
#include "platform/display/EnterFrameRegistry.h"

#include "platform/display/DisplayObject.h"
#include "platform/events/Event.h"

namespace platform::display {

void EnterFrameRegistry::add(const Ref<DisplayObject>& object) {
  if (!object) return;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].lock() == object) return;
  entries_.push_back(object);
}

void EnterFrameRegistry::snapshot(std::vector<Ref<DisplayObject>>& live) {
  live.clear();
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Ref<DisplayObject> object = entries_[i].lock();
    if (!object) continue;
    // Live entries slide down over dead ones, which keeps their order; an object without a
    // listener stays recorded here.
    entries_[kept++] = entries_[i];
    if (object->hasEventListener(events::Event::ENTER_FRAME)) live.push_back(std::move(object));
  }
  entries_.resize(kept);
}

}  // namespace platform::display
