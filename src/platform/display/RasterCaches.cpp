/*
 * Three small caches spare the rasterizer repeated work between quads. Texel tables and shown
 * bounds sit in fixed rings that overwrite the slot filled longest ago, so a returned reference
 * may change on a later miss. Prepared rows go through again, which reports a repeat, then keep,
 * which hands out storage the caller must fill.
 */
#include "platform/display/RasterCaches.h"

#include <algorithm>

namespace platform::display::raster {

const TexelTable& TexelTables::of(const Pipeline& p) {
  for (const Table& t : tables_) {
    const Pipeline& k = t.key;
    if (t.valid && k.tr == p.tr && k.tg == p.tg && k.tb == p.tb && k.ta == p.ta && k.alpha == p.alpha && k.ct == p.ct)
      return t.table;
  }
  Table& t = tables_[next_];
  next_ = (next_ + 1) % 4;
  t.table.build(p);
  t.key = p;
  t.valid = true;
  return t.table;
}

const Shown& ShownRects::of(uint64_t painter, const uint32_t* src, int32_t stride, int32_t xlo, int32_t xhi,
                            int32_t ylo, int32_t yhi) {
  for (const Entry& e : entries_)
    if (e.painter == painter && e.src == src && e.xlo == xlo && e.xhi == xhi && e.ylo == ylo && e.yhi == yhi)
      return e.shown;
  Entry& entry = entries_[next_];
  next_ = (next_ + 1) % 8;
  entry = Entry{painter, src, xlo, xhi, ylo, yhi, Shown{}};
  Shown& b = entry.shown;
  for (int32_t y = ylo; y <= yhi; ++y) {
    const uint32_t* row = src + static_cast<size_t>(y) * stride;
    // Only a row's outermost visible texels can widen the bounds, so gaps between them are
    // ignored.
    int32_t a = xlo, e = xhi;
    while (a <= e && (row[a] >> 24) == 0) ++a;
    if (a > e) continue;
    while ((row[e] >> 24) == 0) --e;
    const double x0 = a, x1 = e + 1.0, y0 = y, y1 = y + 1.0;
    // Texel (2, 3) alone gives u 2 to 3, v 3 to 4, u + v 5 to 7 and u - v -2 to 0.
    const double lo[4] = {x0, y0, x0 + y0, x0 - y1}, hi[4] = {x1, y1, x1 + y1, x1 - y0};
    for (int k = 0; k < 4; ++k) {
      b.lo[k] = b.any ? std::min(b.lo[k], lo[k]) : lo[k];
      b.hi[k] = b.any ? std::max(b.hi[k], hi[k]) : hi[k];
    }
    b.any = true;
  }
  return b;
}

bool PreparedRows::madeFor(const int32_t* cols, int32_t n) const {
  return preparedCols_.size() >= static_cast<size_t>(n) && std::equal(cols, cols + n, preparedCols_.begin());
}

bool PreparedRows::again(const Key& key, const int32_t* cols) {
  if (last_ == key && (key.kx || std::equal(cols, cols + key.n, lastCols_.begin()))) return true;
  last_ = key;
  if (!key.kx) lastCols_.assign(cols, cols + key.n);
  return false;
}

void* PreparedRows::keep(const Key& key, const int32_t* cols, size_t bytes) {
  // Four spare words cover the shift to alignment: 100 bytes take 17 words, or 136 bytes, of which
  // at most 31 are skipped.
  const size_t words = (bytes + 7) / 8 + 4;
  if (bytes_.size() < words) bytes_.resize(std::max(words, 2 * bytes_.size()));
  const uintptr_t at = (reinterpret_cast<uintptr_t>(bytes_.data()) + 31) & ~uintptr_t(31);
  data_ = reinterpret_cast<void*>(at);
  prepared_ = key;
  if (!key.kx) preparedCols_.assign(cols, cols + key.n);
  // Forgets the old rows' stepping, which must not vouch for the new ones.
  noteMadeFrom(0, 0, 0, 0);
  return data_;
}

}  // namespace platform::display::raster
