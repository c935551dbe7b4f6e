// The software rasterizer against SDL2's own software renderer on the same
// batch of alpha-blended sprite quads, and whole game-like frames.
//
// Counters: "sdl_over_ours" is SDL's time divided by ours for the same batch
// (the target is at least 3); "allocs_per_frame" counts heap allocations made
// while drawing a frame once warm (the target is 0); "frame_ms" is the time of
// one frame.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/support/SpriteScene.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Rasterizer.h"
#include "platform/display/Tilesheet.h"

using namespace platform;
using namespace platform::display;

// Counts heap allocations, so a frame can show it makes none.
static std::atomic<uint64_t> allocations{0};
[[gnu::noinline]] void* operator new(size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using bench::Lcg;
using bench::msOf;
using bench::spriteTexel;

// An atlas: sprite frame at (0, 0); tiles from x 24: 8 opaque, then 8 with holes.
Ref<BitmapData> makeAtlas() {
  auto b = make<BitmapData>(24 + 16 * 8, 16, true, 0u);
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 24; ++x) b->setPixel32(x, y, spriteTexel(x, y));
  for (int32_t t = 0; t < 16; ++t)
    for (int32_t y = 0; y < 8; ++y)
      for (int32_t x = 0; x < 8; ++x) {
        uint32_t v = 0xFF000000u | uint32_t(20 * t) << 16 | uint32_t(30 * x) << 8 | uint32_t(30 * y);
        if (t >= 8 && ((x + y + t) % 5 == 0 || y < (t % 4))) v = 0;
        b->setPixel32(24 + t * 8 + x, y, v);
      }
  return b;
}

// 1000 sprite quads at scale 4 over 640 x 480, as records of the engine's layout.
std::vector<double> quadBatch() {
  Lcg rng;
  std::vector<double> data;
  for (int k = 0; k < 1000; ++k) {
    double x = std::floor(rng.next() * (640 - 96)), y = std::floor(rng.next() * (480 - 64));
    data.insert(data.end(), {x, y, 0, 4, 0, 0, 4, 1});
  }
  return data;
}

struct Target {
  std::vector<uint32_t> pixels;
  Surface surface;
  Target(int32_t w, int32_t h) : pixels(size_t(w) * h, 0xFF203040u) { surface = Surface{pixels.data(), w, h, true}; }
};

struct Ours {
  Ref<BitmapData> atlas = makeAtlas();
  Ref<Tilesheet> sheet;
  TileCommand batch;
  Target target{640, 480};
  Ours() {
    sheet = make<Tilesheet>(atlas);
    sheet->addTileRect({0, 0, 24, 16});
    batch = TileCommand{sheet, quadBatch(), Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_ALPHA, false};
  }
  void draw() {
    Tilesheet::render(batch, target.surface, Clip::of(target.surface), geom::Matrix(), Paint{}, false);
  }
};

struct Sdl : bench::SdlSprites {
  std::vector<SDL_FRect> rects;
  Sdl() {
    if (!ok()) return;
    std::vector<double> data = quadBatch();
    for (size_t k = 0; k < data.size(); k += 8)
      rects.push_back(SDL_FRect{float(data[k]), float(data[k + 1]), 96, 64});
    SDL_FillRect(surface, nullptr, 0xFF203040u);
  }
  void draw() { drawAll(rects); }
};


}  // namespace

