// The sprite path of one frame for n animated sprites on one camera (a 160 x
// 120 world at zoom 4): every sprite's update (motion and animation), its draw
// into the camera's batches, and the camera's render, that is one tile call
// per batch. BM_SpritePath stops there; BM_SpriteFrame also rasterises the
// stage into the 640 x 480 frame buffer.
//
// The second argument picks the scene: 0, all sprites plain; 1, a quarter
// each plain, turning, mirrored and scaled, the last quarter tinted (two
// batches).
//
// Counters: "per_sprite" is the time per sprite per frame; "allocs" the heap
// allocations per warm frame (operator new is counted; it must be 0 once the
// batches and pools are warm); "batches" the tile calls of one frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "bench/support/CameraPass.h"
#include "bench/support/SpriteScene.h"
#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "platform/display/RenderList.h"
#include "platform/display/Stage.h"
#include "vorn/Statics.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/system/layer/TileSheetExt.h"

namespace {

using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;
using vorn::VxCamera;
using vorn::VxG;
using vorn::VxSprite;

constexpr int32_t kFrameW = 24, kFrameH = 16, kFrames = 4;

// Four 24 x 16 frames side by side, each the shared sprite frame in another hue.
Ref<BitmapData> makeSheet() {
  auto sheet = make<BitmapData>(kFrameW * kFrames, kFrameH, true, 0u);
  for (int32_t f = 0; f < kFrames; ++f)
    for (int32_t y = 0; y < kFrameH; ++y)
      for (int32_t x = 0; x < kFrameW; ++x) {
        uint32_t v = bench::spriteTexel(x, y);
        if (v >> 24) v ^= static_cast<uint32_t>(f) * 0x00302010u;
        sheet->setPixel32(f * kFrameW + x, y, v);
      }
  return sheet;
}

// A sprite that turns back at the world's edges, as the game's movers do.
class BouncingSprite : public VxSprite {
 public:
  void update() override {
    VxSprite::update();
    if ((x < 0 && velocity->x < 0) || (x > 160 - kFrameW && velocity->x > 0)) velocity->set_x(-velocity->x);
    if ((y < 0 && velocity->y < 0) || (y > 120 - kFrameH && velocity->y > 0)) velocity->set_y(-velocity->y);
  }
};

struct Scene {
  platform::backend::headless::Harness harness;
  Ref<VxCamera> camera;
  std::vector<Ref<BouncingSprite>> sprites;
  Ref<BitmapData> frame;

  Scene(int n, bool mixed) {
    platform::Lib::create(nullptr, 640, 480, 30, 0, 0, "bench");
    vorn::initStatics();
    VxG::width = 160;
    VxG::height = 120;
    VxG::elapsed = 1.0 / 30;
    camera = make<VxCamera>(0, 0, 160, 120, 4);
    camera->bgColor = 0xFF203040u;
    VxCamera::defaultCameras = std::make_shared<vorn::VxBasic::CameraList>(vorn::VxBasic::CameraList{camera});
    platform::Lib::current()->addChild(camera->flashSprite);
    auto sheet = makeSheet();
    bench::Lcg rng;
    for (int k = 0; k < n; ++k) {
      auto s = make<BouncingSprite>();
      s->setPosition(rng.next() * (160 - kFrameW), rng.next() * (120 - kFrameH));
      s->loadGraphic(sheet, true, kFrameW, kFrameH, false, std::string("bench.sprites"));
      s->velocity->set(rng.next() * 60 - 30, rng.next() * 60 - 30);
      s->animation->add("walk", {0, 1, 2, 3}, 8 + k % 5);
      s->animation->play("walk", true, k % kFrames);
      if (mixed) {
        switch (k * 4 / n) {
          case 1: s->angularVelocity = 90 + k % 30; break;
          case 2: s->set_flipX(true); break;
          case 3:
            s->scale->set(1.5, 1.5);
            s->set_color(0xFFC080);
            break;
          default: break;
        }
      }
      sprites.push_back(s);
    }
    frame = make<BitmapData>(640, 480, false, 0xFF000000u);
  }
  ~Scene() {
    for (auto& s : sprites) s->destroy();
    sprites.clear();
    camera = nullptr;
    vorn::initStatics();  // drops the engine's objects while the platform still runs
  }

  // One frame as the game loop runs it: a step, then the draw.
  void path() {
    for (size_t i = 0; i < sprites.size(); ++i) sprites[i]->update();
    camera->update();
    bench::beginCameraDraw(*camera);
    for (size_t i = 0; i < sprites.size(); ++i) sprites[i]->draw();
    bench::endCameraDraw(*camera);
  }
  void rasterise() { bench::rasteriseStage(*frame); }
};

template <bool Raster>
void run(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scene scene(n, state.range(1) != 0);
  for (int i = 0; i < 5; ++i) {  // warms the batches, the free list and the frame caches
    scene.path();
    if (Raster) scene.rasterise();
  }
  const long before = bench::allocations.load(std::memory_order_relaxed);
  for (auto _ : state) {
    scene.path();
    if (Raster) scene.rasterise();
    benchmark::DoNotOptimize(scene.frame->data());
  }
  const long allocs = bench::allocations.load(std::memory_order_relaxed) - before;
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  state.counters["per_sprite"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["batches"] = vorn::system::layer::TileSheetExt::DRAWCALLS;
}

void BM_SpritePath(benchmark::State& state) { run<false>(state); }
void BM_SpriteFrame(benchmark::State& state) { run<true>(state); }

}  // namespace

BENCHMARK(BM_SpritePath)->ArgsProduct({{100, 1000}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteFrame)->ArgsProduct({{100, 1000}, {0, 1}})->Unit(benchmark::kMicrosecond);
