#pragma once
// Feedback echo with a damped loop: each repeat is quieter and darker.

#include <vector>

#include "Math.h"

namespace sfx {

class Echo {
 public:
  Echo(double delaySeconds, double feedback, double damping)
      : line_(static_cast<std::size_t>(samplesOf(delaySeconds) < 1 ? 1 : samplesOf(delaySeconds)), 0.0),
        feedback_(feedback), damping_(damping) {}

  // The wet signal only (the repeats); the caller mixes it.
  double process(double x) {
    double out = line_[pos_];
    lp_ += (out - lp_) * (1.0 - damping_);
    line_[pos_] = x + lp_ * feedback_;
    if (++pos_ >= line_.size()) pos_ = 0;
    return out;
  }

 private:
  std::vector<double> line_;
  double feedback_, damping_;
  double lp_ = 0;
  std::size_t pos_ = 0;
};

}  // namespace sfx
