#pragma once
// The only transcendental functions the synthesiser uses: its own, built from
// fixed polynomials and basic arithmetic, so every machine makes the same bits.

#include <array>
#include <cstdint>

namespace sfx {

constexpr int kRate = 44100;
constexpr double kPi = 3.141592653589793;
constexpr double kLn2 = 0.6931471805599453;
constexpr double kLn10 = 2.302585092994046;

constexpr int kSineSize = 4096;

// One period of sine, the first quarter from a Taylor polynomial (error below
// 1e-13 on [0, pi/2]), the rest by symmetry so that the table is exactly odd.
constexpr std::array<double, kSineSize + 1> makeSineTable() {
  std::array<double, kSineSize + 1> t{};
  constexpr int quarter = kSineSize / 4;
  for (int i = 0; i <= quarter; ++i) {
    double x = 2.0 * kPi * i / kSineSize;
    double x2 = x * x, term = x, sum = x;
    for (int n = 1; n <= 9; ++n) {
      term = -term * x2 / ((2.0 * n) * (2.0 * n + 1.0));
      sum += term;
    }
    t[static_cast<std::size_t>(i)] = sum;
  }
  t[quarter] = 1.0;
  for (int i = 1; i < quarter; ++i) t[static_cast<std::size_t>(2 * quarter - i)] = t[static_cast<std::size_t>(i)];
  for (int i = 0; i < 2 * quarter; ++i) t[static_cast<std::size_t>(2 * quarter + i)] = -t[static_cast<std::size_t>(i)];
  t[kSineSize] = 0.0;
  return t;
}

inline constexpr std::array<double, kSineSize + 1> kSine = makeSineTable();

// sin(2 pi phase); any phase, interpolated linearly in the table.
inline double sin01(double phase) {
  double p = phase - static_cast<double>(static_cast<int64_t>(phase));
  if (p < 0) p += 1.0;
  double x = p * kSineSize;
  int i = static_cast<int>(x);
  if (i >= kSineSize) i = kSineSize - 1;
  double f = x - i;
  return kSine[static_cast<std::size_t>(i)] + (kSine[static_cast<std::size_t>(i + 1)] - kSine[static_cast<std::size_t>(i)]) * f;
}
inline double cos01(double phase) { return sin01(phase + 0.25); }

// e^x by halving until small, a Taylor polynomial, then squaring back.
inline double expo(double x) {
  int halvings = 0;
  while (x > 0.125 || x < -0.125) {
    x *= 0.5;
    ++halvings;
  }
  double term = 1.0, sum = 1.0;
  for (int n = 1; n <= 12; ++n) {
    term = term * x / n;
    sum += term;
  }
  for (int i = 0; i < halvings; ++i) sum *= sum;
  return sum;
}

// Natural logarithm of x > 0: powers of two taken out, then the atanh series.
inline double logn(double x) {
  int twos = 0;
  while (x > 1.5) {
    x *= 0.5;
    ++twos;
  }
  while (x < 0.75) {
    x *= 2.0;
    --twos;
  }
  double z = (x - 1.0) / (x + 1.0), z2 = z * z, term = z, sum = z;
  for (int n = 1; n <= 20; ++n) {
    term *= z2;
    sum += term / (2 * n + 1);
  }
  return 2.0 * sum + twos * kLn2;
}

inline double dbToGain(double db) { return expo(db * kLn10 / 20.0); }

// Per-sample factor of an exponential decay that falls 60 dB in t60 seconds.
inline double decayPerSample(double t60) { return expo(-3.0 * kLn10 / (t60 * kRate)); }

// Per-sample factor of a pitch glide from f0 to f1 in the given seconds.
inline double glidePerSample(double f0, double f1, double seconds) {
  return expo(logn(f1 / f0) / (seconds * kRate));
}

inline int samplesOf(double seconds) { return static_cast<int>(seconds * kRate + 0.5); }

}  // namespace sfx
