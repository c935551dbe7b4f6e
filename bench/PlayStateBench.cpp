// One step of the play state in full play, headless, from the program's own
// start: the runner holding right (so it runs, wraps and explodes over and
// over), coins falling, the torches burning, the bursts, and every line of
// the display; each step drawn into a 640 x 480 and a 1920 x 1080 window.
//
// The time per iteration is one fixed step of the game, its draw and the
// render of the whole window into a frame, called as the platform's frame
// event calls them (the platform's own event dispatch is not part of it).
// Counters: "allocs" heap allocations per step once warm (the target is 0);
// "tries" the explosions over the whole run.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/AllocationCount.h"
#include "bench/support/CameraPass.h"
#include "game/ApplicationMain.h"
#include "game/Statics.h"
#include "game/states/PlayState.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "runtime/Ref.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/system/frontEnds/SignalFrontEnd.h"
#include "vorn/util/vxsignal/VxSignal0.h"

namespace {

using runtime::Ref;
using states::PlayState;
using vorn::VxG;

constexpr int32_t KEY_D = 68;

struct Play {
  platform::backend::headless::Harness harness;
  Ref<PlayState> state;
  Ref<platform::display::BitmapData> frame;
  long steps = 0;

  Play(int32_t width, int32_t height)
      : harness([&] {
          platform::backend::headless::HeadlessConfig config;
          config.displaySize = {width, height};
          return config;
        }()) {
    game::initStatics();
    ApplicationMain::main();
    VxG::signals->preUpdate->add([this] { ++steps; });
    step();
    VxG::switchState(runtime::make<PlayState>());
    step();
    state = std::dynamic_pointer_cast<PlayState>(VxG::get_state());
    // Past the fade-in, every line of the display shown and coins falling.
    for (int i = 0; i < 70; ++i) step();
    state->_totalTries = 1;
    state->_wicketsProgress = 6;
    state->_maxExp = 90;
    state->_totalMoney = 12;
    state->spawnCoinEmitter(false);
    harness.keyDown(KEY_D);
    harness.frames(1);
    frame = runtime::make<platform::display::BitmapData>(width, height, false, 0xFF000000u);
  }
  ~Play() {
    state = nullptr;
    game::initStatics();  // drops the game's objects while the platform still runs
  }

  // Frames until one more fixed step has run (with its draw).
  void step() {
    const long before = steps;
    for (int i = 0; i < 3 && steps == before; ++i) harness.frames(1);
  }
  // One step, draw and render, without the platform's frame event around them.
  void playStep() {
    VxG::game->step();
    VxG::game->draw();
    bench::rasteriseStage(*frame);
  }
};

void playSteps(benchmark::State& bm, int32_t width, int32_t height) {
  Play play(width, height);
  // Many runs, wraps and explosions, so every pool and batch has grown.
  for (int i = 0; i < 3000; ++i) play.playStep();
  long allocs = 0;
  for (auto _ : bm) {
    const long before = bench::allocations.load(std::memory_order_relaxed);
    play.playStep();
    allocs += bench::allocations.load(std::memory_order_relaxed) - before;
    benchmark::DoNotOptimize(play.frame->data());
  }
  bm.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  bm.counters["tries"] = play.state->_totalTries;
}

void BM_PlayStep640x480(benchmark::State& state) { playSteps(state, 640, 480); }
void BM_PlayStep1920x1080(benchmark::State& state) { playSteps(state, 1920, 1080); }

}  // namespace

BENCHMARK(BM_PlayStep640x480)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayStep1920x1080)->Unit(benchmark::kMillisecond);
