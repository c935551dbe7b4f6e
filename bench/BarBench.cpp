// A progress bar that follows a parent's value which changes every step:
// one update (the value read by name) and one draw into a camera's batches,
// per step. "allocs" is heap allocations per step once warm; it should read 0.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCount.h"
#include "platform/backend/headless/Harness.h"
#include "vorn/Statics.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/ui/VxBar.h"

namespace {

using runtime::make;
using runtime::Ref;
using vorn::VxG;

void BM_BarStep(benchmark::State& state) {
  platform::backend::headless::Harness harness;
  vorn::initStatics();
  auto camera = make<vorn::VxCamera>(0, 0, 160, 120, 1);
  VxG::camera = camera;
  auto cameras = std::make_shared<vorn::VxBasic::CameraList>(vorn::VxBasic::CameraList{camera});
  auto parent = make<vorn::VxObject>();
  auto bar = make<vorn::ui::VxBar>(10, 10, nullptr, 100, 10, parent, "health");
  bar->set_cameras(cameras);

  const auto step = [&](int64_t i) {
    parent->health = static_cast<double>(i % 101);
    bar->update();
    camera->clearDrawStack();
    bar->draw();
  };
  for (int64_t i = 0; i < 200; ++i) step(i);  // warm: every fill frame drawn once
  if (bar->get_currentValue() != 199 % 101) {
    state.SkipWithError("the bar does not follow its parent");
    return;
  }
  const long before = bench::allocations.load();
  int64_t i = 0;
  for (auto _ : state) step(i++);
  state.counters["allocs"] = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(i);
  vorn::initStatics();
}

BENCHMARK(BM_BarStep);

}  // namespace
