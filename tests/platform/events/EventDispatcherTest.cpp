/*
 * Checks what callers of the dispatcher may rely on: the order listeners run in, when a repeated
 * registration is ignored, how capture registrations behave, and what a change or an exception
 * inside a listener does to the running dispatch. Most listeners append a tag to a log vector, so
 * comparing the log after a dispatch shows both who ran and in what order. The tests that dispatch
 * twice clear the log in between, or the earlier tags would be counted again.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/events/EventDispatcher.h"

using platform::make;
using platform::Ref;
using platform::events::Event;
using platform::events::EventDispatcher;
using platform::events::Listener;

namespace {

// Borrows the log, so the vector must outlive the dispatches that reach this object, and init has
// to set it before onEvent runs.
struct Recorder : runtime::Object {
  std::vector<std::string>* log = nullptr;
  void init(std::vector<std::string>* l) { log = l; }
  void onEvent(const Ref<Event>& e) { log->push_back("bound:" + e->type); }
};

// The tag is captured by value and the log by reference: the listener may outlive this call but
// not the vector.
Listener tagged(std::vector<std::string>& log, std::string tag) {
  return [&log, tag](const Ref<Event>&) { log.push_back(tag); };
}

}  // namespace

TEST(EventDispatcher, PriorityThenRegistrationOrderAndOneRegistrationPerListener) {
  auto d = make<EventDispatcher>();
  std::vector<std::string> log;
  Listener a = tagged(log, "a"), b = tagged(log, "b"), c = tagged(log, "c"), hi = tagged(log, "hi");
  d->addEventListener("x", a);
  d->addEventListener("x", b);
  // The priority comes after useCapture, so false has to be spelled out. Priority 5 puts hi first
  // although a and b were added earlier.
  d->addEventListener("x", hi, false, 5);
  d->addEventListener("x", c);
  d->addEventListener("x", a);          // equal listener again: nothing
  // If this raised a to 9, it would run before hi at 5 and the log would start with a.
  d->addEventListener("x", a, false, 9);  // even with another priority
  d->addEventListener("y", c);
  d->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(log, (std::vector<std::string>{"hi", "a", "b", "c"}));

  // A method bound afresh is the same listener: it registers once and removes the first binding.
  auto r = make<Recorder>(&log);
  log.clear();
  d->addEventListener("z", Listener::bind(r, &Recorder::onEvent));
  d->addEventListener("z", Listener::bind(r, &Recorder::onEvent));
  d->dispatchEvent(make<Event>("z"));
  EXPECT_EQ(log, (std::vector<std::string>{"bound:z"}));
  d->removeEventListener("z", Listener::bind(r, &Recorder::onEvent));
  EXPECT_FALSE(d->hasEventListener("z"));
}

TEST(EventDispatcher, CaptureListenersAreKeptButNeverCalled) {
  auto d = make<EventDispatcher>();
  std::vector<std::string> log;
  Listener a = tagged(log, "a");
  d->addEventListener("x", a, true);
  EXPECT_TRUE(d->hasEventListener("x"));
  d->dispatchEvent(make<Event>("x"));
  EXPECT_TRUE(log.empty());
  // The capture registration is its own: removing without useCapture leaves it.
  d->removeEventListener("x", a);
  EXPECT_TRUE(d->hasEventListener("x"));
  d->removeEventListener("x", a, true);
  EXPECT_FALSE(d->hasEventListener("x"));
}

TEST(EventDispatcher, ChangesDuringADispatch) {
  auto d = make<EventDispatcher>();
  std::vector<std::string> log;
  Listener late = tagged(log, "late");
  Listener second = tagged(log, "second");
  // Captures by reference, so late and second must be declared before it.
  Listener first = [&](const Ref<Event>&) {
    log.push_back("first");
    d->removeEventListener("x", second);  // not yet called: skipped
    d->addEventListener("x", late);       // waits for the next dispatch
  };
  d->addEventListener("x", first);
  d->addEventListener("x", second);
  d->dispatchEvent(make<Event>("x"));
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  log.clear();
  d->dispatchEvent(make<Event>("x"));
  // The second run of first adds late again; as an equal listener is ignored, late still appears
  // once.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

TEST(EventDispatcher, TargetsAreSetAndListenerErrorsEscape) {
  auto one = make<EventDispatcher>();
  auto two = make<EventDispatcher>();
  std::vector<std::string> log;
  Ref<EventDispatcher> seenTarget, seenCurrent;
  one->addEventListener("x", [&](const Ref<Event>& e) {
    seenTarget = e->target;
    seenCurrent = e->currentTarget;
  });
  auto event = make<Event>("x");
  one->dispatchEvent(event);
  EXPECT_EQ(seenTarget, one);
  EXPECT_EQ(seenCurrent, one);
  // The same event object sent elsewhere carries its new target.
  two->addEventListener("x", [&](const Ref<Event>& e) { seenTarget = e->target; });
  two->dispatchEvent(event);
  EXPECT_EQ(seenTarget, two);

  two->addEventListener("boom", [](const Ref<Event>&) { throw std::runtime_error("listener failed"); });
  // Same priority and added later, so it would be next after the throwing listener.
  two->addEventListener("boom", tagged(log, "after"));
  EXPECT_THROW(two->dispatchEvent(make<Event>("boom")), std::runtime_error);
  EXPECT_TRUE(log.empty());  // the dispatch stopped at the error
  seenTarget = seenCurrent = nullptr;
  event->target = event->currentTarget = nullptr;
}
