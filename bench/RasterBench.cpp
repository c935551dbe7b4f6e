// The software rasterizer against SDL2's own software renderer, and a whole
// full-screen frame against a memcpy of the same size.
//
// Every ratio is measured in one run of one benchmark, the sides alternating
// frame by frame; only drawing is timed (the background is reset between
// frames, untimed, on every side). Before it reports, each benchmark compares
// the pictures: against SDL's where SDL draws the same picture (more than 2
// apart in a channel on more than 0.1 % of the drawn pixels is reported as an
// error instead of a figure), and against our own general path (fast paths
// off, scalar kernels) byte for byte wherever that is the reference. Times are
// the thread's own CPU time, so a shared, loaded machine stretches them less
// than it stretches wall time; everything runs on one thread. A figure is the
// median over the rounds (one frame of each side) of the round's ratio, which
// a burst of load during one side's frame moves less than it moves the
// totals; the ratio of the totals is reported beside it ("..._total").
//
// Counters: "sdl_over_ours" SDL's time over ours (for scenes SDL samples
// differently, a comparison of cost only); "ours_over_stores" our frame over
// one that only stores the quads' pixels; "turned_over_plain" a frame with
// turned sprites over the same sprites unturned; "us_per_particle" the time
// of one tinted particle; "frame_ms" and "memcpys" the full-screen frame and
// its ratio to a memcpy of the frame; "allocs" heap allocations of one warm
// frame (target: 0); "differing" the drawn pixels outside the tolerance
// against SDL, "differing_general" the pixels unlike our general path's.

#include <SDL.h>
#include <benchmark/benchmark.h>
#if defined(VORN_X86_KERNELS)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "bench/support/FullFrameArt.h"
#include "bench/support/SideBySide.h"
#include "bench/support/SpriteScene.h"
#include "platform/Context.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Rasterizer.h"
#include "platform/display/RenderList.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"

using namespace platform;
using namespace platform::display;

