// AVX2, chosen at run time: eight pixels at a time. Its composites; its
// walks of texel spans, gathers and spreads are RasterKernelsAvx2Spans.cpp's.

#include <algorithm>
#include <cstddef>

#include "platform/display/RasterKernelsAvx2.h"
#include "platform/display/RasterPixel.h"

namespace platform::display::raster {

namespace {


VORN_AVX2 inline __m256i loadPart(const uint32_t* at, bool part, __m256i mask) {
  return part ? _mm256_maskload_epi32(reinterpret_cast<const int*>(at), mask)
              : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

VORN_AVX2 inline void storePart(uint32_t* at, bool part, __m256i mask, __m256i v) {
  if (part)
    _mm256_maskstore_epi32(reinterpret_cast<int*>(at), mask, v);
  else
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v);
}

// One block of sources s over the same pixels of each row, by blendPairsAvx2
// (the source's part of it made once for all the rows); whole blocks of opaque
// or transparent sources skip the arithmetic. Part: only the lanes in mask are
// read and written (s is zero outside them).
// Which of a block's sources are opaque (all: their lanes set), and the byte
// masks of the opaque and the transparent ones (-1 when every lane is).
struct BlockAlpha {
  __m256i all;
  int opaque, clear;
};

VORN_AVX2 inline BlockAlpha alphaOf(__m256i s, const PairsAvx2& c) {
  const __m256i sa = _mm256_and_si256(s, c.amask);
  const __m256i all = _mm256_cmpeq_epi32(sa, c.amask), none = _mm256_cmpeq_epi32(sa, _mm256_setzero_si256());
  return BlockAlpha{all, _mm256_movemask_epi8(all), _mm256_movemask_epi8(none)};
}

template <bool Part>
VORN_AVX2 inline void overColumnAvx2(uint32_t* p, ptrdiff_t stride, int32_t rows, __m256i s, __m256i mask,
                                     const PairsAvx2& c) {
  const auto [all, opaque, clear] = alphaOf(s, c);
  if (clear == -1) return;
  if (opaque == -1) {
    for (int32_t j = 0; j < rows; ++j, p += stride) storePart(p, Part, mask, s);
    return;
  }
  if ((opaque | clear) == -1) {
    // Only opaque and transparent sources: each pixel is one or the other.
    // A whole block is read and written back blended by the mask, which is
    // far cheaper than a masked store; a part's lanes outside it may not be
    // touched, so a part is stored by its mask (zero outside them).
    if (Part) {
      for (int32_t j = 0; j < rows; ++j, p += stride) _mm256_maskstore_epi32(reinterpret_cast<int*>(p), all, s);
      return;
    }
    for (int32_t j = 0; j < rows; ++j, p += stride) {
      __m256i* at = reinterpret_cast<__m256i*>(p);
      _mm256_storeu_si256(at, _mm256_blendv_epi8(_mm256_loadu_si256(at), s, all));
    }
    return;
  }
  const PairSource source = pairSource(s, c);
  for (int32_t j = 0; j < rows; ++j, p += stride)
    storePart(p, Part, mask, blendPairsAvx2(source, loadPart(p, Part, mask), c));
}

// The eight sources of a whole block laid over pixels that the block beside
// it composites too, for the lanes in own alone: the other lanes keep the
// sources that give the same pixel composited once or twice (opaque and
// transparent ones) and the rest are made transparent, which leaves their
// pixels as they are. So the block needs no mask, and at a row's end it
// touches no pixel outside the row.
VORN_AVX2 inline __m256i overlapping(__m256i s, __m256i own, const PairsAvx2& c) {
  const __m256i sa = _mm256_and_si256(s, c.amask);
  const __m256i twice =
      _mm256_or_si256(_mm256_cmpeq_epi32(sa, c.amask), _mm256_cmpeq_epi32(sa, _mm256_setzero_si256()));
  return _mm256_and_si256(s, _mm256_or_si256(own, twice));
}

// The sources of the whole block ending at n (n >= 8) of a row, its last m
// (0 < m < 8) lanes its own: the first 8 - m are the block's before it.
VORN_AVX2 inline __m256i endSources(const uint32_t* src, int32_t n, int32_t m, const PairsAvx2& c) {
  return overlapping(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + n - 8)), highLaneMask(m), c);
}

