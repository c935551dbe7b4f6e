// VxTilemap.findPath per call and its growth with the map: corner to corner
// across an open square map, and from end to end through a serpentine maze
// whose one route passes about half of the cells. Both floods reach (nearly)
// every cell, so the time per call should grow linearly with the cells: the
// fitted complexity should come out near N, with "per_cell_ns" about flat.
//
// Counters: "cells" of the map, "points" of the path found, "allocs" heap
// allocations per call (the returned points go back to their pool between
// calls, so a warm call allocates only the distance array and the lists,
// not per cell).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "platform/display/BitmapData.h"
#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"
#include "vorn/Statics.h"
#include "vorn/math/VxPoint.h"
#include "vorn/tile/VxTilemap.h"

namespace {

using runtime::Ref;
using vorn::math::VxPoint;
using vorn::tile::VxTilemap;

// Type 0 is free, type 1 collides; tiles of 8 by 8.
Ref<VxTilemap> makeMap(int32_t side, const std::vector<int32_t>& cells) {
  auto sheet = runtime::make<platform::display::BitmapData>(16, 8, true, 0xFF808080u);
  auto map = runtime::make<VxTilemap>();
  map->widthInTiles = side;
  map->heightInTiles = side;
  map->loadMap(runtime::toDynamic(cells), sheet, 8, 8);
  return map;
}

std::vector<int32_t> openCells(int32_t side) { return std::vector<int32_t>(static_cast<std::size_t>(side) * side, 0); }

// Every odd row but the last is a wall with one gap, at its right end and its
// left end in turn, so the only route runs along every even row.
std::vector<int32_t> mazeCells(int32_t side) {
  std::vector<int32_t> cells = openCells(side);
  for (int32_t r = 1; r < side - 1; r += 2) {
    const int32_t gap = (r / 2) % 2 == 0 ? side - 1 : 0;
    for (int32_t c = 0; c < side; ++c)
      if (c != gap) cells[static_cast<std::size_t>(r) * side + c] = 1;
  }
  return cells;
}

void runFindPath(benchmark::State& state, bool maze) {
  vorn::initStatics();
  const int32_t side = static_cast<int32_t>(state.range(0));
  auto map = makeMap(side, maze ? mazeCells(side) : openCells(side));
  // The last row is free in both maps: the route ends in its far corner.
  const double far = (side - 1) * 8 + 4;
  std::size_t points = 0;
  long allocs = 0;
  const auto call = [&] {
    auto path = map->findPath(VxPoint::get(4, 4), VxPoint::get(far, far));
    if (!path) state.SkipWithError("no path");
    return path;
  };
  call();  // warms the pool
  for (auto _ : state) {
    const long before = bench::allocations.load(std::memory_order_relaxed);
    auto path = call();
    allocs += bench::allocations.load(std::memory_order_relaxed) - before;
    state.PauseTiming();
    if (path) {
      points = path->size();
      for (const Ref<VxPoint>& p : *path) p->put();
    }
    state.ResumeTiming();
  }
  const double cells = static_cast<double>(side) * side;
  state.SetComplexityN(static_cast<int64_t>(cells));
  state.counters["cells"] = cells;
  state.counters["points"] = static_cast<double>(points);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  state.counters["per_cell_ns"] =
      benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  map->destroy();
}

void BM_FindPathOpen(benchmark::State& state) { runFindPath(state, false); }
void BM_FindPathMaze(benchmark::State& state) { runFindPath(state, true); }

}  // namespace

BENCHMARK(BM_FindPathOpen)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK(BM_FindPathMaze)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