namespace {

using bench::Lcg;
using bench::spriteTexel;

using bench::Rounds;

constexpr uint32_t kBackground = 0xFF203040u;
constexpr int32_t kFlags = Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_ALPHA;

// The sprite frame with only opaque and fully transparent texels.
uint32_t binaryTexel(int32_t x, int32_t y) {
  uint32_t v = spriteTexel(x, y);
  return (v >> 24) == 0xFF ? v : 0;
}

using Texel = uint32_t (*)(int32_t, int32_t);

// The particle: a 2 x 2 white square, as the game's effects draw theirs.
uint32_t particleTexel(int32_t, int32_t) { return 0xFFFFFFFFu; }

struct Target {
  std::vector<uint32_t> pixels;
  Surface surface;
  Target(int32_t w, int32_t h) : pixels(size_t(w) * h, kBackground) { surface = Surface{pixels.data(), w, h, true}; }
  void reset() { std::fill(pixels.begin(), pixels.end(), kBackground); }
};

// A quad of a frame: centre, scale, turn (radians, clockwise on screen) and tint.
struct Quad {
  double x, y, scale, angle;
  double red = 1, green = 1, blue = 1, alpha = 1;
};

// The frame the quads draw: its texels and size.
struct Frame {
  Texel texel = spriteTexel;
  int32_t w = 24, h = 16;
};

// n quads of a frame inside 640 x 480, a share of them turned, at whole-pixel
// places moved by (dx, dy).
std::vector<Quad> quads(int n, double scale, double turnedShare, double dx = 0, double dy = 0, Frame f = {}) {
  Lcg rng;
  std::vector<Quad> out;
  for (int k = 0; k < n; ++k) {
    double x = std::floor(rng.next() * (640 - f.w * scale)), y = std::floor(rng.next() * (480 - f.h * scale));
    double angle = (k % 4) < turnedShare * 4 ? 0.2 + rng.next() * 5.8 : 0;
    out.push_back({x + f.w * scale / 2 + dx, y + f.h * scale / 2 + dy, scale, angle});
  }
  return out;
}

// The same quads, none turned.
std::vector<Quad> unturned(std::vector<Quad> qs) {
  for (Quad& q : qs) q.angle = 0;
  return qs;
}

// 500 particles of a burst, as the camera (zoom 4) shows them: anywhere, each
// scaled 1 to 2, turned and tinted its own way; round moves the tints, as the
// particles age from frame to frame.
std::vector<Quad> particles(int round) {
  Lcg rng;
  std::vector<Quad> out;
  for (int k = 0; k < 500; ++k) {
    double scale = 4 * (1 + rng.next()), x = 20 + rng.next() * 600, y = 20 + rng.next() * 440;
    double angle = rng.next() * 2 * std::numbers::pi;
    double age = std::fmod(rng.next() + round * 0.013, 1.0);
    out.push_back({x, y, scale, angle, 1, 1 - 0.5 * age, 0.4 * (1 - age) + 0.1 * rng.next(), 1 - age});
  }
  return out;
}

// Which pixels any quad may touch: the reference count for the tolerance.
int64_t drawnPixels(const std::vector<Quad>& qs, Frame f = {}) {
  std::vector<uint8_t> mask(640 * 480, 0);
  for (const Quad& q : qs) {
    double r = q.angle == 0 ? 0 : std::hypot(f.w / 2.0, f.h / 2.0) * q.scale;
    double hw = q.angle == 0 ? f.w / 2.0 * q.scale : r, hh = q.angle == 0 ? f.h / 2.0 * q.scale : r;
    int32_t x0 = std::max(0, int32_t(std::floor(q.x - hw))), x1 = std::min(640, int32_t(std::ceil(q.x + hw)));
    int32_t y0 = std::max(0, int32_t(std::floor(q.y - hh))), y1 = std::min(480, int32_t(std::ceil(q.y + hh)));
    for (int32_t y = y0; y < y1; ++y) std::memset(&mask[size_t(y) * 640 + x0], 1, size_t(std::max(0, x1 - x0)));
  }
  int64_t n = 0;
  for (uint8_t m : mask) n += m;
  return n;
}

// Pixels of two pictures more than 2 apart in red, green or blue. The targets
// are opaque, so their alpha shows nowhere (SDL's blend lets it drift below 255).
int64_t differing(const uint32_t* a, const uint32_t* b, size_t n, size_t strideA = 0, int32_t width = 0) {
  int64_t count = 0;
  for (size_t k = 0; k < n; ++k) {
    uint32_t x = strideA ? a[(k / width) * strideA + k % width] : a[k], y = b[k];
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(int32_t((x >> shift) & 255) - int32_t((y >> shift) & 255)) > 2) {
        ++count;
        break;
      }
  }
  return count;
}

// Pixels of two pictures that are not the same bytes.
int64_t unlike(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int64_t count = 0;
  for (size_t k = 0; k < a.size(); ++k) count += a[k] != b[k];
  return count;
}

Ref<Tilesheet> spriteSheet(Frame f) {
  auto b = make<BitmapData>(f.w, f.h, true, 0u);
  for (int32_t y = 0; y < f.h; ++y)
    for (int32_t x = 0; x < f.w; ++x) b->setPixel32(x, y, f.texel(x, y));
  auto sheet = make<Tilesheet>(b);
  sheet->addTileRect({0, 0, double(f.w), double(f.h)}, geom::Point{f.w / 2.0, f.h / 2.0});
  return sheet;
}

