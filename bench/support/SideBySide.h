#pragma once
// What a benchmark that sets two sides against each other needs: the thread's
// CPU time of a piece of work, both sides' times round by round (one frame of
// each), and the pictures compared before a figure is reported.
//
// A figure is the median over the rounds of the round's ratio, which a burst
// of load during one side's frame moves less than it moves the totals; the
// ratio of the totals is reported beside it. CPU time rather than wall time,
// so that a shared, loaded machine stretches it less.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace bench {

// The CPU time this thread spends in f, in milliseconds.
inline double cpuMsOf(auto&& f) {
  timespec t0{}, t1{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
  f();
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
  return double(t1.tv_sec - t0.tv_sec) * 1e3 + double(t1.tv_nsec - t0.tv_nsec) * 1e-6;
}

// Both sides' times, round by round. Room for the rounds is made up front, so
// that adding one allocates nothing while the work is counted.
struct Rounds {
  std::vector<double> a, b;
  Rounds() {
    a.reserve(1 << 16);
    b.reserve(1 << 16);
  }
  void add(double x, double y) {
    if (a.size() == a.capacity()) return;  // enough rounds for a median
    a.push_back(x);
    b.push_back(y);
  }
  static double sum(const std::vector<double>& v) {
    double t = 0;
    for (double x : v) t += x;
    return t;
  }
  static double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
  }
  double meanA() const { return a.empty() ? 0 : sum(a) / double(a.size()); }
  double meanB() const { return b.empty() ? 0 : sum(b) / double(b.size()); }
  // b over a: the median of the rounds' ratios, and the ratio of the totals.
  double ratio() const {
    std::vector<double> r;
    r.reserve(a.size());
    for (size_t i = 0; i < a.size(); ++i) r.push_back(b[i] / a[i]);
    return median(r);
  }
  double totalRatio() const { return sum(b) / sum(a); }
};

// The counters of a figure: each side's median time, and b over a as the
// median of the rounds' ratios and over the totals ("<ratio>_total").
inline void countRounds(benchmark::State& state, const Rounds& rounds, const std::string& a, const std::string& b,
                        const std::string& ratio) {
  state.counters[a] = Rounds::median(rounds.a);
  state.counters[b] = Rounds::median(rounds.b);
  state.counters[ratio] = rounds.ratio();
  state.counters[ratio + "_total"] = rounds.totalRatio();
}

// Pixels of two pictures more than 2 apart in red, green or blue (blending
// may round differently). The pictures are opaque, so alpha shows nowhere.
// `strideA` is the first picture's row length in pixels when its rows are
// longer than `width`.
inline int64_t differingPixels(const uint32_t* a, const uint32_t* b, int32_t width, int32_t height,
                               size_t strideA = 0) {
  if (!strideA) strideA = size_t(width);
  int64_t count = 0;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      uint32_t p = a[size_t(y) * strideA + size_t(x)], q = b[size_t(y) * size_t(width) + size_t(x)];
      for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int32_t((p >> shift) & 255) - int32_t((q >> shift) & 255)) > 2) {
          ++count;
          break;
        }
    }
  return count;
}

}  // namespace bench
