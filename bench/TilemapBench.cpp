// The tile map as the game uses one: an 83 by 30 map of 8 by 8 tiles, ALT
// auto-tiled on the engine's sheet, drawn through one camera at zoom 4 into a
// 640 x 480 and a 1920 x 1080 frame while the camera scrolls across it; and
// VxG.collide of 200 falling, walking objects against it.
//
// Counters: "frame_ms" is one frame (the camera's background, the map's draw
// into its batch, the render and the stage drawn into the frame); "fill_ms"
// the rasterizer's plain solid fill of the same area, beside it, and
// "frame_over_fill" the one over the other; "tiles" the
// records of one frame; "allocs" heap allocations per frame or per collide
// call once warm (the target is 0).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "bench/support/CameraPass.h"
#include "bench/support/SpriteScene.h"
#include "platform/Lib.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Rasterizer.h"
#include "runtime/Reflect.h"
#include "vorn/EngineResources.h"
#include "vorn/Statics.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/math/VxRect.h"
#include "vorn/system/layer/DrawStackItem.h"
#include "vorn/tile/GraphicAutoAlt.h"
#include "vorn/tile/VxTilemap.h"
#include "vorn/tile/VxTilemapAutoTiling.h"

namespace {

using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;
using vorn::VxCamera;
using vorn::VxG;
using vorn::VxObject;
using vorn::tile::VxTilemap;

constexpr int32_t kColumns = 83;
constexpr int32_t kRows = 30;
constexpr uint32_t kBackground = 0xFF203040u;

// A level: a two-row floor, walls, and ledges and pillars over a third of the
// rest, so every auto-tile shape occurs and many cells are empty.
std::vector<int32_t> levelCells() {
  std::vector<int32_t> cells(kColumns * kRows, 0);
  bench::Lcg rng;
  for (int32_t r = 0; r < kRows; ++r)
    for (int32_t c = 0; c < kColumns; ++c) {
      const bool edge = r >= kRows - 2 || c == 0 || c == kColumns - 1;
      const bool ledge = r % 6 == 4 && (c / 5) % 3 != 0;
      const bool pillar = c % 13 == 6 && r > 12;
      cells[static_cast<size_t>(r * kColumns + c)] = edge || ledge || pillar || rng.next() < 0.08 ? 1 : 0;
    }
  return cells;
}

Ref<VxTilemap> makeLevel() {
  // No game object is made here to hand the engine's images to the store.
  if (!platform::assets::EmbeddedResources::has(vorn::tile::GraphicAutoAlt::resourceName))
    platform::assets::EmbeddedResources::addTable(vorn::engineResources());
  auto map = make<VxTilemap>();
  map->widthInTiles = kColumns;
  map->heightInTiles = kRows;
  map->loadMap(runtime::toDynamic(levelCells()), &vorn::tile::GraphicAutoAlt::staticClass(), 8, 8,
               vorn::tile::VxTilemapAutoTiling::ALT);
  return map;
}

// One camera of width x height game pixels at zoom 4 on a stage of four times that.
struct Scene {
  platform::backend::headless::Harness harness;
  Ref<VxCamera> camera;
  Ref<VxTilemap> map;
  Ref<BitmapData> frame;
  double scrollX = 0;

  Scene(int32_t width, int32_t height) {
    platform::Lib::create(nullptr, width * 4, height * 4, 30, 0, 0, "bench");
    vorn::initStatics();
    VxG::width = width;
    VxG::height = height;
    camera = make<VxCamera>(0, 0, width, height, 4);
    camera->bgColor = kBackground;
    VxCamera::defaultCameras = std::make_shared<vorn::VxBasic::CameraList>(vorn::VxBasic::CameraList{camera});
    platform::Lib::current()->addChild(camera->flashSprite);
    map = makeLevel();
    map->follow(camera);
    frame = make<BitmapData>(width * 4, height * 4, false, 0xFF000000u);
  }
  ~Scene() {
    map->destroy();
    map = nullptr;
    camera = nullptr;
    vorn::initStatics();  // drops the engine's objects while the platform still runs
  }

