/*
 * Runs the flicker effect on hand-stepped time and checks what the object shows after the ticks. A
 * request binds an object to a pooled flicker whose timer toggles visibility, and the binding
 * lasts until the count runs out or the flicker is stopped. The fixture publishes a fresh timer
 * manager through a static member, and each step writes the global elapsed time and then updates
 * that manager. Pool, bindings, manager and elapsed time are all static, so the base set-up has to
 * run before anything here is made.
 */
#include "vorn/effects/VxFlicker.h"

#include <string>
#include <vector>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/util/VxTimer.h"
#include "vorn/util/VxTimerManager.h"

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::VxObject;
using vorn::effects::VxFlicker;
using vorn::util::VxTimer;
using vorn::util::VxTimerManager;

namespace {

// A timer manager published as the plugin front end publishes it; `step`
// runs one fixed step of the given length.
class VxFlickerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    timers = make<VxTimerManager>();
    VxTimer::manager = timers;
    // A flicker asked for with interval 0 takes this value as its interval, so it is set before
    // any request is made.
    VxG::elapsed = 0.04;
    object = make<VxObject>();
  }
  void step(double seconds) {
    // update() takes no argument, so the step length has to be in the global before the call.
    VxG::elapsed = seconds;
    timers->update();
  }
  // Steps of `seconds` until the object stops flickering (at most `limit`).
  int runOut(const Ref<VxObject>& object, double seconds, int limit = 1000) {
    // The limit keeps a flicker without an end from hanging the test; a result equal to it can
    // mean the object is still flickering.
    int count = 0;
    while (VxFlicker::isFlickering(object) && count < limit) {
      step(seconds);
      ++count;
    }
    return count;
  }

  Ref<VxTimerManager> timers;
  Ref<VxObject> object;  // made in SetUp, once the pools exist
};

// 1 / 0.04 gives 25 toggles. The object starts visible, so toggles 0, 2, ... 24 hide it and the
// odd ones show it. The last toggle leaves it hidden, and endVisibility then shows it, which makes
// "done" the 26th event.
TEST_F(VxFlickerTest, DefaultsToggleTwentyFiveTimesThenShowTheObject) {
  std::vector<std::string> events;
  VxFlicker::flicker(
      object, 1, 0.04, true, true, [&](Ref<VxFlicker>) { events.push_back("done"); },
      [&](Ref<VxFlicker> f) { events.push_back(f->object->get_visible() ? "on" : "off"); });
  EXPECT_TRUE(VxFlicker::isFlickering(object));
  EXPECT_EQ(runOut(object, 0.04), 25);
  ASSERT_EQ(events.size(), 26u);
  for (std::size_t i = 0; i < 25; ++i) EXPECT_EQ(events[i], i % 2 ? "on" : "off") << i;
  EXPECT_EQ(events.back(), "done");
  EXPECT_TRUE(object->get_visible());
  // Ended by itself: unbound, back in the pool, its timer gone from the manager.
  EXPECT_FALSE(VxFlicker::isFlickering(object));
  EXPECT_EQ(VxFlicker::_pool->get_length(), 1);
  EXPECT_TRUE(timers->_timers->empty());
  // One more step would add a 27th event if the timer were still being updated.
  step(0.04);
  EXPECT_EQ(events.size(), 26u);
}

TEST_F(VxFlickerTest, TheCountIsTheTruncatedRatioAndEndVisibilityDecidesTheEnd) {
  struct Case {
    double duration, interval;
    bool endVisibility;
    int toggles;
    bool visibleAfterLastToggle;
  };
  const Case cases[] = {
      {1, 0.1, false, 10, true},
      {0.5, 0.1, false, 5, false},  // an odd count ends invisible, and stays so
      {0.5, 0.1, true, 5, false},
      {0.3, 0.1, false, 2, true},  // 0.3 / 0.1 is just below 3
      {-0.5, 0.125, false, 4, true},  // a negative count is made positive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.duration << " / " << c.interval << " end " << c.endVisibility);
    // Each case needs a visible object to start from: the one before may have ended hidden, which
    // would swap the meaning of odd and even counts.
    object = make<VxObject>();
    int toggles = 0;
    bool lastSeen = true;
    int completions = 0;
    VxFlicker::flicker(
        object, c.duration, c.interval, c.endVisibility, true, [&](Ref<VxFlicker>) { ++completions; },
        [&](Ref<VxFlicker> f) {
          ++toggles;
          // Read inside the progress callback, before endVisibility is applied. With 5 toggles
          // this is false even where the object ends visible.
          lastSeen = f->object->get_visible();
        });
    runOut(object, c.interval);
    EXPECT_EQ(toggles, c.toggles);
    EXPECT_EQ(lastSeen, c.visibleAfterLastToggle);
    EXPECT_EQ(object->get_visible(), c.endVisibility);
    EXPECT_EQ(completions, 1);
  }
}

