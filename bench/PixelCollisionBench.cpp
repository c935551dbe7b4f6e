// The pixel-exact overlap test of two 32 x 32 sprites, per call: unturned,
// and with one of them turned (both then painted into pooled canvases). Each
// is timed where the sprites touch (the scan stops at the first shared pixel)
// and where their boxes overlap but their pixels just miss (the scan reads
// every pixel of the overlap). "allocs" is heap allocations per call once the
// canvases are pooled.

#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/AllocationCount.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "vorn/Statics.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/util/VxCollision.h"

namespace {

using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::VxSprite;

// An opaque disc of radius 14 in a transparent 32 x 32 frame.
Ref<BitmapData> disc() {
  auto bitmap = make<BitmapData>(32, 32, true, 0u);
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 32; ++x)
      if (std::hypot(x + 0.5 - 16, y + 0.5 - 16) <= 14) bitmap->setPixel32(x, y, 0xFFC08040u);
  return bitmap;
}

// Discs 26 apart meet; 30 apart along the diagonal their boxes overlap by 10
// but the discs stay apart.
void BM_PixelPerfectCheck(benchmark::State& state) {
  const bool turned = state.range(0) != 0;
  const bool touching = state.range(1) != 0;
  platform::backend::headless::Harness harness;
  vorn::initStatics();
  VxG::camera = make<vorn::VxCamera>(0, 0, 160, 120, 1);
  auto a = make<VxSprite>(0, 0);
  a->loadGraphic(disc());
  a->centerOrigin();
  auto b = make<VxSprite>(touching ? 26 : 22, touching ? 0 : 22);
  b->loadGraphic(disc());
  b->centerOrigin();
  if (turned) b->set_angle(30);

  if (vorn::util::VxCollision::pixelPerfectCheck(a, b) != touching) {
    state.SkipWithError("the test does not give the expected answer");
    return;
  }
  const long before = bench::allocations.load();
  long calls = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vorn::util::VxCollision::pixelPerfectCheck(a, b));
    ++calls;
  }
  state.counters["allocs"] = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(calls);
  state.SetLabel(std::string(turned ? "turned" : "unturned") + (touching ? ", touching" : ", apart"));
  vorn::initStatics();
}

BENCHMARK(BM_PixelPerfectCheck)->ArgsProduct({{0, 1}, {1, 0}})->ArgNames({"turned", "touching"});

}  // namespace
