// A headless game frame of 1000 moving 24 x 16 sprites in a 160 x 120 world at
// zoom 4: the objects' update, their draw into the camera's batches, and the
// camera's render into the 640 x 480 frame buffer; beside SDL2's software
// renderer drawing the same picture (the same quads at the same places).
//
// Counters: "sdl_over_ours" is SDL's time divided by ours (the target is at
// least 3); "frame_ms" is the time of our frame; "batches" the platform calls
// of one frame; "differing_pixels" how many pixels of the two pictures differ
// by more than rounding.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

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
using bench::msOf;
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
    int64_t n = 0;
    for (int32_t y = 0; y < 480; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                          size_t(y) * surface->pitch);
      for (int32_t x = 0; x < 640; ++x) {
        uint32_t a = row[x], b = frame.data()[size_t(y) * 640 + x];
        // Blending may round differently: a channel must be off by more than 2.
        for (int shift = 0; shift < 24; shift += 8)
          if (std::abs(int32_t((a >> shift) & 255) - int32_t((b >> shift) & 255)) > 2) {
            ++n;
            break;
          }
      }
    }
    return n;
  }
};


}  // namespace

static void BM_CameraFrameOurs(benchmark::State& state) {
  Ours ours;
  ours.run();
  for (auto _ : state) {
    ours.run();
    benchmark::DoNotOptimize(ours.frame->data());
  }
  state.counters["batches"] = vorn::system::layer::TileSheetExt::DRAWCALLS;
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
  sdl.draw(ours);
  double oursMs = 0, sdlMs = 0;
  for (auto _ : state) {
    oursMs += msOf([&] { ours.run(); });
    sdlMs += msOf([&] { sdl.draw(ours); });
  }
  double n = double(state.iterations());
  state.counters["frame_ms"] = oursMs / n;
  state.counters["sdl_ms"] = sdlMs / n;
  state.counters["sdl_over_ours"] = sdlMs / oursMs;
  state.counters["differing_pixels"] = double(sdl.differingPixels(*ours.frame));
  std::printf(
      "1000 moving 24x16 sprites at zoom 4: ours (update, draw, render) %.3f ms, SDL software %.3f ms, "
      "SDL / ours = %.2f (target >= 3)\n",
      oursMs / n, sdlMs / n, sdlMs / oursMs);
}
BENCHMARK(BM_CameraFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);