// 0.05 / 0.1 truncates to 0 toggles, and a count of 0 runs without end. The run therefore stops at
// its limit of 101, an odd number, with the object hidden.
TEST_F(VxFlickerTest, ADurationShorterThanTheIntervalBlinksUntilStopped) {
  bool completed = false;
  VxFlicker::flicker(object, 0.05, 0.1, false, true, [&](Ref<VxFlicker>) { completed = true; });
  EXPECT_EQ(runOut(object, 0.1, 101), 101);
  EXPECT_FALSE(object->get_visible());  // 101 toggles
  VxFlicker::stopFlickering(object);
  EXPECT_FALSE(VxFlicker::isFlickering(object));
  EXPECT_TRUE(object->get_visible());  // stop shows the object whatever endVisibility says
  EXPECT_FALSE(completed);
  EXPECT_TRUE(timers->_timers->empty());
  VxFlicker::stopFlickering(object);  // not flickering: nothing
  VxFlicker::stopFlickering(make<VxObject>());
}

TEST_F(VxFlickerTest, ASecondRequestKeepsOrRestartsTheRunningFlicker) {
  int firstDone = 0;
  int secondDone = 0;
  VxFlicker::flicker(object, 1, 0.1, false, true, [&](Ref<VxFlicker>) { ++firstDone; });
  step(0.1);
  EXPECT_FALSE(object->get_visible());
  // Holding the timer keeps it alive after the restart, so its identity and its finished flag can
  // still be read.
  Ref<VxTimer> firstTimer = VxFlicker::_boundObjects.at(object.get())->timer;

  // Not forced: nothing changes, the new callbacks are not taken.
  VxFlicker::flicker(object, 0.2, 0.1, true, false, [&](Ref<VxFlicker>) { ++secondDone; });
  EXPECT_EQ(VxFlicker::_boundObjects.at(object.get())->timer, firstTimer);
  EXPECT_FALSE(object->get_visible());

  // Forced: the old one stops without its callback, the object shows, the new one runs.
  VxFlicker::flicker(object, 0.2, 0.1, false, true, [&](Ref<VxFlicker>) { ++secondDone; });
  EXPECT_TRUE(object->get_visible());
  EXPECT_TRUE(firstTimer->finished);
  EXPECT_EQ(timers->_timers->size(), 1u);
  // 0.2 / 0.1 gives two toggles, off and on; the object is hidden afterwards by endVisibility
  // alone.
  EXPECT_EQ(runOut(object, 0.1), 2);
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 1);
  EXPECT_FALSE(object->get_visible());
}

TEST_F(VxFlickerTest, ACallbackMayStopOrRestartItsOwnFlicker) {
  // From the completion callback: a chained flicker keeps running.
  int chained = 0;
  // The ending flicker must give up its binding before it calls back. If it did so afterwards, it
  // would remove the one the callback has just made, and the run would end after 2 steps instead
  // of 5.
  VxFlicker::flicker(object, 0.25, 0.125, true, true, [&](Ref<VxFlicker>) {
    if (chained++ == 0) VxFlicker::flicker(object, 0.375, 0.125, false);
  });
  EXPECT_EQ(runOut(object, 0.125), 5);  // 2 toggles, then 3 more
  EXPECT_EQ(chained, 1);
  EXPECT_FALSE(object->get_visible());

  // From the progress callback: no further toggle and no completion.
  auto other = make<VxObject>();
  int toggles = 0;
  bool completed = false;
  VxFlicker::flicker(
      other, 1, 0.1, false, true, [&](Ref<VxFlicker>) { completed = true; },
      [&](Ref<VxFlicker>) {
        // The third toggle has hidden the object, so it is the stop that shows it again. The stop
        // also unbinds it, which ends the run below.
        if (++toggles == 3) VxFlicker::stopFlickering(other);
      });
  runOut(other, 0.1);
  EXPECT_EQ(toggles, 3);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(other->get_visible());
}

