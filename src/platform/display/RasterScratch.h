#pragma once
// The rasterizer's state in a context (internal to it): its settings, what it
// keeps from one quad to the next, and working memory kept between
// primitives, so steady drawing allocates nothing.

#include <cstdint>
#include <vector>

#include "platform/display/RasterCaches.h"
#include "platform/display/RasterKernels.h"
#include "platform/geom/Point.h"

namespace platform::display::raster {

struct RasterScratch {
  bool fastPaths = true;
  const Kernels* kernels = &defaultKernels();
  uint64_t painters = 0;  // the last painter's serial

  TexelTables tables;
  ShownRects shown;
  PreparedRows prepared;

  // A fill's edges, the active ones, a row's crossings, the gradient's stops.
  struct Edge {
    geom::Point upper, lower;
    int dir;
  };
  struct Crossing {
    double x;
    int dir;
  };
  struct Stop {
    double r, g, b, lr, lg, lb, a, ratio;
  };
  std::vector<Edge> edges;
  std::vector<int32_t> active;
  std::vector<Crossing> crossings;
  std::vector<Stop> stops;

  std::vector<int32_t> cols;       // texel column of each pixel column of an axis-aligned quad
  std::vector<int32_t> texelRows;  // the texel row of each pixel row of an axis-aligned quad
  std::vector<SpanRow> spans;      // the rows of a turned quad
  std::vector<int32_t> nearRows;   // rows of a run whose spans are made one by one
  struct Run {
    int32_t start, end;
    uint8_t kind;  // 0 transparent, 1 opaque, 2 blended
  };
  std::vector<Run> runs;             // one row of sources, cut
  std::vector<uint32_t> values;      // one row of sources
  std::vector<uint32_t> mapped;      // texels of one bitmap row through a table, at their columns
  std::vector<uint32_t> mappedRect;  // a small rectangle's texels through a quad's pipeline

  // At least n elements of v.
  template <class T>
  static T* room(std::vector<T>& v, int64_t n) {
    if (v.size() < static_cast<size_t>(n)) v.resize(static_cast<size_t>(n));
    return v.data();
  }
  uint32_t* row(int32_t n) { return room(values, n); }
};

RasterScratch& scratch();

}  // namespace platform::display::raster