// The last m sources of a row of n >= 8 over the rows, as that block.
VORN_AVX2 inline void overTailAvx2(uint32_t* dst, ptrdiff_t stride, int32_t rows, const uint32_t* src, int32_t n,
                                   int32_t m, const PairsAvx2& c) {
  overColumnAvx2<false>(dst + n - 8, stride, rows, endSources(src, n, m, c), _mm256_set1_epi32(-1), c);
}

VORN_AVX2 inline void overRowBodyAvx2(uint32_t* dst, const uint32_t* src, int32_t n, const PairsAvx2& c) {
  int32_t i = 0;
  const __m256i every = _mm256_set1_epi32(-1);
  for (; i + 8 <= n; i += 8) overColumnAvx2<false>(dst + i, 0, 1, loadPart(src + i, false, every), every, c);
  if (i < n && n >= 8) {
    overTailAvx2(dst, 0, 1, src, n, n - i, c);
  } else if (i < n) {
    __m256i mask = laneMask(n - i);
    overColumnAvx2<true>(dst + i, 0, 1, loadPart(src + i, true, mask), mask, c);
  }
}

VORN_AVX2 void overRowAvx2(uint32_t* dst, const uint32_t* src, int32_t n) {
  overRowBodyAvx2(dst, src, n, pairsConstants());
  // The rest of the program is not built for AVX: leave no upper halves set
  // (a tail call would skip the compiler's own clearing).
  _mm256_zeroupper();
}

VORN_AVX2 void overRectAvx2(uint32_t* dst, ptrdiff_t dstStride, const uint32_t* src, ptrdiff_t srcStride, int32_t w,
                            int32_t h) {
  const PairsAvx2 c = pairsConstants();
  for (int32_t j = 0; j < h; ++j, dst += dstStride, src += srcStride) overRowBodyAvx2(dst, src, w, c);
  _mm256_zeroupper();
}

// The prepared form, row by row a block for every eight sources: each
// block's sources (offset by -128 where they are blended), then each block's
// alpha pairs (or, for sources only opaque and transparent, the mask of the
// opaque ones), then a kind byte for each block. Apart, the sources of the
// blocks that are only stored are read without the pairs beside them. In a
// row of at least eight, a row's last block is the whole one ending at its
// end (see overlapping); only narrower rows have parts, masked.
enum PreparedKind : uint8_t { kSkip, kStore, kStoreMasked, kStoreMaskedPart, kBlend, kBlendTail };

// Where a prepared row's last block starts.
inline int32_t lastBlockAt(int32_t w) { return w >= 8 ? w - 8 : 0; }

struct AlphaPairs {
  __m256i alo, ahi;
};

// A prepared block's place in both arrays.
struct PreparedBlocks {
  __m256i* sb;
  AlphaPairs* pairs;
  PreparedBlocks operator+(ptrdiff_t k) const { return PreparedBlocks{sb + k, pairs + k}; }
};

inline PreparedBlocks preparedBlocks(const void* prepared, size_t blocks) {
  __m256i* sb = static_cast<__m256i*>(const_cast<void*>(prepared));
  return PreparedBlocks{sb, reinterpret_cast<AlphaPairs*>(sb + blocks)};
}

size_t preparedBytesAvx2(int32_t w, int32_t h) {
  size_t blocks = size_t((w + 7) / 8) * size_t(h);
  return blocks * (sizeof(__m256i) + sizeof(AlphaPairs)) + blocks;
}

