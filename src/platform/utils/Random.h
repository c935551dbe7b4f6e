#pragma once
// The platform's uniform random source: doubles in [0, 1).
//
// The values come from the installed backend (the desktop's generator seeded
// from system entropy, the headless backend's seeded one or the values a test
// pushed). With no backend a default generator seeded with 1 serves, so engine
// code that draws before or without a platform start still works. Every
// generator is a 64-bit splitmix, value = (x >> 11) * 2^-53.

#include <cstdint>

namespace platform::utils {

class Random {
 public:
  // Values pushed with push() first, then the backend's, else the default generator's.
  static double next01();

  // Restarts the default generator (used while no backend is installed) and
  // forgets pushed values.
  static void seed(uint64_t seed);
  static void seedFromDevice();

  // Queues a value that next01 returns before asking any generator.
  static void push(double value);

  // One splitmix64 step on `state`, as a double in [0, 1); for the backends.
  static double splitmix01(uint64_t& state);
  // A seed from the system's entropy source.
  static uint64_t deviceSeed();
};

}  // namespace platform::utils
