// Headless game frames through the engine's camera: the objects' update,
// their draw into the camera's batches, and the camera's render into the
// frame buffer, as the game loop runs them.
//
// - 1000 moving 24 x 16 sprites in a 160 x 120 world at zoom 4, beside SDL2's
//   software renderer drawing the same picture (the same quads at the same
//   places). Counters: "sdl_over_ours" SDL's time over ours (target: at least
//   3); "frame_ms" our frame; "batches" the platform calls of one frame.
// - The 160 x 120 world at zoom 9 in the middle of a 1920 x 1080 frame: two
//   full tile layers, 200 sprites and a line of text, beside a memcpy of the
//   frame. Counters: "memcpys" the frame over the memcpy (target: at most 4).
//
// The two sides alternate round by round in one run, each timed by the
// thread's CPU time; a figure is the median over the rounds of the round's
// ratio, the ratio of the totals beside it ("..._total"). Before a figure is
// reported the pictures are compared: against SDL's, more than 2 apart in a
// channel on more than 0.1 % of the pixels, and the full frame against our
// general path (fast paths off, scalar), any pixel unlike, is reported as an
// error instead ("differing_pixels").
// "allocs" counts the heap allocations of one warm frame (target: 0).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "bench/support/CameraPass.h"
#include "bench/support/FullFrameArt.h"
#include "bench/support/SideBySide.h"
#include "bench/support/SpriteScene.h"
#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Rasterizer.h"
#include "platform/display/RenderList.h"
#include "platform/display/Stage.h"
#include "vorn/Statics.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/system/layer/TileSheetExt.h"
#include "vorn/util/loaders/CachedGraphics.h"

using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;
using vorn::VxCamera;
using vorn::VxG;

namespace {

using bench::Lcg;
using bench::spriteTexel;

constexpr int kObjects = 1000;
constexpr uint32_t kBackground = 0xFF203040u;

// A moving box that bounces inside the world and draws itself as one quad
// into every camera it is drawn on, as a sprite does.
class QuadObject : public vorn::VxObject {
 public:
  Ref<vorn::util::loaders::CachedGraphics> graphic;

  void update() override {
    VxObject::update();
    if ((x < 0 && velocity->x < 0) || (x > 160 - 24 && velocity->x > 0)) velocity->set_x(-velocity->x);
    if ((y < 0 && velocity->y < 0) || (y > 120 - 16 && velocity->y > 0)) velocity->set_y(-velocity->y);
  }

  void draw() override {
    auto cameras = get_cameras();
    for (size_t i = 0; i < cameras->size(); ++i) {
      const Ref<VxCamera>& camera = (*cameras)[i];
      auto item = camera->getDrawStackItem(graphic, false, 0);
      size_t at = static_cast<size_t>(item->position);
      if (item->drawData.size() < at + 8) item->drawData.resize(at + 8);
      double* r = item->drawData.data() + at;
      // Snapped to whole pixels; the tile's centre is registered at (12, 8).
      r[0] = std::floor(x) - camera->scroll->x + 12;
      r[1] = std::floor(y) - camera->scroll->y + 8;
      r[2] = 0;
      r[3] = 1;
      r[4] = 0;
      r[5] = 0;
      r[6] = 1;
      r[7] = camera->get_alpha();
      item->position = static_cast<int32_t>(at + 8);
    }
  }
};

// The engine's side: a headless platform, one camera on the stage and the objects.
struct Ours {
  platform::backend::headless::Harness harness;
  Ref<VxCamera> camera;
  std::vector<Ref<QuadObject>> objects;
  Ref<BitmapData> frame;

  Ours() {
    platform::Lib::create(nullptr, 640, 480, 30, 0, 0, "bench");
    vorn::initStatics();
    VxG::width = 160;
    VxG::height = 120;
    VxG::elapsed = 1.0 / 30;
    camera = make<VxCamera>(0, 0, 160, 120, 4);
    camera->bgColor = kBackground;
    VxCamera::defaultCameras = std::make_shared<vorn::VxBasic::CameraList>(vorn::VxBasic::CameraList{camera});
    platform::Lib::current()->addChild(camera->flashSprite);
    auto bitmap = make<BitmapData>(24, 16, true, 0u);
    for (int32_t y = 0; y < 16; ++y)
      for (int32_t x = 0; x < 24; ++x) bitmap->setPixel32(x, y, spriteTexel(x, y));
    auto graphic = make<vorn::util::loaders::CachedGraphics>("quad", bitmap);
    graphic->get_tilesheet()->tileSheet->addTileRect({0, 0, 24, 16}, platform::geom::Point{12, 8});
    Lcg rng;
    for (int k = 0; k < kObjects; ++k) {
      auto o = make<QuadObject>(rng.next() * (160 - 24), rng.next() * (120 - 16), 24, 16);
      o->graphic = graphic;
      o->velocity->set(rng.next() * 60 - 30, rng.next() * 60 - 30);
      objects.push_back(o);
    }
    frame = make<BitmapData>(640, 480, false, 0xFF000000u);
  }
  ~Ours() {
    objects.clear();
    camera = nullptr;
    vorn::initStatics();  // drops the engine's objects while the platform still runs
  }

