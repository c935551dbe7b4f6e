// VxG::collide of n moving objects in one group: time per call and its growth.
//
// The objects keep one density (1000 of them fill 640 by 480) and the world
// divisions grow with the world's side, so the quad tree's leaves stay the
// same size and the work per object grows only with the tree's depth: the
// fitted complexity should come out near n log n. The objects' own motion runs
// outside the timed part; "allocs" counts heap allocations per collide call
// (zero once the free lists are warm).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "runtime/Ref.h"
#include "vorn/Statics.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/math/VxRect.h"

namespace {

using vorn::VxBasic;
using vorn::VxG;
using vorn::VxObject;
using Group = vorn::group::VxTypedGroup<VxBasic>;

// A small deterministic generator, so every run sees the same scene.
struct Lcg {
  uint32_t s = 12345;
  double next() {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) / 16777216.0;
  }
};

void BM_Collide(benchmark::State& state) {
  vorn::initStatics();
  const int n = static_cast<int>(state.range(0));
  const double side = std::sqrt(n / 1000.0);
  const double worldW = 640 * side, worldH = 480 * side;
  VxG::worldBounds->set(0, 0, worldW, worldH);
  VxG::worldDivisions = static_cast<int32_t>(std::lround(8 * side));
  VxG::elapsed = 1.0 / 30;

  auto group = runtime::make<Group>();
  std::vector<runtime::Ref<VxObject>> objects;
  Lcg rng;
  for (int i = 0; i < n; ++i) {
    auto o = runtime::make<VxObject>(rng.next() * (worldW - 8), rng.next() * (worldH - 8), 8, 8);
    o->velocity->set(rng.next() * 120 - 60, rng.next() * 120 - 60);
    group->add(o);
    objects.push_back(o);
  }

  // Steps the objects and turns them back at the world's edges.
  const auto move = [&] {
    group->update();
    for (const auto& o : objects) {
      if ((o->get_x() < 0 && o->velocity->x < 0) || (o->get_x() > worldW - 8 && o->velocity->x > 0))
        o->velocity->set_x(-o->velocity->x);
      if ((o->get_y() < 0 && o->velocity->y < 0) || (o->get_y() > worldH - 8 && o->velocity->y > 0))
        o->velocity->set_y(-o->velocity->y);
    }
  };
  for (int i = 0; i < 3; ++i) {  // warms the free lists
    move();
    VxG::collide(group);
  }

  long allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    move();
    const long before = bench::allocations.load(std::memory_order_relaxed);
    state.ResumeTiming();
    benchmark::DoNotOptimize(VxG::collide(group));
    state.PauseTiming();
    allocs += bench::allocations.load(std::memory_order_relaxed) - before;
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  state.counters["per_object_ns"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  for (const auto& o : objects) o->destroy();
}

}  // namespace

BENCHMARK(BM_Collide)->Arg(250)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oNLogN);
