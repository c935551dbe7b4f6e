#include "platform/events/EventDispatcher.h"

#include <algorithm>

#include "platform/events/Event.h"

namespace platform::events {

void EventDispatcher::addEventListener(const std::string& type, const Listener& listener, bool useCapture,
                                       int32_t priority, bool /*useWeakReference: listeners are held strongly*/) {
  if (!listener) return;
  bool first = !hasEventListener(type);
  for (const auto& e : entries_)
    if (e->type == type && e->useCapture == useCapture && e->listener == listener) return;
  auto entry = std::make_shared<Entry>();
  entry->type = type;
  entry->listener = listener;
  entry->useCapture = useCapture;
  entry->priority = priority;
  entry->serial = nextSerial_++;
  // Keep the list in delivery order: priority descending, then registration.
  auto at = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Ref<Entry>& e) { return e->priority < priority; });
  entries_.insert(at, entry);
  if (first) listenerAdded(type);
}

void EventDispatcher::removeEventListener(const std::string& type, const Listener& listener, bool useCapture) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    const auto& e = entries_[i];
    if (e->type == type && e->useCapture == useCapture && e->listener == listener) {
      e->removed = true;
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  for (const auto& e : entries_)
    if (e->type == type) return true;
  return false;
}

bool EventDispatcher::dispatchEvent(const Ref<Event>& event) {
  if (!event) return true;
  // Always this object: an event object sent again elsewhere must not keep its old target.
  event->target = self<EventDispatcher>();
  deliver(event);
  return true;
}

void EventDispatcher::deliver(const Ref<Event>& event) {
  // The listeners registered now, held for the whole dispatch. A few fit on
  // the stack, so the dispatches of every frame allocate nothing; a longer
  // list goes on to the heap.
  constexpr size_t kInline = 8;
  Ref<Entry> inlined[kInline];
  std::vector<Ref<Entry>> more;
  size_t count = 0;
  for (const auto& e : entries_) {
    if (e->type != event->type || e->useCapture) continue;
    if (count < kInline)
      inlined[count] = e;
    else
      more.push_back(e);
    ++count;
  }
  if (count == 0) return;
  event->currentTarget = self<EventDispatcher>();
  for (size_t i = 0; i < count; ++i) {
    const Ref<Entry>& entry = i < kInline ? inlined[i] : more[i - kInline];
    if (entry->removed) continue;
    entry->listener(event);
  }
}

}  // namespace platform::events
