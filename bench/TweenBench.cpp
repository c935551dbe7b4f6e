// One engine step of the tween manager with 1000 running tweens: time per
// tween, and heap allocations per step once every tween has run a few times.
//
// The tweens are reused run after run, as a game keeps its repeating effects:
// number tweens with an ease and a completion callback that loop, angle
// tweens that ping-pong, colour tweens that loop backward, property tweens
// (two properties by name, through their setters) that loop, and persisting
// number tweens that are started again when they end. The durations differ,
// so runs end in every step. "allocs" should read 0.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCount.h"
#include "runtime/Dynamic.h"
#include "runtime/NativeFunction.h"
#include "vorn/Statics.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/tweens/VxEase.h"
#include "vorn/tweens/VxTween.h"
#include "vorn/tweens/VxTweenManager.h"
#include "vorn/tweens/misc/NumTween.h"

namespace {

using runtime::Dynamic;
using runtime::make;
using runtime::Record;
using runtime::Ref;
using vorn::VxG;
using vorn::VxObject;
using vorn::tweens::VxEase;
using vorn::tweens::VxTween;
using vorn::tweens::VxTweenManager;

Ref<Record> options(int32_t type, Dynamic ease = Dynamic(), Dynamic complete = Dynamic()) {
  auto record = make<Record>();
  record->set("type", type);
  record->set("ease", ease);
  record->set("complete", complete);
  record->set("loopDelay", 0.1);
  return record;
}

// Receives the number tweens' values, so the work is not optimised away.
struct Sink : runtime::Object {
  double total = 0;
  int32_t completions = 0;
  void take(double value) { total += value; }
  void completed(const Ref<VxTween>&) { ++completions; }
};

void BM_TweenStep(benchmark::State& state) {
  vorn::initStatics();
  VxTween::manager = make<VxTweenManager>();
  const Ref<VxTweenManager>& manager = VxTween::manager;
  VxG::elapsed = 1.0 / 30;
  const int n = static_cast<int>(state.range(0));

  auto sink = make<Sink>();
  const Dynamic quadOut = runtime::functionValue(VxTween::EaseFunction(&VxEase::quadOut));
  const Dynamic completed = runtime::functionValue(VxTween::Complete::bind(sink, &Sink::completed));
  const VxTween::TweenFunction take = VxTween::TweenFunction::bind(sink, &Sink::take);
  std::vector<Ref<VxObject>> objects;
  std::vector<Ref<VxTween>> persisting;
  for (int i = 0; i < n; ++i) {
    const double seconds = 0.5 + (i % 7) * 0.25;
    switch (i % 5) {
      case 0:
        VxTween::num(0, 1, seconds, options(VxTween::LOOPING, quadOut, completed), take);
        break;
      case 1:
        VxTween::angle(nullptr, 350, 10 + i % 90, seconds, options(VxTween::PINGPONG, quadOut));
        break;
      case 2:
        VxTween::color(nullptr, seconds, 0xFF102030u, 0x80FFEEDDu, options(VxTween::LOOPING | VxTween::BACKWARD));
        break;
      case 3: {
        auto object = make<VxObject>(0, 0, 8, 8);
        objects.push_back(object);
        auto targets = make<Record>();
        targets->set("x", 100.0);
        targets->set("y", -50.0);
        VxTween::tween(object, targets, seconds, options(VxTween::LOOPING));
        break;
      }
      default:
        persisting.push_back(VxTween::num(1, 0, seconds, options(VxTween::PERSIST, Dynamic(), completed), take));
        break;
    }
  }
  // Starts the persisting tweens that ended, as their owner would.
  const auto restart = [&] {
    for (const auto& tween : persisting)
      if (!tween->active) tween->start();
  };
  for (int i = 0; i < 120; ++i) {  // four seconds: every tween has ended runs and grown what it keeps
    manager->update();
    restart();
  }

  long allocs = 0;
  for (auto _ : state) {
    const long before = bench::allocations.load(std::memory_order_relaxed);
    manager->update();
    restart();
    allocs += bench::allocations.load(std::memory_order_relaxed) - before;
  }
  benchmark::DoNotOptimize(sink->total);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  state.counters["per_tween_ns"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["completions"] = static_cast<double>(sink->completions);
  manager->clear();
  for (const auto& object : objects) object->destroy();
}

}  // namespace

BENCHMARK(BM_TweenStep)->Arg(1000)->Unit(benchmark::kMicrosecond);
