#include "platform/utils/Random.h"

#include <deque>
#include <random>

namespace platform::utils {

namespace {

struct State {
  uint64_t x = 1;
  std::deque<double> pushed;
};

State& state() {
  static State s;
  return s;
}

uint64_t splitmix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

double Random::next01() {
  State& s = state();
  if (!s.pushed.empty()) {
    double v = s.pushed.front();
    s.pushed.pop_front();
    return v;
  }
  return static_cast<double>(splitmix64(s.x) >> 11) * 0x1.0p-53;
}

void Random::seed(uint64_t seed) {
  state().x = seed;
  state().pushed.clear();
}

void Random::seedFromDevice() {
  std::random_device device;
  seed((static_cast<uint64_t>(device()) << 32) ^ device());
}

void Random::push(double value) { state().pushed.push_back(value); }

}  // namespace platform::utils