  // One frame as the game loop runs it: a step, then the draw.
  void step() {
    for (size_t i = 0; i < objects.size(); ++i) objects[i]->update();
    camera->update();
  }
  void draw() {
    bench::beginCameraDraw(*camera);
    for (size_t i = 0; i < objects.size(); ++i) objects[i]->draw();
    bench::endCameraDraw(*camera);
    bench::rasteriseStage(*frame);
  }
  void run() {
    step();
    draw();
  }
};

// SDL's software renderer on an ARGB surface, drawing the objects' current places.
struct Sdl : bench::SdlSprites {
  std::vector<SDL_FRect> rects = std::vector<SDL_FRect>(kObjects);
  void draw(const Ours& scene) {
    for (size_t k = 0; k < scene.objects.size(); ++k) {
      const QuadObject& o = *scene.objects[k];
      rects[k] = SDL_FRect{float((std::floor(o.get_x()) - scene.camera->scroll->x) * 4),
                           float((std::floor(o.get_y()) - scene.camera->scroll->y) * 4), 96, 64};
    }
    SDL_SetRenderDrawColor(renderer, (kBackground >> 16) & 255, (kBackground >> 8) & 255, kBackground & 255, 255);
    SDL_RenderClear(renderer);
    drawAll(rects);
  }
  int64_t differingPixels(const BitmapData& frame) const {
    return bench::differingPixels(static_cast<const uint32_t*>(surface->pixels), frame.data(), 640, 480,
                                  size_t(surface->pitch) / 4);
  }
};


}  // namespace

// More than 0.1 % of the pixels outside the tolerance: no figure.
bool picturesAgree(benchmark::State& state, int64_t differing, int64_t pixels) {
  state.counters["differing_pixels"] = double(differing);
  if (differing * 1000 <= pixels) return true;
  state.SkipWithError(("pictures differ on " + std::to_string(differing) + " pixels").c_str());
  return false;
}

static void BM_CameraFrameOurs(benchmark::State& state) {
  Ours ours;
  ours.run();
  ours.run();  // the second frame gives back the first one's buffers
  long allocs = bench::allocationsOf([&] { ours.run(); });
  for (auto _ : state) {
    ours.run();
    benchmark::DoNotOptimize(ours.frame->data());
  }
  state.counters["batches"] = vorn::system::layer::TileSheetExt::DRAWCALLS;
  state.counters["allocs"] = double(allocs);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_CameraFrameOurs)->Unit(benchmark::kMillisecond);

