// Taking and returning pooled points and rectangles once the pools are warm:
// no allocation, and put skips the pool's scan through the _inPool mark.

#include <benchmark/benchmark.h>

#include "vorn/Statics.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRect.h"

using vorn::math::VxPoint;
using vorn::math::VxRect;

static void BM_PointGetPut(benchmark::State& state) {
  vorn::initStatics();
  VxPoint::get()->put();
  for (auto _ : state) {
    auto p = VxPoint::get(1, 2);
    benchmark::DoNotOptimize(p->x);
    p->put();
  }
}
BENCHMARK(BM_PointGetPut);

// Several points in use at once, as an object's update holds them.
static void BM_PointGetPutBatch(benchmark::State& state) {
  vorn::initStatics();
  VxPoint::_pool->preAllocate(8);
  for (auto _ : state) {
    auto a = VxPoint::get(1, 2), b = VxPoint::get(3, 4), c = VxPoint::get(5, 6), d = VxPoint::get(7, 8);
    benchmark::DoNotOptimize(a->addPoint(b)->distanceTo(c->subtractPoint(d)));
    d->put();
    c->put();
    b->put();
    a->put();
  }
}
BENCHMARK(BM_PointGetPutBatch);

static void BM_RectGetPut(benchmark::State& state) {
  vorn::initStatics();
  VxRect::get()->put();
  for (auto _ : state) {
    auto r = VxRect::get(1, 2, 3, 4);
    benchmark::DoNotOptimize(r->width);
    r->put();
  }
}
BENCHMARK(BM_RectGetPut);
