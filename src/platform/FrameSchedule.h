#pragma once
// The deadlines of the frame loop (internal), over any clock.
//
// Iteration k is due at t(k) = base + n * 1000 / rate, n counting iterations
// since the schedule was last based. Each deadline is computed from the base
// (not by adding periods up), so at 30 frames a second whole-millisecond
// readings step 33, 33, 34 with no drift. Rules:
// - one iteration per deadline, never a burst of catch-up iterations: a late
//   iteration simply runs late, and the next deadline follows from the base;
// - an iteration that starts more than one period after its deadline re-bases
//   the schedule: its own deadline becomes its start time;
// - a rate change made during an iteration applies from that iteration's end:
//   the next deadline is the end time plus the new period.
//
// A driver does, for each iteration:
//   wait until now() >= deadline();  begin(now());  ...run it...;  end(now(), rate);
// (The SDL backend sleeps until each deadline; the headless harness sets its
// virtual clock to it.)

#include <cstdint>

namespace platform {

class FrameSchedule {
 public:
  // Iteration 0 is due at `nowMs`, with `frameRate` iterations a second.
  void start(double nowMs, double frameRate);
  bool started() const { return started_; }

  // When the next iteration is due.
  double deadline() const { return deadline_; }
  // The period in force, in milliseconds.
  double periodMs() const { return 1000.0 / rate_; }

  // An iteration starts at `nowMs`; re-bases when it is more than a period late.
  void begin(double nowMs);
  // The iteration ended at `nowMs` with `frameRate` now in force; sets the next deadline.
  void end(double nowMs, double frameRate);

 private:
  void rebase(double atMs, double frameRate);

  double base_ = 0;
  double rate_ = 30;
  int64_t count_ = 0;  // iterations since base_
  double deadline_ = 0;
  bool started_ = false;
};

}  // namespace platform
