#pragma once
// Trapezoidal state-variable filter: low, band and high pass from one state,
// stable under per-sample changes of cutoff (the sweeps rely on that).

#include "Math.h"

namespace sfx {

class Svf {
 public:
  Svf() = default;
  Svf(double hz, double q) { set(hz, q); }

  void set(double hz, double q) {
    double limit = 0.45 * kRate;
    if (hz > limit) hz = limit;
    if (hz < 1.0) hz = 1.0;
    double w = hz / (2.0 * kRate);  // phase of pi*hz/rate as a fraction of a period
    double g = sin01(w) / cos01(w);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }

  void process(double x) {
    double v3 = x - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    low_ = v2;
    band_ = v1;
    high_ = x - k_ * v1 - v2;
  }
  double low(double x) { process(x); return low_; }
  double band(double x) { process(x); return band_; }
  double high(double x) { process(x); return high_; }

 private:
  double a1_ = 1, a2_ = 0, a3_ = 0, k_ = 1;
  double ic1_ = 0, ic2_ = 0;
  double low_ = 0, band_ = 0, high_ = 0;
};

}  // namespace sfx