  // The camera pans right and back at a fractional speed, so the window moves.
  void step() {
    scrollX += 2.3;
    const double range = 2 * (map->get_width() - camera->get_width());
    if (scrollX >= range) scrollX -= range;
    camera->scroll->set(scrollX < range / 2 ? scrollX : range - scrollX, 37.5);
    camera->update();
  }
  void draw() {
    bench::beginCameraDraw(*camera);
    map->draw();
    bench::endCameraDraw(*camera);
    bench::rasteriseStage(*frame);
  }
};

// The rasterizer filling the same frame with one opaque colour.
double fillMs(BitmapData& frame) {
  using namespace platform::display;
  const Surface surface{frame.data(), frame.get_width(), frame.get_height(), true};
  const double w = frame.get_width(), h = frame.get_height();
  const std::vector<std::vector<platform::geom::Point>> area = {{{0, 0}, {w, 0}, {w, h}, {0, h}}};
  Fill solid;
  solid.rgb = kBackground & 0xFFFFFFu;
  return bench::msOf([&] { Rasterizer::fillContours(surface, Clip::of(surface), area, solid, Paint{}); });
}

void drawFrames(benchmark::State& state, int32_t width, int32_t height) {
  Scene scene(width, height);
  // Warm over a whole pan: batches and scratch memory grow to their largest once.
  for (int i = 0; i < 500; ++i) {
    scene.step();
    scene.draw();
  }
  long allocs = 0;
  double drawMs = 0, fill = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.step();
    const long before = bench::allocations.load(std::memory_order_relaxed);
    state.ResumeTiming();
    drawMs += bench::msOf([&] { scene.draw(); });
    state.PauseTiming();
    allocs += bench::allocations.load(std::memory_order_relaxed) - before;
    fill += fillMs(*scene.frame);
    state.ResumeTiming();
    benchmark::DoNotOptimize(scene.frame->data());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = drawMs / n;
  state.counters["fill_ms"] = fill / n;
  state.counters["frame_over_fill"] = drawMs / fill;
  state.counters["tiles"] = scene.camera->get_headOfDrawStack()->position / 8;
  state.counters["allocs"] = static_cast<double>(allocs) / n;
}

void BM_TilemapFrame640x480(benchmark::State& state) { drawFrames(state, 160, 120); }
void BM_TilemapFrame1920x1080(benchmark::State& state) { drawFrames(state, 480, 270); }

// 200 objects falling onto the level and walking along it, turned back at
// walls and dropped in again from the top when they leave.
void BM_TilemapCollide(benchmark::State& state) {
  vorn::initStatics();
  auto map = makeLevel();
  VxG::worldBounds->set(-16, -16, map->get_width() + 32, map->get_height() + 32);
  VxG::elapsed = 1.0 / 30;
  using Group = vorn::group::VxTypedGroup<vorn::VxBasic>;
  auto group = make<Group>();
  std::vector<Ref<VxObject>> objects;
  bench::Lcg rng;
  for (int i = 0; i < 200; ++i) {
    auto o = make<VxObject>(8 + rng.next() * (map->get_width() - 24), rng.next() * 100, 6, 7);
    o->acceleration->set_y(400);
    o->velocity->set_x(rng.next() < 0.5 ? -40 : 40);
    group->add(o);
    objects.push_back(o);
  }
  const auto move = [&] {
    group->update();
    for (const auto& o : objects) {
      if (o->isTouching(VxObject::WALL)) o->velocity->set_x(-o->velocity->x);
      if (o->get_y() > map->get_height() || o->get_x() < 0 || o->get_x() > map->get_width()) {
        o->reset(8 + rng.next() * (map->get_width() - 24), 0);
        o->velocity->set_x(rng.next() < 0.5 ? -40 : 40);
      }
    }
  };
  for (int i = 0; i < 300; ++i) {  // lands them and warms the free lists
    move();
    VxG::collide(group, map);
  }
  long allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    move();
    const long before = bench::allocations.load(std::memory_order_relaxed);
    state.ResumeTiming();
    benchmark::DoNotOptimize(VxG::collide(group, map));
    state.PauseTiming();
    allocs += bench::allocations.load(std::memory_order_relaxed) - before;
    state.ResumeTiming();
  }
  int32_t standing = 0;
  for (const auto& o : objects) standing += o->isTouching(VxObject::FLOOR) ? 1 : 0;
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  state.counters["standing"] = standing;
  for (const auto& o : objects) o->destroy();
  map->destroy();
}

}  // namespace

BENCHMARK(BM_TilemapFrame640x480)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TilemapFrame1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TilemapCollide)->Unit(benchmark::kMicrosecond);
