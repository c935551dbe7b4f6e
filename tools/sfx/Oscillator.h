#pragma once
// Phase-accumulator oscillators. Pulse and saw correct their jumps with a
// polynomial band-limited step, so high notes do not alias into hiss.

#include "Math.h"

namespace sfx {

class Oscillator {
 public:
  explicit Oscillator(double hz = 0, double phase = 0) : phase_(phase) { set_frequency(hz); }

  void set_frequency(double hz) { inc_ = hz / kRate; }
  double get_frequency() const { return inc_ * kRate; }
  void set_phase(double p) { phase_ = p; }

  double sine() { return advance(sin01(phase_)); }
  // Starts at 0, rising.
  double triangle() {
    double p = phase_ + 0.25;
    if (p >= 1.0) p -= 1.0;
    return advance(1.0 - 4.0 * (p < 0.5 ? 0.5 - p : p - 0.5));
  }
  double saw() { return advance(2.0 * phase_ - 1.0 - blep(phase_)); }
  // High for `width` of the period; centred, so a narrow pulse has no offset.
  double pulse(double width) {
    double v = phase_ < width ? 1.0 : -1.0;
    v += blep(phase_);
    double t = phase_ - width;
    if (t < 0) t += 1.0;
    v -= blep(t);
    return advance(v + (1.0 - 2.0 * width));
  }

 private:
  double advance(double v) {
    phase_ += inc_;
    while (phase_ >= 1.0) phase_ -= 1.0;
    return v;
  }
  // Correction of a unit rise at phase 0 for the two samples around it.
  double blep(double t) const {
    double dt = inc_;
    if (dt <= 0) return 0;
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
      t = (t - 1.0) / dt;
      return t * t + t + t + 1.0;
    }
    return 0;
  }

  double phase_ = 0;
  double inc_ = 0;
};

}  // namespace sfx
