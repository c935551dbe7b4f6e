#pragma once
// Envelopes, all by repeated multiplication or addition per sample.

#include "Math.h"

namespace sfx {

// Attack-decay-sustain-release: a linear rise from 0 over `attack` seconds, an
// exponential fall toward `sustain` (60 dB of the distance in `t60`), and after
// `gate` seconds a linear release that reaches exactly 0.
class Adsr {
 public:
  Adsr(double attack, double t60, double sustain, double gate, double release)
      : attack_(samplesOf(attack)), gate_(samplesOf(gate)), release_(samplesOf(release)),
        sustain_(sustain), decay_(decayPerSample(t60)) {
    if (attack_ < 1) attack_ = 1;
    if (release_ < 1) release_ = 1;
  }

  // Samples until the envelope is 0 for good.
  int length() const { return gate_ + release_; }

  double next() {
    double v;
    if (n_ < attack_) {
      v = static_cast<double>(n_) / attack_;
    } else {
      if (n_ > attack_) fall_ *= decay_;
      v = sustain_ + (1.0 - sustain_) * fall_;
    }
    if (n_ >= gate_) {
      if (n_ == gate_) releaseFrom_ = v;
      int r = n_ - gate_;
      v = r >= release_ ? 0.0 : releaseFrom_ * (1.0 - static_cast<double>(r) / release_);
    }
    ++n_;
    return v;
  }

 private:
  int attack_, gate_, release_;
  double sustain_, decay_;
  double fall_ = 1.0;
  double releaseFrom_ = 0;
  int n_ = 0;
};

// A linear attack then a pure exponential decay (no end).
class ExpEnv {
 public:
  ExpEnv(double attack, double t60) : attack_(samplesOf(attack)), decay_(decayPerSample(t60)) {
    if (attack_ < 1) attack_ = 1;
  }
  double next() {
    double v;
    if (n_ < attack_) {
      v = static_cast<double>(n_) / attack_;
    } else {
      v = level_;
      level_ *= decay_;
    }
    ++n_;
    return v;
  }

 private:
  int attack_;
  double decay_;
  double level_ = 1.0;
  int n_ = 0;
};

// A value that glides exponentially from `from` to `to` over `seconds`, then holds.
class Glide {
 public:
  Glide(double from, double to, double seconds)
      : value_(from), to_(to), steps_(samplesOf(seconds)), ratio_(glidePerSample(from, to, seconds)) {}
  double next() {
    double v = n_ < steps_ ? value_ : to_;
    value_ *= ratio_;
    ++n_;
    return v;
  }

 private:
  double value_, to_;
  int steps_;
  double ratio_;
  int n_ = 0;
};

// Raised-cosine ramp from 0 to 1 at position t of a ramp of length 1.
inline double smoothRamp(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return 0.5 - 0.5 * cos01(0.5 * t);
}

}  // namespace sfx
