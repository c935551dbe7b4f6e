#pragma once
// Bit-crusher: holds every `hold`-th sample and rounds it to `levels` steps per unit.

namespace sfx {

class Crusher {
 public:
  Crusher(int hold, double levels) : hold_(hold < 1 ? 1 : hold), levels_(levels) {}
  double process(double x) {
    if (count_ == 0) {
      double q = x * levels_;
      long r = q >= 0 ? static_cast<long>(q + 0.5) : -static_cast<long>(-q + 0.5);
      held_ = r / levels_;
    }
    if (++count_ >= hold_) count_ = 0;
    return held_;
  }

 private:
  int hold_;
  double levels_;
  int count_ = 0;
  double held_ = 0;
};

}  // namespace sfx
