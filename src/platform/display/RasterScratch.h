#pragma once
// The rasterizer's working memory (internal to it).

#include <cstdint>
#include <vector>

#include "platform/display/RasterKernels.h"
#include "platform/display/RasterPixel.h"
#include "platform/geom/Point.h"

namespace platform::display::raster {

using geom::Point;

// Working memory kept between primitives, so steady drawing allocates nothing.
struct RasterScratch {
  bool fastPaths = true;
  const Kernels* kernels = &bestKernels();
  struct Edge {
    Point upper, lower;
    int dir;
  };
  struct Crossing {
    double x;
    int dir;
  };
  struct Stop {
    double r, g, b, lr, lg, lb, a, ratio;
  };
  std::vector<int32_t> cols;     // texel column of each pixel column of an axis-aligned quad
  std::vector<SpanRow> spans;    // the rows of a turned quad
  std::vector<int32_t> nearRows;  // rows of a run whose spans are made one by one
  struct Run {
    int32_t start, end;
    uint8_t kind;  // 0 transparent, 1 opaque, 2 blended
  };
  std::vector<Run> runs;  // one row of sources, cut
  std::vector<uint32_t> values;  // one row of sources
  std::vector<uint32_t> mapped;  // texels of one bitmap row through a table, at their columns
  // Tables of texels through the last few pipelines that needed one, the
  // oldest made over first: a batch alternating a few tints builds each once.
  struct Table {
    TexelTable table;
    Pipeline key;
    bool valid = false;
  };
  Table tables[4];
  int tableNext = 0;
  std::vector<uint32_t> mappedRect;  // a small rectangle's texels through a quad's pipeline
  std::vector<Edge> edges;
  std::vector<int32_t> active;
  std::vector<Crossing> crossings;
  std::vector<Stop> stops;
  // Where the texels of recently drawn rectangles show, for the painter that
  // drew them (a bitmap keeps its texels while one painter draws from it).
  struct Shown {
    uint64_t painter = 0;
    const uint32_t* src = nullptr;
    int32_t xlo = 0, xhi = 0, ylo = 0, yhi = 0;
    bool any = false;  // some texel is not wholly transparent
    double lo[4] = {}, hi[4] = {};
  };
  Shown shown[8];
  int shownNext = 0;
  uint64_t painters = 0;
  // The texel rows of a rectangle spread to the columns of a quad, drawn by
  // one painter twice in a row (the same rectangle at the same scale), made
  // ready for the kernels; and the one drawn last. The columns are those of a
  // whole scale kx from texel x and the pixel phase from the quad's left edge
  // (WholeAxis), or any others (kx 0) kept beside the key.
  struct Repeated {
    uint64_t painter = 0;
    const uint32_t* src = nullptr;
    const Kernels* kernels = nullptr;
    int32_t bw = 0, bh = 0, y = 0, h = 0, n = 0;
    int32_t kx = 0, x = 0, phase = 0;
    // Any columns (kx 0) as they were last worked out: from u stepped by du,
    // clamped to [lo, hi]; the same four give the same columns.
    int64_t u = 0, du = 0;
    int32_t lo = 0, hi = 0;
    bool operator==(const Repeated& o) const {
      return painter == o.painter && src == o.src && x == o.x && y == o.y && n == o.n && h == o.h && kx == o.kx &&
             phase == o.phase && kernels == o.kernels && bw == o.bw && bh == o.bh;
    }
  };
  Repeated last, prepared;
  std::vector<int32_t> lastCols, preparedCols;
  std::vector<int32_t> texelRows;  // the texel row of each pixel row of an axis-aligned quad
  std::vector<uint64_t> preparedBytes;
  void* preparedData = nullptr;

  const TexelTable& tableOf(const Pipeline& p) {
    for (const Table& t : tables) {
      const Pipeline& k = t.key;
      if (t.valid && k.tr == p.tr && k.tg == p.tg && k.tb == p.tb && k.ta == p.ta && k.alpha == p.alpha && k.ct == p.ct)
        return t.table;
    }
    Table& t = tables[tableNext];
    tableNext = (tableNext + 1) % 4;
    t.table.build(p);
    t.key = p;
    t.valid = true;
    return t.table;
  }
  uint32_t* row(int32_t n) {
    if (values.size() < static_cast<size_t>(n)) values.resize(static_cast<size_t>(n));
    return values.data();
  }
};

RasterScratch& scratch();

}  // namespace platform::display::raster