// Our side: one tile batch of the quads, tinted when any quad is.
struct OursQuads {
  Ref<Tilesheet> sheet;
  TileCommand batch;
  Target target{640, 480};
  bool tinted = false;
  OursQuads(Texel texel, const std::vector<Quad>& qs) : OursQuads(Frame{texel}, qs) {}
  OursQuads(Frame f, const std::vector<Quad>& qs) : sheet(spriteSheet(f)) {
    for (const Quad& q : qs) tinted = tinted || q.red != 1 || q.green != 1 || q.blue != 1 || q.alpha != 1;
    batch = TileCommand{sheet, {}, tinted ? kFlags | Tilesheet::TILE_RGB : kFlags, false};
    set(qs);
  }
  // The batch's records for the quads (the same number as before).
  void set(const std::vector<Quad>& qs) {
    std::vector<double>& data = batch.data;
    data.clear();
    for (const Quad& q : qs) {
      double c = std::cos(q.angle) * q.scale, s = std::sin(q.angle) * q.scale;
      if (q.angle == 0) c = q.scale, s = 0;
      data.insert(data.end(), {q.x, q.y, 0, c, s, -s, c});
      if (tinted) data.insert(data.end(), {q.red, q.green, q.blue});
      data.push_back(q.alpha);
    }
  }
  void draw() { Tilesheet::render(batch, target.surface, Clip::of(target.surface), geom::Matrix(), Paint{}, false); }
  // The same batch through the general path: per pixel, the scalar kernels.
  void drawGeneral() {
    Rasterizer::setFastPaths(false);
    Rasterizer::useKernels(raster::KernelSet::Scalar);
    draw();
    Rasterizer::setFastPaths(true);
    Rasterizer::useKernels(raster::bestKernelSet());
  }
};