static void BM_QuadsOurs(benchmark::State& state) {
  Ours ours;
  for (auto _ : state) {
    ours.draw();
    benchmark::DoNotOptimize(ours.target.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_QuadsOurs)->Unit(benchmark::kMillisecond);

static void BM_QuadsSdl(benchmark::State& state) {
  Sdl sdl;
  if (!sdl.ok()) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  for (auto _ : state) {
    sdl.draw();
    benchmark::DoNotOptimize(sdl.surface->pixels);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_QuadsSdl)->Unit(benchmark::kMillisecond);

// Both on the same batch, alternating, in one run; reports SDL time / our time.
static void BM_QuadsRatio(benchmark::State& state) {
  Ours ours;
  Sdl sdl;
  if (!sdl.ok()) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  double oursMs = 0, sdlMs = 0;
  for (auto _ : state) {
    oursMs += msOf([&] { ours.draw(); });
    sdlMs += msOf([&] { sdl.draw(); });
  }
  double n = double(state.iterations());
  state.counters["ours_ms"] = oursMs / n;
  state.counters["sdl_ms"] = sdlMs / n;
  state.counters["sdl_over_ours"] = sdlMs / oursMs;
  std::printf("1000 blended 96x64 quads: ours %.3f ms, SDL software %.3f ms, SDL / ours = %.2f (target >= 3)\n",
              oursMs / n, sdlMs / n, sdlMs / oursMs);
}
BENCHMARK(BM_QuadsRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

namespace {

// A game frame: the stage colour, two full tile layers (8 x 8 tiles drawn at
// the tile maps' 1.01 with a fractional scroll) and 60 sprites, in a 160 x 120
// view shown at `zoom` and offset `ox` inside a w x h framebuffer.
struct GameFrame {
  Ref<BitmapData> atlas = makeAtlas();
  Ref<Tilesheet> sheet;
  std::vector<TileCommand> commands;
  Target target;
  geom::Matrix view;
  Clip clip;
  GameFrame(int32_t w, int32_t h, double zoom, double ox) : target(w, h), view(zoom, 0, 0, zoom, ox, 0) {
    sheet = make<Tilesheet>(atlas);
    sheet->addTileRect({0, 0, 24, 16}, geom::Point{12, 8});
    for (int32_t t = 0; t < 16; ++t) sheet->addTileRect({24.0 + 8 * t, 0, 8, 8}, geom::Point{4, 4});
    Lcg rng;
    const int32_t flags = Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_ALPHA;
    for (int layer = 0; layer < 2; ++layer) {
      std::vector<double> data;
      double sx = -3.37 - layer * 1.5, sy = -2.81;
      for (int j = 0; j < 17; ++j)
        for (int i = 0; i < 22; ++i) {
          double id = 1 + layer * 8 + int(rng.next() * 8);
          data.insert(data.end(), {sx + 8 * i + 4, sy + 8 * j + 4, id, 1.01, 0, 0, 1.01, 1});
        }
      commands.push_back(TileCommand{sheet, data, flags, false});
    }
    std::vector<double> sprites;
    for (int k = 0; k < 60; ++k) {
      double a = k % 3 == 0 ? -1 : 1;
      sprites.insert(sprites.end(), {rng.next() * 160, rng.next() * 120, 0, a, 0, 0, 1, k % 7 == 0 ? 0.5 : 1});
    }
    commands.push_back(TileCommand{sheet, sprites, flags, false});
    // The camera's scroll area clips the view, as the display list passes it.
    clip = Clip::of(target.surface);
    const geom::Point area[4] = {{ox, 0}, {ox + 160 * zoom, 0}, {ox + 160 * zoom, 120 * zoom}, {ox, 120 * zoom}};
    clip.intersectQuad(area);
  }
  void draw() {
    std::fill(target.pixels.begin(), target.pixels.end(), 0xFF000000u);
    for (const TileCommand& c : commands) Tilesheet::render(c, target.surface, clip, view, Paint{}, false);
  }
};

void runFrame(benchmark::State& state, int32_t w, int32_t h, double zoom, double ox) {
  GameFrame frame(w, h, zoom, ox);
  frame.draw();  // warm: scratch memory grows once
  uint64_t before = allocations.load();
  frame.draw();
  uint64_t perFrame = allocations.load() - before;
  double total = 0;
  for (auto _ : state) {
    total += msOf([&] { frame.draw(); });
    benchmark::DoNotOptimize(frame.target.pixels.data());
  }
  state.counters["frame_ms"] = total / double(state.iterations());
  state.counters["allocs_per_frame"] = double(perFrame);
}

}  // namespace

static void BM_GameFrame640x480Zoom4(benchmark::State& state) { runFrame(state, 640, 480, 4, 0); }
BENCHMARK(BM_GameFrame640x480Zoom4)->Unit(benchmark::kMillisecond);

// The full-screen case: the 160 x 120 view at scale 9, 240 pixels from the left (target: 8 ms at most).
static void BM_GameFrame1920x1080Zoom9(benchmark::State& state) { runFrame(state, 1920, 1080, 9, 240); }
BENCHMARK(BM_GameFrame1920x1080Zoom9)->Unit(benchmark::kMillisecond);