VORN_AVX2 void prepareAvx2(void* out, const uint32_t* src, ptrdiff_t srcStride, int32_t w, int32_t h) {
  const PairsAvx2 c = pairsConstants();
  const int32_t nb = (w + 7) / 8;
  const size_t total = size_t(nb) * h;
  PreparedBlocks blocks = preparedBlocks(out, total);
  uint8_t* kinds = reinterpret_cast<uint8_t*>(blocks.pairs + total);
  for (int32_t j = 0; j < h; ++j, src += srcStride)
    for (int32_t b = 0; b < nb; ++b, blocks = blocks + 1, ++kinds) {
      const int32_t n = w - 8 * b < 8 ? w - 8 * b : 8;
      __m256i s;
      bool part = false;
      if (n == 8) {
        s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 8 * b));
      } else if (w >= 8) {
        s = endSources(src, w, n, c);
      } else {
        // Lanes past n load as zeros, transparent.
        s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src), laneMask(n));
        part = true;
      }
      const auto [all, opaque, clear] = alphaOf(s, c);
      if (clear == -1) {
        *kinds = kSkip;
      } else if (opaque == -1) {
        *kinds = kStore;
        *blocks.sb = s;
      } else if ((opaque | clear) == -1) {
        *kinds = part ? kStoreMaskedPart : kStoreMasked;
        *blocks.sb = s;
        blocks.pairs->alo = all;
      } else {
        *kinds = part ? kBlendTail : kBlend;
        const PairSource p = pairSource(s, c);
        *blocks.sb = p.sb;
        *blocks.pairs = AlphaPairs{p.alo, p.ahi};
      }
    }
}

// One prepared block over k rows of the destination, by its kind.
VORN_AVX2 inline void overPreparedBlock(uint32_t* at, ptrdiff_t stride, int32_t k, uint8_t kind,
                                        const PreparedBlocks& s, __m256i tail, const PairsAvx2& c) {
  switch (kind) {
    case kStore: {
      const __m256i sb = *s.sb;
      for (int32_t j = 0; j < k; ++j, at += stride) _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), sb);
      break;
    }
    case kStoreMasked: {
      const __m256i sb = *s.sb, mask = s.pairs->alo;
      for (int32_t j = 0; j < k; ++j, at += stride) {
        __m256i* to = reinterpret_cast<__m256i*>(at);
        _mm256_storeu_si256(to, _mm256_blendv_epi8(_mm256_loadu_si256(to), sb, mask));
      }
      break;
    }
    case kStoreMaskedPart: {
      const __m256i sb = *s.sb, mask = s.pairs->alo;
      for (int32_t j = 0; j < k; ++j, at += stride) _mm256_maskstore_epi32(reinterpret_cast<int*>(at), mask, sb);
      break;
    }
    case kBlend: {
      const PairSource p{*s.sb, s.pairs->alo, s.pairs->ahi};
      for (int32_t j = 0; j < k; ++j, at += stride)
        storePart(at, false, tail, blendPairsAvx2(p, loadPart(at, false, tail), c));
      break;
    }
    case kBlendTail: {
      const PairSource p{*s.sb, s.pairs->alo, s.pairs->ahi};
      for (int32_t j = 0; j < k; ++j, at += stride)
        storePart(at, true, tail, blendPairsAvx2(p, loadPart(at, true, tail), c));
      break;
    }
    default:
      break;
  }
}

// The mask of a narrow row's lanes, and where a row's last block starts.
struct RowEnd {
  __m256i tail;
  int32_t last;
};

// One prepared row of nb blocks over k destination rows from at; Nb, when
// not 0, is nb known in advance, which unrolls the block loop of the narrow
// rows of sprites.
template <int32_t Nb>
VORN_AVX2 inline void overPreparedRow(uint32_t* at, ptrdiff_t stride, int32_t k, const PreparedBlocks& blocks,
                                      const uint8_t* kinds, int32_t nb, const RowEnd& end, const PairsAvx2& c) {
  if constexpr (Nb > 0) nb = Nb;
  if (nb <= 0) return;  // a row of no blocks draws nothing, and has no last block
  for (int32_t b = 0; b + 1 < nb; ++b) overPreparedBlock(at + 8 * b, stride, k, kinds[b], blocks + b, end.tail, c);
  overPreparedBlock(at + end.last, stride, k, kinds[nb - 1], blocks + (nb - 1), end.tail, c);
}

