/*
 * Hands out random doubles from three sources in turn: queued values, the installed backend, then
 * a local generator. The queue and the local generator's state live together in a RandomState
 * obtained from Context.
 */
#include "platform/utils/Random.h"

#include <deque>
#include <random>

#include "platform/Context.h"
#include "platform/backend/Backend.h"

namespace platform::utils {

namespace {

struct RandomState {
  uint64_t x = 1;
  std::deque<double> pushed;
};

RandomState& state() { return Context::state<RandomState>(); }

// The stored state only advances by a constant, wrapping modulo 2^64; the mixing works on a copy.
uint64_t splitmix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

// The shift keeps 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53
// and never rounds to 1.
double Random::splitmix01(uint64_t& x) { return static_cast<double>(splitmix64(x) >> 11) * 0x1.0p-53; }

uint64_t Random::deviceSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

double Random::next01() {
  RandomState& s = state();
  if (!s.pushed.empty()) {
    double v = s.pushed.front();
    s.pushed.pop_front();
    return v;
  }
  if (Context::hasBackend()) return Context::backend().random01();
  return splitmix01(s.x);
}

// An installed backend's own generator is not reseeded by this.
void Random::seed(uint64_t seed) {
  state().x = seed;
  state().pushed.clear();
}

void Random::seedFromDevice() { seed(deviceSeed()); }

void Random::push(double value) { state().pushed.push_back(value); }

}  // namespace platform::utils
