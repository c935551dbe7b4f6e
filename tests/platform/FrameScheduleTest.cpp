#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/FrameSchedule.h"

using platform::FrameSchedule;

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