// The destination lines of a small sprite's rows, the first and last pixel
// of each, asked for all at once: its blended blocks read them, and the
// loads of one row after another would otherwise each wait for a line.
// (The compiler takes a loop of nothing but __builtin_prefetch for one
// without effects and drops it: the instruction is asked for directly.)
inline void prefetchLine(const uint32_t* at) { asm volatile("prefetcht0 %0" : : "m"(*at)); }

inline void prefetchRows(const uint32_t* dst, ptrdiff_t stride, int32_t rows, int32_t w) {
  for (int32_t j = 0; j < rows; ++j) {
    const uint32_t* row = dst + j * stride;
    prefetchLine(row);
    prefetchLine(row + (w - 1));
  }
}

// Prepared rows [row, row + rows), each over one destination row.
struct EachRow {
  template <int32_t Nb>
  VORN_AVX2 static void walk(int32_t nb, uint32_t* dst, ptrdiff_t stride, const PreparedBlocks& blocks,
                             const uint8_t* kinds, int32_t row, int32_t rows, const RowEnd& end, const PairsAvx2& c) {
    for (int32_t j = row; j < row + rows; ++j, dst += stride)
      overPreparedRow<Nb>(dst, stride, 1, blocks + ptrdiff_t(j) * nb, kinds + ptrdiff_t(j) * nb, nb, end, c);
  }
};

// Prepared row rowOf[r] over destination row r; destination rows that take
// the same prepared row one after another (a texel row scaled up) are
// composited together, each block read once for all.
struct RowsOf {
  template <int32_t Nb>
  VORN_AVX2 static void walk(int32_t nb, uint32_t* dst, ptrdiff_t stride, const PreparedBlocks& blocks,
                             const uint8_t* kinds, const int32_t* rowOf, int32_t rows, const RowEnd& end,
                             const PairsAvx2& c) {
    for (int32_t r = 0; r < rows;) {
      const int32_t from = rowOf[r];
      int32_t k = 1;
      while (r + k < rows && rowOf[r + k] == from) ++k;
      // Scaled up by less than 2, most texel rows show on one pixel row: that
      // one takes no loop over rows.
      if (k == 1)
        overPreparedRow<Nb>(dst + r * stride, stride, 1, blocks + ptrdiff_t(from) * nb, kinds + ptrdiff_t(from) * nb,
                            nb, end, c);
      else
        overPreparedRow<Nb>(dst + r * stride, stride, k, blocks + ptrdiff_t(from) * nb, kinds + ptrdiff_t(from) * nb,
                            nb, end, c);
      r += k;
    }
  }
};

// Walk::walk with nb known in advance when it is at most Nb.
template <class Walk, int32_t Nb = 4, class... Args>
VORN_AVX2 inline void byWidth(int32_t nb, const Args&... args) {
  if constexpr (Nb == 0)
    Walk::template walk<0>(nb, args...);
  else if (nb == Nb)
    Walk::template walk<Nb>(nb, args...);
  else
    byWidth<Walk, Nb - 1>(nb, args...);
}

// Prepared sources of w columns and h rows composited by Walk, which takes
// args after the blocks and their kinds.
template <class Walk, class... Args>
VORN_AVX2 inline void overPreparedBy(uint32_t* dst, ptrdiff_t dstStride, const void* prepared, int32_t w, int32_t h,
                                     const Args&... args) {
  const int32_t nb = int32_t((uint32_t(w) + 7) / 8);
  const RowEnd end{w % 8 ? laneMask(int32_t(uint32_t(w) % 8)) : _mm256_set1_epi32(-1), lastBlockAt(w)};
  const size_t total = size_t(nb) * h;
  const PreparedBlocks blocks = preparedBlocks(prepared, total);
  byWidth<Walk>(nb, dst, dstStride, blocks, reinterpret_cast<const uint8_t*>(blocks.pairs + total), args..., end,
                kPairs);
  _mm256_zeroupper();
}

