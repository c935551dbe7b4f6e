/*
 * Drives the platform's frame loop over a headless harness whose clock moves only when told to, so
 * start times, listener order and endings can be checked exactly. Each test constructs its
 * Harness, creates the stage, registers listeners that write to a local list, then runs iterations
 * and compares that list. Listeners run inside the harness calls, on the same thread of control,
 * so the lists can be read as soon as a call returns.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/events/KeyboardEvent.h"

using platform::Lib;
using platform::make;
using platform::Ref;
using platform::backend::headless::Harness;
using platform::display::Sprite;
using platform::events::Event;
using platform::events::KeyboardEvent;

namespace {

// The rate of 30 sets the period of 1000 / 30 = 33.33 ms from which the expected times below
// follow. The null first argument means no callback when the stage is ready.
void createStage() { Lib::create(nullptr, 640, 480, 30, 0, 0x9C, "test"); }

}  // namespace

TEST(FrameLoop, FramesAtThirtyASecondGiveTimerDeltas33_33_34) {
  Harness harness;
  harness.advanceClock(1000);  // the schedule starts wherever the clock is at the first call
  createStage();
  std::vector<int32_t> times;
  Lib::stage()->addEventListener(Event::ENTER_FRAME, [&](const Ref<Event>&) { times.push_back(Lib::getTimer()); });
  harness.frames(4);
  harness.frames(3);  // a later call continues the same schedule
  std::vector<int32_t> deltas;
  for (size_t i = 1; i < times.size(); ++i) deltas.push_back(times[i] - times[i - 1]);
  EXPECT_EQ(times.front(), 1000);
  // Deadlines fall at 1000, 1033.33, 1066.67, 1100 and so on, and the timer gives whole
  // milliseconds rounded down: 1000, 1033, 1066, 1100. The fraction is carried along, so every
  // third gap is 34; a period rounded to 33 would drift.
  EXPECT_EQ(deltas, (std::vector<int32_t>{33, 33, 34, 33, 33, 34}));
}

TEST(FrameLoop, LateFramesRunOnceAndTheScheduleIsRebased) {
  Harness harness;
  createStage();
  std::vector<int32_t> times;
  Lib::stage()->addEventListener(Event::ENTER_FRAME, [&](const Ref<Event>&) { times.push_back(Lib::getTimer()); });
  harness.frames(2);         // 0, 33
  harness.advanceClock(500);  // a stall: the clock is at 533, deadlines 66 to 500 have passed
  // Only one iteration makes up for the stall. Replaying the missed deadlines would put several
  // entries of 533 in the list.
  harness.frames(3);
  EXPECT_EQ(times, (std::vector<int32_t>{0, 33, 533, 566, 599}));
}

TEST(FrameLoop, AFrameRateChangeCountsFromTheEndOfTheIterationThatMadeIt) {
  Harness harness;
  createStage();
  std::vector<int32_t> times;
  Lib::stage()->addEventListener(Event::ENTER_FRAME, [&](const Ref<Event>&) {
    times.push_back(Lib::getTimer());
    // Runs in the second iteration, at 33 ms. The new period is 100 ms and the iteration takes no
    // time on this clock, so the next ones start at 133 and 233.
    if (times.size() == 2) Lib::stage()->set_frameRate(10);
  });
  harness.frames(4);
  EXPECT_EQ(times, (std::vector<int32_t>{0, 33, 133, 233}));
}

TEST(FrameLoop, EnterFrameGoesToTheStageThenToListenersInFirstRegistrationOrder) {
  Harness harness;
  createStage();
  std::vector<std::string> log;
  auto onStage = make<Sprite>();
  auto offStage = make<Sprite>();
  auto third = make<Sprite>();
  Lib::current()->addChild(onStage);
  // Returns the listener because removing it and adding it again below needs the same object. The
  // tag is captured by value since the listener outlives this call.
  auto listen = [&](const Ref<Sprite>& s, std::string tag) {
    platform::events::Listener l = [&log, tag](const Ref<Event>& e) {
      log.push_back(tag);
      EXPECT_EQ(e->type, Event::ENTER_FRAME);
    };
    s->addEventListener(Event::ENTER_FRAME, l);
    return l;
  };
  platform::events::Listener offListener = listen(offStage, "off");
  listen(onStage, "on");
  listen(third, "third");
  // Registered last, yet expected first in the log: the stage goes ahead of the other listeners
  // whatever the order of registration.
  Lib::stage()->addEventListener(Event::ENTER_FRAME, [&](const Ref<Event>& e) {
    log.push_back("stage");
    EXPECT_EQ(e->target, Lib::stage());
  });
  harness.frame(33);
  EXPECT_EQ(log, (std::vector<std::string>{"stage", "off", "on", "third"}));

  // Leaving and listening again keeps the first place; one that stops listening is skipped.
  offStage->removeEventListener(Event::ENTER_FRAME, offListener);
  log.clear();
  harness.frame(33);
  EXPECT_EQ(log, (std::vector<std::string>{"stage", "on", "third"}));
  // Treated as a new registration, this would give "stage", "on", "third", "off".
  offStage->addEventListener(Event::ENTER_FRAME, offListener);
  log.clear();
  harness.frame(33);
  EXPECT_EQ(log, (std::vector<std::string>{"stage", "off", "on", "third"}));
}

TEST(FrameLoop, ListenerErrorsEscapeTheIteration) {
  Harness harness;
  createStage();
  int calls = 0;
  Lib::stage()->addEventListener(Event::ENTER_FRAME, [&](const Ref<Event>&) {
    if (++calls == 2) throw std::runtime_error("from a listener");
  });
  harness.frame(33);
  EXPECT_THROW(harness.frame(33), std::runtime_error);
  // The key is queued before its listener is added, and the listener still hears it: events are
  // dispatched by the next iteration, not by keyDown. The enter-frame listener throws only on its
  // second call, so the last error has to come from the key.
  harness.keyDown(65);
  Lib::stage()->addEventListener(KeyboardEvent::KEY_DOWN,
                                 [](const Ref<Event>&) { throw std::runtime_error("from a key"); });
  EXPECT_THROW(harness.frame(33), std::runtime_error);
}

TEST(FrameLoop, ExitEndsTheLoopAfterTheIterationAndNothingMoreIsDispatched) {
  Harness harness;
  createStage();
  std::vector<std::string> log;
  auto other = make<Sprite>();
  other->addEventListener(Event::ENTER_FRAME, [&](const Ref<Event>&) { log.push_back("other"); });
  Lib::stage()->addEventListener(Event::ENTER_FRAME, [&](const Ref<Event>&) {
    log.push_back("stage");
    // The first iteration leaves two entries, so this first holds at the third, which is the
    // stage's turn in the second iteration.
    if (log.size() > 2) Lib::exit();
  });
  harness.frame(33);
  harness.frame(33);  // stage calls exit: "other" is not reached
  harness.frame(33);  // the loop has ended
  EXPECT_EQ(log, (std::vector<std::string>{"stage", "other", "stage"}));
  EXPECT_TRUE(harness.quitRequested());
}

TEST(FrameLoop, AQuitRequestStopsTheEventsQueuedAfterIt) {
  Harness harness;
  createStage();
  std::vector<std::string> log;
  Lib::stage()->addEventListener(KeyboardEvent::KEY_DOWN, [&](const Ref<Event>&) { log.push_back("key"); });
  Lib::stage()->addEventListener(Event::ENTER_FRAME, [&](const Ref<Event>&) { log.push_back("frame"); });
  // The first key comes before the quit request and is delivered. The second key is dropped, and
  // so is the enter-frame event of the same iteration.
  harness.keyDown(65);
  harness.requestQuit();
  harness.keyDown(66);
  harness.frame(33);
  harness.frame(33);
  EXPECT_EQ(log, (std::vector<std::string>{"key"}));
  EXPECT_TRUE(harness.quitRequested());
}
