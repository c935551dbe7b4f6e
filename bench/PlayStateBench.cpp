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
//
// The late-play scene is the scripted player's own game from the title, on a
// fixed seed, played until gate 10 has opened (zeniths under way, every line
// and bar of the display live), then right held. Each iteration is a whole
// frame of the platform (its events, sound completions and "enterFrame", in
// which the game steps and draws) and the render of the window, as the
// program runs it; "allocs" counts per fixed step over those frames,
// "allocs_unsaved" over the frames that did not save the game, "saves" the
// frames that did.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/AllocationCount.h"
#include "bench/support/CameraPass.h"
#include "tests/game/playthrough/ScriptedPlayer.h"
#include "game/states/MenuState.h"
#include "vorn/math/VxRandom.h"
#include "vorn/text/VxText.h"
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

// The scripted player's game from a fresh program, headless, past gate 10.
struct LatePlay {
  static constexpr int32_t SEED = 20261216;
  static constexpr int32_t GATE = 10;
  static constexpr int LIMIT = 200000;
  static constexpr int32_t LEFT = 37, RIGHT = 39;

  platform::backend::headless::Harness harness;
  Ref<PlayState> state;
  Ref<platform::display::BitmapData> frame;
  playthrough::ScriptedPlayer player;
  playthrough::Keys held;
  long steps = 0;

  LatePlay() {
    game::initStatics();
    ApplicationMain::main();
    VxG::signals->preUpdate->add([this] { ++steps; });
    vorn::math::VxRandom::set_globalSeed(SEED);
    step();
    auto title = std::dynamic_pointer_cast<states::MenuState>(VxG::get_state());
    for (int i = 0; i < 300 && title && !(title->_ready && title->_wordTarro->get_y() >= 2); ++i) step();
    hold({false, true});
    step();
    hold({});
    for (int i = 0; i < 90 && !state; ++i) {
      step();
      state = std::dynamic_pointer_cast<PlayState>(VxG::get_state());
    }
    for (long start = steps; state && state->_wicketsProgress <= GATE && steps - start < LIMIT;) {
      hold(player.decide(*state));
      step();
    }
    hold({false, true});
    const auto size = platform::Lib::stage();
    frame = runtime::make<platform::display::BitmapData>(size->get_stageWidth(), size->get_stageHeight(), false,
                                                         0xFF000000u);
  }
  ~LatePlay() {
    state = nullptr;
    game::initStatics();
  }

  bool reached() const { return state && VxG::get_state() == state && state->_wicketsProgress > GATE; }

  void hold(playthrough::Keys k) {
    if (k.left != held.left) k.left ? harness.keyDown(LEFT) : harness.keyUp(LEFT);
    if (k.right != held.right) k.right ? harness.keyDown(RIGHT) : harness.keyUp(RIGHT);
    held = k;
  }
  void step() {
    const long before = steps;
    for (int i = 0; i < 3 && steps == before; ++i) harness.frames(1);
  }
  // One frame of the platform with the window's render after it.
  void platformFrame() {
    harness.frames(1);
    bench::rasteriseStage(*frame);
  }
};

void BM_LatePlayFrame640x480(benchmark::State& bm) {
  LatePlay play;
  if (!play.reached()) {
    bm.SkipWithError("the scripted player did not get past gate 10");
    return;
  }
  // Runs, wraps and explosions enough for every pool and batch to have grown.
  for (int i = 0; i < 3000; ++i) play.platformFrame();
  // A step that saves the game (a gate or a zenith reached) encodes and
  // writes the slot, which allocates; such steps are counted apart.
  long allocs = 0, allocsUnsaved = 0, saving = 0, stepsUnsaved = 0;
  const long steps = play.steps;
  auto save = play.harness.storedFile("TarroDeda.slot");
  for (auto _ : bm) {
    const long before = bench::allocations.load(std::memory_order_relaxed);
    const long stepsBefore = play.steps;
    play.platformFrame();
    const long made = bench::allocations.load(std::memory_order_relaxed) - before;
    benchmark::DoNotOptimize(play.frame->data());
    bm.PauseTiming();
    auto now = play.harness.storedFile("TarroDeda.slot");
    allocs += made;
    if (now != save) {
      ++saving;
      save = std::move(now);
    } else {
      allocsUnsaved += made;
      stepsUnsaved += play.steps - stepsBefore;
    }
    bm.ResumeTiming();
  }
  const double ran = static_cast<double>(play.steps - steps);
  bm.counters["allocs"] = ran > 0 ? static_cast<double>(allocs) / ran : 0;
  bm.counters["allocs_unsaved"] = stepsUnsaved > 0 ? static_cast<double>(allocsUnsaved) / double(stepsUnsaved) : 0;
  bm.counters["saves"] = static_cast<double>(saving);
  bm.counters["steps_per_frame"] = ran / static_cast<double>(bm.iterations());
  bm.counters["gate"] = play.state->_wicketsProgress;
  bm.counters["tries"] = play.state->_totalTries;
}

void BM_PlayStep640x480(benchmark::State& state) { playSteps(state, 640, 480); }
void BM_PlayStep1920x1080(benchmark::State& state) { playSteps(state, 1920, 1080); }

}  // namespace

BENCHMARK(BM_PlayStep640x480)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayStep1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LatePlayFrame640x480)->Unit(benchmark::kMillisecond);
