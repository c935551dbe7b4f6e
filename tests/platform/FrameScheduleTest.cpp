#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/FrameSchedule.h"
#include "platform/FrameWait.h"

using platform::FrameSchedule;
using platform::FrameWait;

namespace {

// Drives a schedule the way the desktop loop does, over a fake clock: sleep
// until the deadline, run the iteration (which takes `work` ms, or `stall` ms
// in iteration `stallAt`), repeat. Returns each iteration's start time.
std::vector<double> drive(int iterations, double workMs, int stallAt = -1, double stallMs = 0) {
  FrameSchedule schedule;
  double now = 0;
  schedule.start(now, 30);
  std::vector<double> starts;
  for (int k = 0; k < iterations; ++k) {
    if (now < schedule.deadline()) now = schedule.deadline();
    schedule.begin(now);
    starts.push_back(now);
    now += k == stallAt ? stallMs : workMs;
    schedule.end(now, 30);
  }
  return starts;
}

}  // namespace

TEST(FrameSchedule, ThirtyASecondStepsThirtyThreeThirtyThreeThirtyFourWithoutDrift) {
  std::vector<double> starts = drive(301, 2);
  for (size_t k = 1; k < starts.size(); ++k) {
    int delta = static_cast<int>(std::floor(starts[k]) - std::floor(starts[k - 1]));
    ASSERT_EQ(delta, k % 3 == 0 ? 34 : 33) << "iteration " << k;
  }
  EXPECT_EQ(starts[300], 10000.0);  // 300 frames are exactly ten seconds
}

TEST(FrameSchedule, AStallGivesOneLateIterationAndARebasedScheduleNeverABurst) {
  // Iteration 5 runs for 500 ms: its successors' deadlines have all passed.
  std::vector<double> starts = drive(12, 2, 5, 500);
  double late = starts[6];
  EXPECT_DOUBLE_EQ(late, 5 * 1000.0 / 30 + 500);
  // After the late one, the schedule counts from its start: one period apart, no catch-up.
  for (size_t k = 7; k < starts.size(); ++k)
    EXPECT_DOUBLE_EQ(starts[k], late + static_cast<double>(k - 6) * 1000.0 / 30) << "iteration " << k;
}

TEST(FrameSchedule, LessThanAPeriodLateKeepsTheSchedule) {
  // 20 ms late is no stall: the next deadline stays on the original grid.
  std::vector<double> starts = drive(6, 2, 2, 53.0);
  EXPECT_DOUBLE_EQ(starts[3], 2 * 1000.0 / 30 + 53.0);
  EXPECT_DOUBLE_EQ(starts[4], 4 * 1000.0 / 30);
  EXPECT_DOUBLE_EQ(starts[5], 5 * 1000.0 / 30);
}

TEST(FrameSchedule, ARateChangeAppliesFromTheEndOfTheIteration) {
  FrameSchedule schedule;
  schedule.start(0, 30);
  schedule.begin(0);
  schedule.end(5, 30);
  EXPECT_DOUBLE_EQ(schedule.deadline(), 1000.0 / 30);
  schedule.begin(1000.0 / 30);
  schedule.end(40, 10);  // the rate became 10 during this iteration
  EXPECT_DOUBLE_EQ(schedule.deadline(), 140);
  schedule.begin(140);
  schedule.end(141, 10);
  EXPECT_DOUBLE_EQ(schedule.deadline(), 240);
  EXPECT_DOUBLE_EQ(schedule.periodMs(), 100);
}

namespace {

// A fake clock with sleeps that overshoot, as a loaded machine's do, and the
// time the wait spent yielding.
struct SleepyClock {
  static constexpr double YIELD_MS = 0.004;  // one trip through the scheduler
  double now = 0;
  std::vector<double> overshoots;  // taken in turn by the sleeps
  size_t next = 0;
  int sleeps = 0;
  double spunMs = 0;
  int yields = 0;

  void wait(double deadline) {
    FrameWait::until(
        deadline, [&] { return now; },
        [&](double ms) {
          ++sleeps;
          now += ms + (overshoots.empty() ? 0 : overshoots[next++ % overshoots.size()]);
        },
        [&] {
          ++yields;
          now += YIELD_MS;
          spunMs += YIELD_MS;
        });
  }
};

}  // namespace

TEST(FrameWait, SleepsToTheDeadlineAndSpinsWellUnderAMillisecond) {
  struct Case {
    double overshoot;  // of every sleep, ms
    double leftMs;     // from the start of the wait to the deadline
  };
  const std::vector<Case> cases = {{0, 33.3}, {0.05, 33.3}, {0.3, 33.3}, {2.5, 33.3}, {0, 0.05}, {0, 1.7}, {0, -4}};
  for (const Case& c : cases) {
    SleepyClock clock;
    clock.now = 1000;
    clock.overshoots = {c.overshoot};
    clock.wait(1000 + c.leftMs);
    EXPECT_GE(clock.now, 1000 + c.leftMs) << c.overshoot << " " << c.leftMs;
    EXPECT_LE(clock.spunMs, FrameWait::SPIN_MS + 2 * SleepyClock::YIELD_MS) << c.overshoot << " " << c.leftMs;
    EXPECT_LE(clock.sleeps, 1) << "one sleep a frame: " << c.overshoot << " " << c.leftMs;
    if (c.leftMs <= 0) {
      EXPECT_EQ(clock.yields + clock.sleeps, 0) << "a deadline already passed waits for nothing";
    }
  }
}

TEST(FrameWait, OvershootingSleepsKeepTheScheduleOnItsGrid) {
  // Sleeps late by up to 3 ms in a repeating pattern; each iteration starts
  // at its deadline or at most one overshoot after it, never drifting.
  SleepyClock clock;
  clock.overshoots = {0.06, 0.2, 3.0, 0.0, 1.1, 0.08};
  FrameSchedule schedule;
  schedule.start(0, 30);
  for (int k = 0; k < 900; ++k) {
    clock.wait(schedule.deadline());
    schedule.begin(clock.now);
    const double due = k * 1000.0 / 30;
    ASSERT_GE(clock.now, due) << "iteration " << k;
    ASSERT_LE(clock.now, due + 3.0) << "iteration " << k;
    clock.now += 2;  // the iteration's work
    schedule.end(clock.now, 30);
  }
  EXPECT_LE(clock.spunMs, 900 * (FrameWait::SPIN_MS + 2 * SleepyClock::YIELD_MS));
}
