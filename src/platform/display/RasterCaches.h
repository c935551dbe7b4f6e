#pragma once
// What the rasterizer keeps from one quad to the next (internal to it). A
// bitmap keeps its texels while one painter draws from it, so what is learnt
// of them is keyed by the painter's serial, never kept across painters.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/display/RasterKernels.h"
#include "platform/display/RasterPixel.h"

namespace platform::display::raster {

// Tables of texels through the last few pipelines that needed one, the
// oldest made over first: a batch alternating a few tints builds each once.
class TexelTables {
 public:
  const TexelTable& of(const Pipeline& p);

 private:
  struct Table {
    TexelTable table;
    Pipeline key;
    bool valid = false;
  };
  Table tables_[4];
  int next_ = 0;
};

// The directions (in bitmap space) of the bounds on where a rectangle's texels
// show: u, v, u + v and u - v.
constexpr double kShownDir[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};

// The bounds, along each direction, of the texels of a rectangle that are not
// wholly transparent (texel (x, y) covering [x, x + 1) x [y, y + 1)): an
// octagon outside which every texel is transparent.
struct Shown {
  bool any = false;  // some texel is not wholly transparent
  double lo[4] = {}, hi[4] = {};
};

// The shown bounds of the rectangles a painter drew last.
class ShownRects {
 public:
  // Those of the texels [xlo, xhi] x [ylo, yhi] of src (stride texels to a
  // row), looked at the first time the painter asks.
  const Shown& of(uint64_t painter, const uint32_t* src, int32_t stride, int32_t xlo, int32_t xhi, int32_t ylo,
                  int32_t yhi);

 private:
  struct Entry {
    uint64_t painter = 0;
    const uint32_t* src = nullptr;
    int32_t xlo = 0, xhi = 0, ylo = 0, yhi = 0;
    Shown shown;
  };
  Entry entries_[8];
  int next_ = 0;
};

// The texel rows of a rectangle spread to the columns of a quad and made
// ready for the kernels (Kernels::prepare) when a painter draws them so for
// the second time in a row (a batch of one sprite, say), kept while it goes on.
class PreparedRows {
 public:
  // What rows are made for: texel rows [y, y + h) of src (bw x bh) spread to
  // n columns, those of a whole scale kx from texel x and the pixel phase
  // from the quad's left edge (WholeAxis), or any others (kx 0) kept beside
  // the key.
  struct Key {
    uint64_t painter = 0;
    const uint32_t* src = nullptr;
    const Kernels* kernels = nullptr;
    int32_t bw = 0, bh = 0, y = 0, h = 0, n = 0;
    int32_t kx = 0, x = 0, phase = 0;
    bool operator==(const Key& o) const {
      return painter == o.painter && src == o.src && x == o.x && y == o.y && n == o.n && h == o.h && kx == o.kx &&
             phase == o.phase && kernels == o.kernels && bw == o.bw && bh == o.bh;
    }
  };

  // The kept rows when they were made for key (its columns aside when kx is
  // 0), else null; compared field by field, the likeliest to differ first.
  // Inline, for the quads of a batch that mostly find theirs.
  const void* find(const Key& k) const {
    const Key& p = prepared_;
    return p.src == k.src && p.x == k.x && p.y == k.y && p.n == k.n && p.h == k.h && p.kx == k.kx &&
                   p.phase == k.phase && p.painter == k.painter && p.kernels == k.kernels && p.bw == k.bw &&
                   p.bh == k.bh
               ? data_
               : nullptr;
  }
  // Any columns, told by how they were worked out: from u stepped by du,
  // clamped to [lo, hi] (the same four give the same columns), or as they are.
  bool madeFrom(int64_t u, int64_t du, int32_t lo, int32_t hi) const {
    return u_ == u && du_ == du && lo_ == lo && hi_ == hi;
  }
  bool madeFor(const int32_t* cols, int32_t n) const;
  void noteMadeFrom(int64_t u, int64_t du, int32_t lo, int32_t hi) { u_ = u, du_ = du, lo_ = lo, hi_ = hi; }

  // Whether key (with cols when kx is 0) is the one noted last; when it is
  // not, it is noted.
  bool again(const Key& key, const int32_t* cols);
  // Room for bytes of rows made for key (32-byte aligned, as the kernels
  // take them), which are kept from now on (with cols when kx is 0).
  void* keep(const Key& key, const int32_t* cols, size_t bytes);

 private:
  Key last_, prepared_;
  std::vector<int32_t> lastCols_, preparedCols_;
  int64_t u_ = 0, du_ = 0;
  int32_t lo_ = 0, hi_ = 0;
  std::vector<uint64_t> bytes_;
  void* data_ = nullptr;
};

}  // namespace platform::display::raster
