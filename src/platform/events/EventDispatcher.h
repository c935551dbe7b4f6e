#pragma once
// Base of everything that sends events: display objects, sounds, channels.
//
// Listeners are callbacks with identity: one registration per (type,
// listener, useCapture). Higher priority runs first, equal priorities in
// registration order. A dispatch calls the listeners registered when it began,
// skipping those removed meanwhile. Errors raised by a listener are not caught.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Callback.h"
#include "platform/Ref.h"
#include "runtime/Object.h"

namespace platform::events {

class Event;

using Listener = runtime::Callback<void(const Ref<Event>&)>;

// A listener that calls the method while the object lives and does not keep
// it alive: an object that listens to itself or to the stage is not held by
// its own listeners. Each call makes a new listener; keep it to remove it.
template <class T>
Listener weakListener(const Ref<T>& object, void (T::*method)(const Ref<Event>&)) {
  std::weak_ptr<T> weak = object;
  return Listener([weak, method](const Ref<Event>& event) {
    if (Ref<T> alive = weak.lock()) ((*alive).*method)(event);
  });
}

class EventDispatcher : public runtime::Object {
 public:
  void addEventListener(const std::string& type, const Listener& listener, bool useCapture = false,
                        int32_t priority = 0, bool useWeakReference = false);
  void removeEventListener(const std::string& type, const Listener& listener, bool useCapture = false);
  bool hasEventListener(const std::string& type) const;
  // Delivers to this object's listeners only, with target = this.
  // Returns true (no event here can be cancelled).
  bool dispatchEvent(const Ref<Event>& event);

  // Internal: calls this object's listeners with currentTarget = this and the
  // target left as it is (the frame loop bubbles pointer events with it).
  void deliver(const Ref<Event>& event);

 protected:
  // Called when the first listener of a type is added (the stage tracks "enterFrame").
  virtual void listenerAdded(const std::string& type) { (void)type; }

 private:
  struct Entry {
    std::string type;
    Listener listener;
    bool useCapture = false;
    int32_t priority = 0;
    uint64_t serial = 0;    // registration order
    bool removed = false;   // shared with a running dispatch's snapshot
  };
  std::vector<Ref<Entry>> entries_;
  uint64_t nextSerial_ = 0;
};

}  // namespace platform::events
