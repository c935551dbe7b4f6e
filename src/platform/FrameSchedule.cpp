#include "platform/FrameSchedule.h"

namespace platform {

void FrameSchedule::start(double nowMs, double frameRate) {
  rebase(nowMs, frameRate);
  started_ = true;
}

void FrameSchedule::rebase(double atMs, double frameRate) {
  base_ = atMs;
  rate_ = frameRate;
  count_ = 0;
  deadline_ = atMs;
}

void FrameSchedule::begin(double nowMs) {
  if (nowMs - deadline_ > periodMs()) rebase(nowMs, rate_);
}

void FrameSchedule::end(double nowMs, double frameRate) {
  if (frameRate != rate_) {
    // The new period counts from the end of the iteration that changed it.
    rebase(nowMs, frameRate);
    count_ = 1;
    deadline_ = nowMs + 1000.0 / frameRate;
    return;
  }
  ++count_;
  // k * 1000 is exact, so the quotient is the correctly rounded deadline offset.
  deadline_ = base_ + static_cast<double>(count_) * 1000.0 / rate_;
}

}  // namespace platform
