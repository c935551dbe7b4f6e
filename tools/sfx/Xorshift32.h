#pragma once
// The noise source of every recipe: a 32-bit xorshift generator with a fixed seed.

#include <cstdint>

namespace sfx {

class Xorshift32 {
 public:
  explicit Xorshift32(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // White noise in [-1, 1).
  double white() { return static_cast<int32_t>(next()) / 2147483648.0; }
  // Uniform in [0, 1).
  double uniform() { return next() / 4294967296.0; }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  uint32_t state_;
};

}  // namespace sfx
