/*
 * Sets the elapsed time by hand and runs manager passes over timers, then checks which callbacks
 * fired, what the counters hold and whether the manager still lists the timer. The manager must be
 * published before a timer with a period is made, because such a timer registers itself on
 * construction. The step length lives in the global VxG::elapsed, so it stays in force until the
 * next write.
 */
#include "vorn/util/VxTimer.h"

#include <vector>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/system/frontEnds/SignalFrontEnd.h"
#include "vorn/util/VxTimerManager.h"

using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::util::VxTimer;
using vorn::util::VxTimerManager;

namespace {

// A manager published as the plugin front end publishes it; `step` runs one
// fixed step of the given length.
class VxTimerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    manager = make<VxTimerManager>();
    VxTimer::manager = manager;
  }
  void step(double seconds) {
    VxG::elapsed = seconds;
    manager->update();
  }
  // The list shrinks when a timer finishes, is cancelled or is dropped by a state switch, so its
  // size shows registration from the manager's side.
  std::size_t listed() const { return manager->_timers->size(); }

  Ref<VxTimerManager> manager;
};

TEST_F(VxTimerTest, PeriodsFireOnTheRightStepsAndCarryTheRemainder) {
  std::vector<int32_t> fired;
  auto timer = make<VxTimer>(0.1, [&](const Ref<VxTimer>& t) { fired.push_back(t->get_elapsedLoops()); }, 3);
  // 0.25 holds two whole periods of 0.1, so one step fires twice and carries 0.05 over: progress
  // is 0.05 / 0.1 = 0.5.
  step(0.25);
  EXPECT_EQ(fired, (std::vector<int32_t>{1, 2}));
  EXPECT_NEAR(timer->get_elapsedTime(), 0.05, 1e-12);
  EXPECT_NEAR(timer->get_progress(), 0.5, 1e-9);
  EXPECT_EQ(timer->get_loopsLeft(), 1);
  // 0.05 + 0.04 = 0.09 falls short of the period; the 0.02 after it makes 0.11 and fires the third
  // and last loop.
  step(0.04);
  EXPECT_EQ(fired.size(), 2u);
  step(0.02);
  EXPECT_EQ(fired, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(timer->finished);
  EXPECT_FALSE(timer->active);
  EXPECT_FALSE(timer->_inManager);
  EXPECT_EQ(listed(), 0u);
  step(1);
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(VxTimerTest, StartTakesAbsoluteValuesAndRegistersOnce) {
  auto timer = make<VxTimer>();
  EXPECT_FALSE(timer->active);
  EXPECT_EQ(listed(), 0u);
  EXPECT_EQ(timer->start(-2, nullptr, -3), timer);
  EXPECT_EQ(timer->time, 2);
  EXPECT_EQ(timer->loops, 3);
  // These 1.5 seconds must be gone after the restart, and the timer must not be listed twice, or
  // each pass would tick it twice.
  step(1.5);
  timer->start(1, nullptr, 2);
  EXPECT_EQ(timer->get_elapsedTime(), 0);
  EXPECT_EQ(listed(), 1u);

  int calls = 0;
  timer->start(0.5, [&](const Ref<VxTimer>&) { ++calls; }, 2);
  timer->reset();  // same period, callback and loops, counters from zero
  EXPECT_EQ(timer->time, 0.5);
  step(0.5);
  EXPECT_EQ(calls, 1);
  timer->reset(0.25);
  EXPECT_EQ(timer->time, 0.25);
  EXPECT_EQ(timer->get_elapsedLoops(), 0);
  // Two periods of 0.25 fit, so calls goes from 1 to 3 and both loops are used up.
  step(0.5);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(timer->finished);
}

TEST_F(VxTimerTest, EndlessTimerRunsUntilCancelled) {
  int calls = 0;
  auto timer = make<VxTimer>(1, [&](const Ref<VxTimer>&) { ++calls; }, 0);
  step(3.5);
  EXPECT_EQ(calls, 3);
  // Loops left is the loop count minus the periods done, here 0 - 3, so it goes negative on an
  // endless timer.
  EXPECT_EQ(timer->get_loopsLeft(), -3);
  timer->cancel();
  EXPECT_EQ(listed(), 0u);
  step(5);
  EXPECT_EQ(calls, 3);
}

TEST_F(VxTimerTest, ZeroPeriodNeverFiresFromTheManagerAndOnceFromADirectUpdate) {
  int calls = 0;
  auto timer = make<VxTimer>(0, [&](const Ref<VxTimer>&) { ++calls; }, 0);
  EXPECT_EQ(timer->get_progress(), 0);
  step(1);
  EXPECT_EQ(calls, 0);
  VxG::elapsed = 1;
  timer->update();  // must come back: a zero period never drains the counter
  EXPECT_EQ(calls, 1);
  timer->update();
  EXPECT_EQ(calls, 2);
}

TEST_F(VxTimerTest, CallbackCancelStopsFurtherPeriodsInTheSameStep) {
  int calls = 0;
  auto timer = make<VxTimer>(
      0.1,
      [&](const Ref<VxTimer>& t) {
        ++calls;
        t->cancel();
      },
      0);
  // The step is long enough for many periods of 0.1, so only the cancel inside the first callback
  // can hold the count at 1.
  step(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(timer->finished);
}

TEST_F(VxTimerTest, RestartOnTheLastPeriodKeepsTheTimerRunning) {
  int calls = 0;
  Ref<VxTimer> timer = make<VxTimer>(
      1,
      [&](const Ref<VxTimer>& t) {
        // The single loop is already used up when the callback resets the timer, so the reset must
        // win over finishing. Later calls don't reset, which lets the second period end it.
        if (++calls == 1) t->reset();
      },
      1);
  step(1);
  EXPECT_FALSE(timer->finished);
  EXPECT_EQ(listed(), 1u);
  step(1);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(timer->finished);
}

TEST_F(VxTimerTest, DestroyedTimerKeepsCountingSilently) {
  int calls = 0;
  auto timer = make<VxTimer>(1, [&](const Ref<VxTimer>&) { ++calls; }, 2);
  // Destroying drops the callback but leaves the timer listed, so it still runs out its two loops.
  timer->destroy();
  step(2);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(timer->finished);
}

TEST_F(VxTimerTest, StateSwitchDropsTimersUntilRestarted) {
  int calls = 0;
  auto timer = make<VxTimer>(1, [&](const Ref<VxTimer>&) { ++calls; }, 0);
  VxG::signals->stateSwitched->dispatch0();
  EXPECT_EQ(listed(), 0u);
  EXPECT_FALSE(timer->_inManager);
  EXPECT_TRUE(timer->active);  // not cancelled
  step(2);
  EXPECT_EQ(calls, 0);
  timer->start(1, [&](const Ref<VxTimer>&) { ++calls; }, 0);
  EXPECT_EQ(listed(), 1u);
  step(1);
  EXPECT_EQ(calls, 1);

  // The manager has to unsubscribe here. Bound callbacks compare by object and method, so a newly
  // bound one can find the old subscription.
  manager->destroy();
  EXPECT_FALSE(VxG::signals->stateSwitched->has(
      runtime::Callback<void()>::bind(manager, &VxTimerManager::clear)));
}

TEST_F(VxTimerTest, ManagerPassReachesAppendedTimersAndMissesSwappedOnes) {
  std::vector<char> order;
  // The letter is captured by value because the parameter is gone once record returns.
  auto record = [&](char name) { return [&order, name](const Ref<VxTimer>&) { order.push_back(name); }; };
  // Started from a callback during the pass: ticked in the same pass.
  Ref<VxTimer> late = make<VxTimer>();
  auto first = make<VxTimer>(1, [&](const Ref<VxTimer>&) {
    order.push_back('x');
    if (!late->active) late->start(1, record('l'), 0);
  }, 0);
  step(1);
  EXPECT_EQ(order, (std::vector<char>{'x', 'l'}));
  first->cancel();
  late->cancel();

  // A timer finishing mid-pass has the last timer swapped into its place,
  // behind the index: that one misses this step's time.
  order.clear();
  auto a = make<VxTimer>(1, record('a'), 1);
  auto b = make<VxTimer>(1, record('b'), 0);
  auto c = make<VxTimer>(1, record('c'), 0);
  // The list is a, b, c. When a finishes, c moves to index 0 and the pass goes on at index 1 with
  // b. The next pass sees c, b, and fires in that order.
  step(1);
  EXPECT_EQ(order, (std::vector<char>{'a', 'b'}));
  EXPECT_EQ(c->get_elapsedTime(), 0);
  step(1);
  EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'c', 'b'}));
}

TEST_F(VxTimerTest, ByName) {
  auto timer = make<VxTimer>(2, nullptr, 1);
  EXPECT_EQ(runtime::getField(timer, "timeLeft").asFloat(), 2);
  EXPECT_EQ(runtime::getField(timer, "manager").as<VxTimerManager>(), manager);
  EXPECT_EQ(runtime::callMethod(timer, "reset", {0.5}).as<VxTimer>(), timer);
  EXPECT_EQ(timer->time, 0.5);
  EXPECT_EQ(runtime::getField(manager, "_timers").asArray()->size(), 1u);
  // Progress is computed from the counter and has no setter, so writing it by name must throw.
  EXPECT_ANY_THROW(runtime::setField(timer, "progress", 1.0));
}

}  // namespace
