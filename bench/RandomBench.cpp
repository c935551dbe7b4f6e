// Cost of one draw from the engine's generator.

#include <benchmark/benchmark.h>

#include "vorn/math/VxRandom.h"

using vorn::math::VxRandom;

static void BM_Int(benchmark::State& state) {
  // Seeding outside the loop keeps its cost untimed and gives every entry the same starting seed.
  VxRandom::set_globalSeed(1);
  // The result is otherwise unused; DoNotOptimize stops the compiler from discarding it.
  for (auto _ : state) benchmark::DoNotOptimize(VxRandom::int_());
}
BENCHMARK(BM_Int);

static void BM_IntRange(benchmark::State& state) {
  VxRandom::set_globalSeed(1);
  // Bounds go in on every draw, so the difference from BM_Int is the cost of the range.
  for (auto _ : state) benchmark::DoNotOptimize(VxRandom::int_(-100, 100));
}
BENCHMARK(BM_IntRange);

static void BM_Float(benchmark::State& state) {
  VxRandom::set_globalSeed(1);
  for (auto _ : state) benchmark::DoNotOptimize(VxRandom::float_());
}
BENCHMARK(BM_Float);

static void BM_FloatRange(benchmark::State& state) {
  VxRandom::set_globalSeed(1);
  for (auto _ : state) benchmark::DoNotOptimize(VxRandom::float_(-1, 1));
}
BENCHMARK(BM_FloatRange);
