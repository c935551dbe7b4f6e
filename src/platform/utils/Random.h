#pragma once
// The platform's uniform random source: doubles in [0, 1).
//
// A 64-bit splitmix generator, value = (x >> 11) * 2^-53. The desktop seeds it
// once from the system's entropy; tests give it a fixed seed or push the exact
// values it must return next.

#include <cstdint>

namespace platform::utils {

class Random {
 public:
  static double next01();

  // Restarts the generator from a seed and forgets pushed values.
  static void seed(uint64_t seed);
  static void seedFromDevice();

  // Queues a value that next01 returns before drawing from the generator.
  static void push(double value);
};

}  // namespace platform::utils