struct SdlQuads : bench::SdlSprites {
  std::vector<Quad> qs;
  Frame f;
  SdlQuads(Texel texel, const std::vector<Quad>& q) : SdlQuads(Frame{texel}, q) {}
  SdlQuads(Frame frame, const std::vector<Quad>& q) : bench::SdlSprites(frame.texel), qs(q), f(frame) {
    if (!texture || (f.w == 24 && f.h == 16)) return;
    // Another frame than the sprite's: a texture of its own size.
    SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, f.w, f.h);
    if (!texture) return;
    std::vector<uint32_t> texels(size_t(f.w) * f.h);
    for (int32_t y = 0; y < f.h; ++y)
      for (int32_t x = 0; x < f.w; ++x) texels[size_t(y) * f.w + x] = f.texel(x, y);
    SDL_UpdateTexture(texture, nullptr, texels.data(), f.w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  }
  void reset() { SDL_FillRect(surface, nullptr, kBackground); }
  void draw() {
    for (const Quad& q : qs) {
      SDL_FRect r{float(q.x - f.w / 2.0 * q.scale), float(q.y - f.h / 2.0 * q.scale), float(f.w * q.scale),
                  float(f.h * q.scale)};
      if (q.red != 1 || q.green != 1 || q.blue != 1 || q.alpha != 1) {
        auto byte = [](double v) { return Uint8(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        SDL_SetTextureColorMod(texture, byte(q.red), byte(q.green), byte(q.blue));
        SDL_SetTextureAlphaMod(texture, byte(q.alpha));
      }
      if (q.angle == 0)
        SDL_RenderCopyF(renderer, texture, nullptr, &r);
      else
        SDL_RenderCopyExF(renderer, texture, nullptr, &r, q.angle * 180 / std::numbers::pi, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderFlush(renderer);
  }
  const uint32_t* row0() const { return static_cast<const uint32_t*>(surface->pixels); }
  size_t stride() const { return size_t(surface->pitch) / 4; }
};

// A side that only stores: every pixel an unturned quad covers (within the
// target) is written once, with no texel read and nothing blended.
struct StoresOnly {
  struct Box {
    int32_t x0, y0, x1, y1;
  };
  std::vector<Box> boxes;
  Target target{640, 480};
  StoresOnly(const std::vector<Quad>& qs, Frame f) {
    auto centre = [](double v, int32_t end) { return std::clamp(int32_t(std::ceil(v - 0.5)), 0, end); };
    for (const Quad& q : qs)
      boxes.push_back({centre(q.x - f.w / 2.0 * q.scale, 640), centre(q.y - f.h / 2.0 * q.scale, 480),
                       centre(q.x + f.w / 2.0 * q.scale, 640), centre(q.y + f.h / 2.0 * q.scale, 480)});
  }
#if defined(VORN_X86_KERNELS)
  static bool available() { return __builtin_cpu_supports("avx2"); }
  // The stores as our widest kernels make them: eight pixels at a time, the
  // last block of a row masked.
  __attribute__((target("avx2"))) void draw() {
    __m256i v = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (const Box& b : boxes) {
      v = _mm256_add_epi32(v, _mm256_set1_epi32(0x010203));
      const int32_t n = b.x1 - b.x0;
      const __m256i tail = _mm256_cmpgt_epi32(_mm256_set1_epi32(n % 8), lanes);
      for (int32_t y = b.y0; y < b.y1; ++y) {
        uint32_t* row = target.pixels.data() + size_t(y) * 640 + b.x0;
        int32_t i = 0;
        for (; i + 8 <= n; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), v);
        if (i < n) _mm256_maskstore_epi32(reinterpret_cast<int*>(row + i), tail, v);
      }
    }
    _mm256_zeroupper();
  }
#else
  // Elsewhere the scalar set is the widest: the compiler's own stores.
  static bool available() { return true; }
  void draw() {
    uint32_t v = 0xFF000000u;
    for (const Box& b : boxes) {
      v += 0x010203;
      for (int32_t y = b.y0; y < b.y1; ++y) std::fill_n(target.pixels.data() + size_t(y) * 640 + b.x0, b.x1 - b.x0, v);
    }
  }
#endif
};

long allocsOf(auto&& f) {
  long before = bench::allocations.load();
  f();
  return bench::allocations.load() - before;
}

// What one scene compares ours with, besides SDL drawing the same quads.
struct Sides {
  bool sdlSame = true;        // SDL draws our picture: it is held to SDL's, else to our general path's
  bool stores = false;        // beside a frame that only stores the quads' pixels
  bool plain = false;         // beside the same quads unturned
  const char* target = ">= 10";  // the figure against SDL that the scene is to reach
};

// Ours and SDL's on one batch (and the sides asked for), alternating; the
// figure is SDL's time over ours.
void runScene(benchmark::State& state, const std::vector<Quad>& qs, Frame f, const char* what, Sides sides,
              std::vector<Quad> (*next)(int) = nullptr) {
  OursQuads ours(f, qs);
  SdlQuads sdl(f, qs);
  if (!sdl.ok()) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  ours.draw();  // warm
  ours.target.reset();
  long allocs = allocsOf([&] { ours.draw(); });
  int64_t drawn = drawnPixels(qs, f);
  int64_t off = 0, offGeneral = 0;
  if (sides.sdlSame) {
    sdl.reset();
    sdl.draw();
    off = differing(sdl.row0(), ours.target.pixels.data(), ours.target.pixels.size(), sdl.stride(), 640);
    state.counters["differing"] = double(off);
  } else {
    OursQuads reference(f, qs);
    reference.drawGeneral();
    offGeneral = unlike(reference.target.pixels, ours.target.pixels);
    state.counters["differing_general"] = double(offGeneral);
  }
  if (off * 1000 > drawn || offGeneral > 0) {
    state.SkipWithError(("pictures differ on " + std::to_string(sides.sdlSame ? off : offGeneral) + " of " +
                         std::to_string(drawn) + " drawn pixels against " +
                         (sides.sdlSame ? "SDL's" : "our general path's"))
                            .c_str());
    return;
  }
  std::optional<OursQuads> plain;
  if (sides.plain) plain.emplace(f, unturned(qs));
  std::optional<StoresOnly> stores;
  if (sides.stores && StoresOnly::available()) stores.emplace(qs, f);
  Rounds sdlRounds, plainRounds, storesRounds;
  int round = 0;
  for (auto _ : state) {
    if (next) {
      // Untimed: the scene of the next frame (the same quads, other tints).
      std::vector<Quad> moved = next(++round);
      ours.set(moved);
      sdl.qs = std::move(moved);
    }
    ours.target.reset();
    sdl.reset();
    double oursMs = bench::cpuMsOf([&] { ours.draw(); });
    double sdlMs = bench::cpuMsOf([&] { sdl.draw(); });
    sdlRounds.add(oursMs, sdlMs);
    if (plain) {
      plain->target.reset();
      plainRounds.add(bench::cpuMsOf([&] { plain->draw(); }), oursMs);
    }
    if (stores) storesRounds.add(bench::cpuMsOf([&] { stores->draw(); }), oursMs);
    benchmark::DoNotOptimize(ours.target.pixels.data());
  }
  if (next) {
    // The last round's tints drew their own picture: it is held to the general path's too.
    OursQuads reference(f, next(round));
    reference.drawGeneral();
    offGeneral = unlike(reference.target.pixels, ours.target.pixels);
    state.counters["differing_general"] = double(offGeneral);
    if (offGeneral > 0) {
      state.SkipWithError(("the last round's picture differs from our general path's on " +
                           std::to_string(offGeneral) + " pixels")
                              .c_str());
      return;
    }
  }
  state.counters["ours_ms"] = sdlRounds.meanA();
  state.counters["sdl_ms"] = sdlRounds.meanB();
  state.counters["sdl_over_ours"] = sdlRounds.ratio();
  state.counters["sdl_over_ours_total"] = sdlRounds.totalRatio();
  state.counters["allocs"] = double(allocs);
  std::printf("%s: ours %.3f ms, SDL software %.3f ms, SDL / ours = %.2f (target %s; %.2f over the totals)", what,
              sdlRounds.meanA(), sdlRounds.meanB(), sdlRounds.ratio(), sides.target, sdlRounds.totalRatio());
  if (plain) {
    state.counters["plain_ms"] = plainRounds.meanA();
    state.counters["turned_over_plain"] = plainRounds.ratio();
    state.counters["turned_over_plain_total"] = plainRounds.totalRatio();
    std::printf("; unturned %.3f ms, turned / unturned = %.2f", plainRounds.meanA(), plainRounds.ratio());
  }
  if (stores) {
    state.counters["stores_ms"] = storesRounds.meanA();
    state.counters["ours_over_stores"] = storesRounds.ratio();
    state.counters["ours_over_stores_total"] = storesRounds.totalRatio();
    std::printf("; only the stores %.3f ms, ours / stores = %.2f (target <= 2)", storesRounds.meanA(),
                storesRounds.ratio());
  }
  if (next) {
    state.counters["us_per_particle"] = sdlRounds.meanA() * 1e3 / double(qs.size());
    std::printf("; %.3f us a particle", sdlRounds.meanA() * 1e3 / double(qs.size()));
  }
  std::printf("%s\n", sides.sdlSame ? "" : " (picture held to our general path)");
}

void ratioAgainstSdl(benchmark::State& state, Texel texel, int n, double scale, const char* what) {
  runScene(state, quads(n, scale, 0), Frame{texel}, what, Sides{});
}

}  // namespace

static void BM_RimQuadsScale4(benchmark::State& state) {
  ratioAgainstSdl(state, spriteTexel, 1000, 4, "1000 24x16 quads at scale 4, half-transparent rim");
}
BENCHMARK(BM_RimQuadsScale4)->Unit(benchmark::kMillisecond)->MinTime(1.0);

static void BM_BinaryQuadsScale4(benchmark::State& state) {
  ratioAgainstSdl(state, binaryTexel, 1000, 4, "1000 24x16 quads at scale 4, opaque and transparent texels");
}
BENCHMARK(BM_BinaryQuadsScale4)->Unit(benchmark::kMillisecond)->MinTime(1.0);

static void BM_RimQuadsScale1(benchmark::State& state) {
  runScene(state, quads(10000, 1, 0), Frame{}, "10000 24x16 quads at scale 1, half-transparent rim",
           Sides{.stores = true, .target = ">= 5"});
}
BENCHMARK(BM_RimQuadsScale1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Fractional places, as every moving sprite has: SDL places and samples them
// its own way, so its figure compares cost; the picture is our general path's.
static void BM_FractionalQuadsScale1(benchmark::State& state) {
  runScene(state, quads(10000, 1, 0, 0.37, 0.61), Frame{}, "10000 24x16 quads at scale 1, fractional places",
           Sides{.sdlSame = false, .stores = true, .target = ">= 5"});
}
BENCHMARK(BM_FractionalQuadsScale1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

static void BM_FractionalQuadsScale4(benchmark::State& state) {
  runScene(state, quads(1000, 4, 0, 0.37, 0.61), Frame{}, "1000 24x16 quads at scale 4, fractional places",
           Sides{.sdlSame = false});
}
BENCHMARK(BM_FractionalQuadsScale4)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Scales between and below the game's 4: the camera's zoom, full screen at the display's scale.
static void BM_RimQuadsScale1_5(benchmark::State& state) {
  runScene(state, quads(1000, 1.5, 0), Frame{}, "1000 24x16 quads at scale 1.5", Sides{.sdlSame = false});
}
BENCHMARK(BM_RimQuadsScale1_5)->Unit(benchmark::kMillisecond)->MinTime(1.0);

static void BM_RimQuadsScale2(benchmark::State& state) {
  runScene(state, quads(1000, 2, 0), Frame{}, "1000 24x16 quads at scale 2", Sides{.target = ">= 15"});
}
BENCHMARK(BM_RimQuadsScale2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

static void BM_RimQuadsScale3(benchmark::State& state) {
  runScene(state, quads(1000, 3, 0), Frame{}, "1000 24x16 quads at scale 3", Sides{.target = "none set"});
}
BENCHMARK(BM_RimQuadsScale3)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Every sprite turned, beside the same sprites unturned; SDL turns through
// its own rotated copy, so the picture is our general path's.
static void BM_TurnedAllScale1(benchmark::State& state) {
  runScene(state, quads(10000, 1, 1), Frame{}, "10000 24x16 quads at scale 1, all turned",
           Sides{.sdlSame = false, .plain = true, .target = "none set"});
}
BENCHMARK(BM_TurnedAllScale1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

static void BM_TurnedAllScale4(benchmark::State& state) {
  runScene(state, quads(1000, 4, 1), Frame{}, "1000 24x16 quads at scale 4, all turned",
           Sides{.sdlSame = false, .plain = true, .target = "none set"});
}
BENCHMARK(BM_TurnedAllScale4)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// 500 particles, each turned and tinted its own way, the tints new every
// frame as the particles age; SDL modulates colours its own way, so the
// picture is our general path's.
static void BM_TintedParticles(benchmark::State& state) {
  runScene(state, particles(0), Frame{particleTexel, 2, 2}, "500 tinted particles", Sides{.sdlSame = false,
           .target = "none set"}, particles);
}
BENCHMARK(BM_TintedParticles)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// 1000 sprites at scale 4, plain, then with every fourth one turned. The
// plain pictures are held to SDL's; the turned one to our general path, as
// SDL turns through its own rotated copy (its figure is printed beside).
static void BM_TurnedQuarter(benchmark::State& state) {
  std::vector<Quad> plainQs = quads(1000, 4, 0), turnedQs = quads(1000, 4, 0.25);
  OursQuads plain(spriteTexel, plainQs), turned(spriteTexel, turnedQs);
  SdlQuads sdlPlain(spriteTexel, plainQs), sdlTurned(spriteTexel, turnedQs);
  if (!sdlPlain.ok() || !sdlTurned.ok()) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  plain.draw();
  turned.draw();
  plain.target.reset();
  turned.target.reset();
  long allocs = allocsOf([&] { turned.draw(); });
  plain.draw();
  sdlPlain.reset();
  sdlPlain.draw();
  int64_t off = differing(sdlPlain.row0(), plain.target.pixels.data(), plain.target.pixels.size(), sdlPlain.stride(),
                          640);
  OursQuads reference(spriteTexel, turnedQs);
  reference.drawGeneral();
  int64_t offTurned = unlike(reference.target.pixels, turned.target.pixels);
  sdlTurned.reset();
  sdlTurned.draw();
  int64_t offSdlTurned = differing(sdlTurned.row0(), turned.target.pixels.data(), turned.target.pixels.size(),
                                   sdlTurned.stride(), 640);
  state.counters["differing"] = double(off + offTurned);
  state.counters["differing_sdl_turned"] = double(offSdlTurned);
  if (off * 1000 > drawnPixels(plainQs) || offTurned > 0) {
    state.SkipWithError(("pictures differ: " + std::to_string(off) + " plain against SDL, " +
                         std::to_string(offTurned) + " turned against the general path")
                            .c_str());
    return;
  }
  Rounds ours, sdl;
  for (auto _ : state) {
    plain.target.reset();
    turned.target.reset();
    sdlPlain.reset();
    sdlTurned.reset();
    double plainMs = bench::cpuMsOf([&] { plain.draw(); });
    double turnedMs = bench::cpuMsOf([&] { turned.draw(); });
    double sdlPlainMs = bench::cpuMsOf([&] { sdlPlain.draw(); });
    double sdlTurnedMs = bench::cpuMsOf([&] { sdlTurned.draw(); });
    ours.add(plainMs, turnedMs);
    sdl.add(sdlPlainMs, sdlTurnedMs);
  }
  Rounds turnedPair;
  for (size_t i = 0; i < ours.b.size(); ++i) turnedPair.add(ours.b[i], sdl.b[i]);
  state.counters["plain_ms"] = ours.meanA();
  state.counters["turned_ms"] = ours.meanB();
  state.counters["turned_over_plain"] = ours.ratio();
  state.counters["turned_over_plain_total"] = ours.totalRatio();
  state.counters["sdl_turned_over_ours"] = turnedPair.ratio();
  state.counters["allocs"] = double(allocs);
  std::printf(
      "1000 sprites at scale 4, a quarter turned: plain %.3f ms, turned %.3f ms, turned / plain = %.2f (target <= "
      "1.4; %.2f over the totals); SDL plain %.3f ms, turned %.3f ms\n",
      ours.meanA(), ours.meanB(), ours.ratio(), ours.totalRatio(), sdl.meanA(), sdl.meanB());
}
BENCHMARK(BM_TurnedQuarter)->Unit(benchmark::kMillisecond)->MinTime(1.0);

namespace {

// The 160 x 120 world at scale 9, 240 pixels from the left of a 1920 x 1080
// frame, as the engine's camera shows it (a sprite scaled 9 with the world's
// scroll rectangle, its canvas drawn by tile batches): two full tile layers
// (8 x 8 tiles at the tile maps' 1.01, scrolled by a fraction), 200 sprites (a
// third mirrored, some half transparent, some at fractional places) and a
// line of text; rendered as the stage is, background first.
struct FullFrame {
  Ref<BitmapData> atlas = bench::fullFrameAtlas();
  Ref<Tilesheet> sheet, textSheet;
  Ref<Sprite> root = make<Sprite>(), view = make<Sprite>(), canvas = make<Sprite>();
  Ref<BitmapData> frame = make<BitmapData>(1920, 1080, false, 0xFF000000u);
  FullFrame() {
    sheet = make<Tilesheet>(atlas);
    sheet->addTileRect({0, 0, 24, 16}, geom::Point{12, 8});
    for (int32_t t = 0; t < 16; ++t) sheet->addTileRect({24.0 + 8 * t, 0, 8, 8}, geom::Point{4, 4});
    view->set_x(240);
    view->set_scaleX(9);
    view->set_scaleY(9);
    view->set_scrollRect(geom::Rectangle{0, 0, 160, 120});
    root->addChild(view);
    view->addChild(canvas);
    const Ref<Graphics>& g = canvas->get_graphics();
    Lcg rng;
    for (int layer = 0; layer < 2; ++layer) {
      std::vector<double> data;
      double sx = -3.37 - layer * 1.5, sy = -2.81;
      for (int j = 0; j < 17; ++j)
        for (int i = 0; i < 22; ++i) {
          double id = 1 + layer * 8 + int(rng.next() * 8);
          data.insert(data.end(), {sx + 8 * i + 4, sy + 8 * j + 4, id, 1.01, 0, 0, 1.01, 1});
        }
      sheet->drawTiles(g, data, false, kFlags);
    }
    std::vector<double> sprites;
    for (int k = 0; k < 200; ++k) {
      double a = k % 3 == 0 ? -1 : 1;
      double x = std::floor(rng.next() * 160), y = std::floor(rng.next() * 120);
      if (k % 4 == 0) x += 0.37, y += 0.61;
      sprites.insert(sprites.end(), {x, y, 0, a, 0, 0, 1, k % 7 == 0 ? 0.5 : 1});
    }
    sheet->drawTiles(g, sprites, false, kFlags);
    textSheet = make<Tilesheet>(bench::fullFrameTextLine());
    textSheet->addTileRect({0, 0, 150, 12});
    textSheet->drawTiles(g, {5, 104, 0, 1, 0, 0, 1, 1}, false, kFlags);
  }
  void draw() { RenderList::renderStage(root, 0x000000, *frame); }
  const uint32_t* pixels() const { return frame->data(); }
};

}  // namespace

// The full-screen frame, beside a memcpy of its pixels in the same run. The
// picture is held byte for byte to the general path's (fast paths off: per pixel,
// scalar, the frame in one band) first.
static void BM_FullScreenFrame(benchmark::State& state) {
  FullFrame frame, reference;
  Rasterizer::setFastPaths(false);
  Rasterizer::useKernels(raster::KernelSet::Scalar);
  reference.draw();
  Rasterizer::setFastPaths(true);
  Rasterizer::useKernels(raster::bestKernelSet());
  frame.draw();
  long allocs = allocsOf([&] { frame.draw(); });
  const size_t n = 1920 * 1080;
  int64_t off = 0;
  for (size_t k = 0; k < n; ++k) off += reference.pixels()[k] != frame.pixels()[k];
  state.counters["differing_general"] = double(off);
  if (off > 0) {
    state.SkipWithError(("pictures differ from our general path's on " + std::to_string(off) + " pixels").c_str());
    return;
  }
  std::vector<uint32_t> copy(n);
  Rounds rounds;
  for (auto _ : state) {
    double frameMs = bench::cpuMsOf([&] { frame.draw(); });
    double copyMs = bench::cpuMsOf([&] { std::memcpy(copy.data(), frame.pixels(), n * 4); });
    rounds.add(copyMs, frameMs);
    benchmark::DoNotOptimize(copy.data());
  }
  state.counters["frame_ms"] = Rounds::median(rounds.b);
  state.counters["frame_ms_mean"] = rounds.meanB();
  state.counters["memcpy_ms"] = rounds.meanA();
  state.counters["memcpys"] = rounds.ratio();
  state.counters["memcpys_total"] = rounds.totalRatio();
  state.counters["allocs"] = double(allocs);
  std::printf(
      "1920x1080 frame: %.3f ms (median; mean %.3f), memcpy %.3f ms, frame / memcpy = %.2f (targets: 4 ms, 5; %.2f "
      "over the totals)\n",
      Rounds::median(rounds.b), rounds.meanB(), rounds.meanA(), rounds.ratio(), rounds.totalRatio());
}
BENCHMARK(BM_FullScreenFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
