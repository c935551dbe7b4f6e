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
#include <cstdio>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "bench/support/SideBySide.h"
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

// n objects at the bench's density in a world of the matching size, moving.
struct Scene {
  int n;
  double worldW, worldH;
  int32_t divisions;
  runtime::Ref<Group> group = runtime::make<Group>();
  std::vector<runtime::Ref<VxObject>> objects;

  explicit Scene(int count) : n(count) {
    const double side = std::sqrt(n / 1000.0);
    worldW = 640 * side;
    worldH = 480 * side;
    divisions = static_cast<int32_t>(std::lround(8 * side));
    Lcg rng;
    for (int i = 0; i < n; ++i) {
      auto o = runtime::make<VxObject>(rng.next() * (worldW - 8), rng.next() * (worldH - 8), 8, 8);
      o->velocity->set(rng.next() * 120 - 60, rng.next() * 120 - 60);
      group->add(o);
      objects.push_back(o);
    }
    for (int i = 0; i < 3; ++i) {  // warms the free lists
      move();
      collide();
    }
  }
  ~Scene() {
    for (const auto& o : objects) o->destroy();
  }

  // Steps the objects and turns them back at the world's edges.
  void move() {
    group->update();
    for (const auto& o : objects) {
      if ((o->get_x() < 0 && o->velocity->x < 0) || (o->get_x() > worldW - 8 && o->velocity->x > 0))
        o->velocity->set_x(-o->velocity->x);
      if ((o->get_y() < 0 && o->velocity->y < 0) || (o->get_y() > worldH - 8 && o->velocity->y > 0))
        o->velocity->set_y(-o->velocity->y);
    }
  }
  bool collide() {
    VxG::worldBounds->set(0, 0, worldW, worldH);
    VxG::worldDivisions = divisions;
    return VxG::collide(group);
  }
};

void BM_Collide(benchmark::State& state) {
  vorn::initStatics();
  VxG::elapsed = 1.0 / 30;
  Scene scene(static_cast<int>(state.range(0)));

  long allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.move();
    const long before = bench::allocations.load(std::memory_order_relaxed);
    state.ResumeTiming();
    benchmark::DoNotOptimize(scene.collide());
    state.PauseTiming();
    allocs += bench::allocations.load(std::memory_order_relaxed) - before;
    state.ResumeTiming();
  }
  state.SetComplexityN(scene.n);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  state.counters["per_object_ns"] =
      benchmark::Counter(static_cast<double>(scene.n), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

// 16,000 objects beside 1000, round by round in one run, so a busy machine
// weighs on both alike: the cost per object of the large scene over the
// small one's, each collide just after its scene's objects moved as above.
void BM_CollideGrowth(benchmark::State& state) {
  vorn::initStatics();
  VxG::elapsed = 1.0 / 30;
  Scene small(1000), large(16000);
  bench::Rounds rounds;
  for (auto _ : state) {
    small.move();
    const double smallMs = bench::cpuMsOf([&] { benchmark::DoNotOptimize(small.collide()); });
    large.move();
    const double largeMs = bench::cpuMsOf([&] { benchmark::DoNotOptimize(large.collide()); });
    rounds.add(smallMs * 1e6 / small.n, largeMs * 1e6 / large.n);
  }
  bench::countRounds(state, rounds, "ns_per_object_1000", "ns_per_object_16000", "growth");
  std::printf("collide per object: 1000 objects %.0f ns, 16000 objects %.0f ns, growth %.2f (target <= 2)\n",
              bench::Rounds::median(rounds.a), bench::Rounds::median(rounds.b), rounds.ratio());
}

}  // namespace

BENCHMARK(BM_Collide)->Arg(250)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oNLogN);
BENCHMARK(BM_CollideGrowth)->Unit(benchmark::kMillisecond)->MinTime(2.0);