// Both on the same scene, alternating, in one run; reports SDL time / our time.
static void BM_CameraFrameRatio(benchmark::State& state) {
  Ours ours;
  Sdl sdl;
  if (!sdl.ok()) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  ours.run();
  ours.run();  // the second frame gives back the first one's buffers
  long allocs = bench::allocationsOf([&] { ours.run(); });
  sdl.draw(ours);
  if (!picturesAgree(state, sdl.differingPixels(*ours.frame), 640 * 480)) return;
  bench::Rounds rounds;
  for (auto _ : state) {
    double oursMs = bench::cpuMsOf([&] { ours.run(); });
    double sdlMs = bench::cpuMsOf([&] { sdl.draw(ours); });
    rounds.add(oursMs, sdlMs);
  }
  // The last round's pictures too: the objects have moved since the first.
  if (!picturesAgree(state, sdl.differingPixels(*ours.frame), 640 * 480)) return;
  bench::countRounds(state, rounds, "frame_ms", "sdl_ms", "sdl_over_ours");
  state.counters["allocs"] = double(allocs);
  std::printf(
      "1000 moving 24x16 sprites at zoom 4: ours (update, draw, render) %.3f ms, SDL software %.3f ms (medians), "
      "SDL / ours = %.2f (target >= 3; %.2f over the totals)\n",
      bench::Rounds::median(rounds.a), bench::Rounds::median(rounds.b), rounds.ratio(), rounds.totalRatio());
}
BENCHMARK(BM_CameraFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

namespace {

// The 160 x 120 world at zoom 9, 240 pixels from the left of a 1920 x 1080
// frame, through the engine's camera: two full tile layers (8 x 8 tiles at the
// tile maps' 1.01, scrolled by a fraction; the first opaque, the second with
// holes), 200 sprites (a third mirrored, some half transparent, a quarter at
// fractional places) and a line of text, batched as the camera batches them.
struct FullFrame {
  platform::backend::headless::Harness harness;
  Ref<VxCamera> camera;
  Ref<vorn::util::loaders::CachedGraphics> tiles, text;
  std::vector<double> records, textRecord{5, 104, 0, 1, 0, 0, 1, 1};
  Ref<BitmapData> frame;

  FullFrame() {
    platform::Lib::create(nullptr, 1920, 1080, 30, 0, 0, "bench");
    vorn::initStatics();
    VxG::width = 160;
    VxG::height = 120;
    camera = make<VxCamera>(240, 0, 160, 120, 9);
    camera->bgColor = kBackground;
    VxCamera::defaultCameras = std::make_shared<vorn::VxBasic::CameraList>(vorn::VxBasic::CameraList{camera});
    platform::Lib::current()->addChild(camera->flashSprite);
    tiles = make<vorn::util::loaders::CachedGraphics>("atlas", bench::fullFrameAtlas());
    const auto& sheet = tiles->get_tilesheet()->tileSheet;
    sheet->addTileRect({0, 0, 24, 16}, platform::geom::Point{12, 8});
    for (int32_t t = 0; t < 16; ++t) sheet->addTileRect({24.0 + 8 * t, 0, 8, 8}, platform::geom::Point{4, 4});
    text = make<vorn::util::loaders::CachedGraphics>("text", bench::fullFrameTextLine());
    text->get_tilesheet()->tileSheet->addTileRect({0, 0, 150, 12});
    Lcg rng;
    for (int layer = 0; layer < 2; ++layer) {
      double sx = -3.37 - layer * 1.5, sy = -2.81;
      for (int j = 0; j < 17; ++j)
        for (int i = 0; i < 22; ++i) {
          double id = 1 + layer * 8 + int(rng.next() * 8);
          records.insert(records.end(), {sx + 8 * i + 4, sy + 8 * j + 4, id, 1.01, 0, 0, 1.01, 1});
        }
    }
    for (int k = 0; k < 200; ++k) {
      double a = k % 3 == 0 ? -1 : 1;
      double x = std::floor(rng.next() * 160), y = std::floor(rng.next() * 120);
      if (k % 4 == 0) x += 0.37, y += 0.61;
      records.insert(records.end(), {x, y, 0, a, 0, 0, 1, k % 7 == 0 ? 0.5 : 1});
    }
    frame = make<BitmapData>(1920, 1080, false, 0xFF000000u);
  }
  ~FullFrame() {
    camera = nullptr;
    vorn::initStatics();
  }

  static void append(VxCamera& camera, const Ref<vorn::util::loaders::CachedGraphics>& graphic,
                     const std::vector<double>& data) {
    auto item = camera.getDrawStackItem(graphic, false, 0);
    size_t at = static_cast<size_t>(item->position);
    if (item->drawData.size() < at + data.size()) item->drawData.resize(at + data.size());
    std::copy(data.begin(), data.end(), item->drawData.begin() + std::ptrdiff_t(at));
    item->position = static_cast<int32_t>(at + data.size());
  }
  void draw() {
    bench::beginCameraDraw(*camera);
    append(*camera, tiles, records);
    append(*camera, text, textRecord);
    bench::endCameraDraw(*camera);
    bench::rasteriseStage(*frame);
  }
};

}  // namespace

// The full-screen frame (the camera's batches and the render), beside a memcpy
// of its pixels in the same run.
static void BM_CameraFrame1920x1080(benchmark::State& state) {
  FullFrame scene;
  const size_t n = 1920 * 1080;
  platform::display::Rasterizer::setFastPaths(false);
  platform::display::Rasterizer::useKernels(platform::display::raster::KernelSet::Scalar);
  scene.draw();
  std::vector<uint32_t> reference(scene.frame->data(), scene.frame->data() + n);
  platform::display::Rasterizer::setFastPaths(true);
  platform::display::Rasterizer::useKernels(platform::display::raster::bestKernelSet());
  scene.draw();
  scene.draw();
  long allocs = bench::allocationsOf([&] { scene.draw(); });
  // Our general path is the reference: held to it byte for byte.
  int64_t unlike = 0;
  for (size_t k = 0; k < n; ++k) unlike += reference[k] != scene.frame->data()[k];
  if (!picturesAgree(state, unlike, 0)) return;
  std::vector<uint32_t> copy(n);
  bench::Rounds rounds;
  for (auto _ : state) {
    double frameMs = bench::cpuMsOf([&] { scene.draw(); });
    double copyMs = bench::cpuMsOf([&] { std::memcpy(copy.data(), scene.frame->data(), n * 4); });
    rounds.add(copyMs, frameMs);
    benchmark::DoNotOptimize(copy.data());
  }
  bench::countRounds(state, rounds, "memcpy_ms", "frame_ms", "memcpys");
  state.counters["allocs"] = double(allocs);
  std::printf(
      "1920x1080 camera frame: %.3f ms, memcpy %.3f ms (medians), frame / memcpy = %.2f (target <= 4; %.2f over "
      "the totals)\n",
      bench::Rounds::median(rounds.b), bench::Rounds::median(rounds.a), rounds.ratio(), rounds.totalRatio());
}
BENCHMARK(BM_CameraFrame1920x1080)->Unit(benchmark::kMillisecond)->MinTime(1.0);