TEST_F(VxFlickerTest, AnIntervalOfZeroIsOneStepAndAClearedTimerLeavesTheObjectBound) {
  VxG::elapsed = 0.05;
  VxFlicker::flicker(object, 0.2, 0);
  // Interval 0 becomes the elapsed 0.05, and the count follows from that: 0.2 / 0.05 = 4 loops.
  const Ref<VxFlicker> bound = VxFlicker::_boundObjects.at(object.get());
  EXPECT_EQ(bound->interval, 0.05);
  EXPECT_EQ(bound->timer->loops, 4);
  step(0.05);
  EXPECT_FALSE(object->get_visible());

  // A state switch clears the timers: no more ticks, still bound until stopped.
  timers->clear();
  step(0.05);
  step(0.05);
  EXPECT_FALSE(object->get_visible());
  // Clearing the manager drops the timers but does not touch the map of bound objects, so the stop
  // is still needed to show and unbind this one.
  EXPECT_TRUE(VxFlicker::isFlickering(object));
  VxFlicker::stopFlickering(object);
  EXPECT_TRUE(object->get_visible());
  EXPECT_FALSE(VxFlicker::isFlickering(object));
}

TEST_F(VxFlickerTest, PoolReleasesWhatAReturnedFlickerHeld) {
  Ref<VxFlicker> flicker = VxFlicker::_pool->get();
  EXPECT_FALSE(flicker->object);
  EXPECT_FALSE(flicker->timer);
  EXPECT_FALSE(flicker->completionCallback);
  EXPECT_FALSE(flicker->progressCallback);

  auto target = make<VxObject>();
  flicker->object = target;
  flicker->timer = make<VxTimer>();
  flicker->completionCallback = [target](Ref<VxFlicker>) {};
  flicker->progressCallback = [](Ref<VxFlicker>) {};
  // The three owners are the local, the object field and the copy captured by the completion
  // callback. Returning the flicker has to drop the last two, or a pooled flicker would keep its
  // old object alive.
  EXPECT_EQ(target.use_count(), 3);

  VxFlicker::_pool->put(flicker);
  EXPECT_EQ(target.use_count(), 1);
  EXPECT_FALSE(flicker->timer);
  EXPECT_FALSE(flicker->completionCallback);
  EXPECT_FALSE(flicker->progressCallback);
  EXPECT_EQ(VxFlicker::_pool->get(), flicker);
}

TEST_F(VxFlickerTest, ByName) {
  EXPECT_EQ(VxFlicker::_pool->classInfo().name(), "vorn.util.VxPool_vorn_effects_VxFlicker");
  const runtime::ClassInfo* cls = runtime::findClass("vorn.effects.VxFlicker");
  ASSERT_EQ(cls, &VxFlicker::staticClass());
  Ref<runtime::Object> flicker = cls->createInstance();
  runtime::setField(flicker, "object", Dynamic(object));
  EXPECT_EQ(runtime::getField(flicker, "object").asObject(), object);
  runtime::callMethod(flicker, "destroy");
  EXPECT_TRUE(runtime::getField(flicker, "object").isNull());

  // Only three arguments are passed, so the other parameters take their defaults through the
  // reflected call too.
  cls->callStatic("flicker", {Dynamic(object), Dynamic(0.5), Dynamic(0.1)});
  EXPECT_TRUE(cls->callStatic("isFlickering", {Dynamic(object)}).asBool());
  EXPECT_EQ(cls->getStatic("_boundObjects").asArray()->size(), 1u);
  // Five toggles leave the object hidden, so its being visible afterwards comes from the default
  // endVisibility.
  EXPECT_EQ(runOut(object, 0.1), 5);
  EXPECT_TRUE(object->get_visible());  // endVisibility defaults to true
  EXPECT_FALSE(cls->callStatic("isFlickering", {Dynamic(object)}).asBool());
}

}  // namespace