VORN_AVX2 void overPreparedAvx2(uint32_t* dst, ptrdiff_t dstStride, const void* prepared, int32_t w, int32_t h,
                                int32_t row, int32_t rows) {
  if (w <= 32 && rows <= 32) prefetchRows(dst, dstStride, rows, w);
  overPreparedBy<EachRow>(dst, dstStride, prepared, w, h, row, rows);
}

VORN_AVX2 void overPreparedRowsAvx2(uint32_t* dst, ptrdiff_t dstStride, const void* prepared, int32_t w, int32_t h,
                                    const int32_t* rowOf, int32_t rows) {
  overPreparedBy<RowsOf>(dst, dstStride, prepared, w, h, rowOf, rows);
}

// Each block of sources is looked at once for all the rows. The blocks are
// aligned on the destination (the rows' starts agree when the stride is a
// multiple of 8), so no store is split between cache lines, but for the first
// and last: whole blocks overlapping their neighbours (see overlapping), or
// in rows of fewer than eight, masked. No pixel outside [0, n) is touched.
VORN_AVX2 void overRowsAvx2(uint32_t* dst, ptrdiff_t stride, int32_t rows, const uint32_t* src, int32_t n) {
  int32_t i = static_cast<int32_t>((0u - (reinterpret_cast<uintptr_t>(dst) >> 2)) & 7);
  if (i > n) i = n;
  const __m256i every = _mm256_set1_epi32(-1), first = laneMask(i);
  const PairsAvx2 c = pairsConstants();
  if (n >= 8) {
    // The first and last blocks are whole ones overlapping their neighbours,
    // within the row: no masked stores, which cost several plain ones.
    if (i > 0) overColumnAvx2<false>(dst, stride, rows, overlapping(loadPart(src, false, every), first, c), every, c);
    for (; i + 8 <= n; i += 8) overColumnAvx2<false>(dst + i, stride, rows, loadPart(src + i, false, every), every, c);
    if (i < n) overTailAvx2(dst, stride, rows, src, n, n - i, c);
    _mm256_zeroupper();
    return;
  }
  if (i > 0) overColumnAvx2<true>(dst, stride, rows, loadPart(src, true, first), first, c);
  for (; i + 8 <= n; i += 8) overColumnAvx2<false>(dst + i, stride, rows, loadPart(src + i, false, every), every, c);
  if (i < n) {
    __m256i last = laneMask(n - i);
    overColumnAvx2<true>(dst + i, stride, rows, loadPart(src + i, true, last), last, c);
  }
  _mm256_zeroupper();
}

VORN_AVX2 void overFillAvx2(uint32_t* dst, uint32_t src, int32_t n) {
  uint32_t a = src >> 24;
  if (a == 0 || a == 255) {
    overFillScalar(dst, src, n);
    return;
  }
  const PairsAvx2 c = pairsConstants();
  const PairSource source = pairSource(_mm256_set1_epi32(static_cast<int>(src)), c);
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i* at = reinterpret_cast<__m256i*>(dst + i);
    _mm256_storeu_si256(at, blendPairsAvx2(source, _mm256_loadu_si256(at), c));
  }
  for (; i < n; ++i) dst[i] = overOpaque(src, dst[i]);
  _mm256_zeroupper();
}

}  // namespace

bool fillAvx2(Kernels& k) {
  if (!__builtin_cpu_supports("avx2")) return false;
  k.overRow = overRowAvx2;
  k.overRect = overRectAvx2;
  k.overRows = overRowsAvx2;
  k.overFill = overFillAvx2;
  fillAvx2Spans(k);
  k.preparedBytes = preparedBytesAvx2;
  k.prepare = prepareAvx2;
  k.overPrepared = overPreparedAvx2;
  k.overPreparedRows = overPreparedRowsAvx2;
  return true;
}

}  // namespace platform::display::raster
