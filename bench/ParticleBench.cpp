// One step of an emitter that streams particles and holds 500 of them alive:
// the emitter's update (launches, each particle's ageing, stepping and
// motion), its draw into the camera's batches and the camera's render, that
// is one tile call for all of them (a 160 x 120 world at zoom 4).
// BM_ParticleFrame also rasterises the stage into the 640 x 480 frame.
//
// The stream recycles its members: each lives one second and one leaves every
// 2 ms, so the ring of 500 hands out the one that has just died.
//
// Counters: "per_particle" is the time per live particle per step; "allocs"
// the heap allocations per warm step (operator new is counted; a stream that
// recycles its particles must make it 0); "live" the particles alive at the
// end; "launches" the launches per step.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/AllocationCount.h"
#include "bench/support/CameraPass.h"
#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "vorn/Statics.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/effects/particles/VxTypedEmitter.h"
#include "vorn/math/VxRandom.h"

namespace {

using runtime::make;
using runtime::Ref;
using vorn::VxCamera;
using vorn::VxG;
using vorn::effects::particles::VxEmitter;

constexpr int32_t kParticles = 500;
constexpr double kLifespan = 1.0;

// Counts the launches of the benchmark's particles.
long launches = 0;

class CountedParticle : public vorn::effects::particles::VxParticle {
 public:
  void onEmit() override { ++launches; }
};

struct Scene {
  platform::backend::headless::Harness harness;
  Ref<VxCamera> camera;
  Ref<VxEmitter> emitter;
  Ref<platform::display::BitmapData> frame;

  Scene() {
    platform::Lib::create(nullptr, 640, 480, 30, 0, 0, "bench");
    vorn::initStatics();
    VxG::width = 160;
    VxG::height = 120;
    VxG::elapsed = 1.0 / 30;
    vorn::math::VxRandom::set_globalSeed(1234);
    camera = make<VxCamera>(0, 0, 160, 120, 4);
    camera->bgColor = 0xFF101820u;
    VxCamera::defaultCameras = std::make_shared<vorn::VxBasic::CameraList>(vorn::VxBasic::CameraList{camera});
    platform::Lib::current()->addChild(camera->flashSprite);

    // A fountain as the game's effects use them: every range moving.
    emitter = make<VxEmitter>(76, 100, kParticles);
    emitter->width = 8;
    emitter->velocity->set(-30, -90, 30, -60, -10, -20, 10, 0);
    emitter->acceleration->set(0, 80);
    emitter->drag->set(0, 0, 0, 0, 10, 10);
    emitter->angularVelocity->set(-90, 90, 0, 0);
    emitter->scale->set(1, 1, 2, 2, 0.5, 0.5);
    emitter->alpha->set(1, 1, 0, 0);
    emitter->color->set(0xFFFFFF60u, 0xFFFFFFC0u, 0xFFFF2000u, 0xFFC00000u);
    emitter->lifespan->set(kLifespan);
    auto bitmap = make<platform::display::BitmapData>(2, 2, true, 0xFFFFFFFFu);
    for (int32_t i = 0; i < kParticles; ++i) {
      auto p = make<CountedParticle>();
      p->loadGraphic(bitmap, false, 0, 0, false, std::string("bench.particle"));
      emitter->add(p);
    }
    frame = make<platform::display::BitmapData>(640, 480, false, 0xFF000000u);
  }

  // A burst of all 500 first, so that the batches have held the most the
  // ring can show; then the stream.
  void warm(bool raster) {
    emitter->start(true);
    for (int i = 0; i < 60; ++i) {
      if (i == 1) emitter->start(false, kLifespan / kParticles);
      step();
      if (raster) bench::rasteriseStage(*frame);
    }
  }
  ~Scene() {
    emitter->destroy();
    emitter = nullptr;
    camera = nullptr;
    vorn::initStatics();  // drops the engine's objects while the platform still runs
  }

  // One step and the draw that follows, as the game loop runs them.
  void step() {
    emitter->update();
    camera->update();
    bench::beginCameraDraw(*camera);
    emitter->draw();
    bench::endCameraDraw(*camera);
  }
};

template <bool Raster>
void run(benchmark::State& state) {
  Scene scene;
  scene.warm(Raster);
  const long before = bench::allocations.load(std::memory_order_relaxed);
  const long launchedBefore = launches;
  for (auto _ : state) {
    scene.step();
    if (Raster) bench::rasteriseStage(*scene.frame);
    benchmark::DoNotOptimize(scene.frame->data());
  }
  const long allocs = bench::allocations.load(std::memory_order_relaxed) - before;
  const int32_t live = scene.emitter->countLiving();
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  state.counters["launches"] =
      benchmark::Counter(static_cast<double>(launches - launchedBefore), benchmark::Counter::kAvgIterations);
  state.counters["live"] = live;
  state.counters["per_particle"] = benchmark::Counter(
      static_cast<double>(live), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ParticleStep(benchmark::State& state) { run<false>(state); }
void BM_ParticleFrame(benchmark::State& state) { run<true>(state); }

}  // namespace

BENCHMARK(BM_ParticleStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond);
