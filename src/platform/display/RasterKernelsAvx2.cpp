// AVX2, chosen at run time: eight pixels at a time.

#include <algorithm>
#include <cstddef>

#include "platform/display/RasterKernelsX86.h"
#include "platform/display/RasterPixel.h"

namespace platform::display::raster {

#define VORN_AVX2 __attribute__((target("avx2")))

namespace {

// Eight straight sources over eight opaque pixels, exactly: a * s + (255 - a)
// * d of each channel is one multiply-add of byte pairs, with s and d offset
// by -128 to fit its signed operand, which takes 128 * 255 off every sum;
// adding 2^15 gives it back with the rounding term.
struct PairsAvx2 {
  __m256i amask, bias, half, q, times257;
};

// The constants as data: amask, bias, half, q (a, 255 - a in each pair) and
// times257. Loops that take them from memory as operands use this; a kernel
// called once a sprite then builds none of them.
constexpr long long kLanes(uint64_t v) { return static_cast<long long>(v); }
constexpr PairsAvx2 kPairs{{kLanes(0xFF000000FF000000u), kLanes(0xFF000000FF000000u), kLanes(0xFF000000FF000000u),
                            kLanes(0xFF000000FF000000u)},
                           {kLanes(0x8080808080808080u), kLanes(0x8080808080808080u), kLanes(0x8080808080808080u),
                            kLanes(0x8080808080808080u)},
                           {kLanes(0x8000800080008000u), kLanes(0x8000800080008000u), kLanes(0x8000800080008000u),
                            kLanes(0x8000800080008000u)},
                           {kLanes(0xFF00FF00FF00FF00u), kLanes(0xFF00FF00FF00FF00u), kLanes(0xFF00FF00FF00FF00u),
                            kLanes(0xFF00FF00FF00FF00u)},
                           {kLanes(0x0101010101010101u), kLanes(0x0101010101010101u), kLanes(0x0101010101010101u),
                            kLanes(0x0101010101010101u)}};

// The constants of blendPairsAvx2 in registers, made opaque to the compiler:
// short of registers in the span loop, it would otherwise build each anew for
// every row.
VORN_AVX2 inline PairsAvx2 pairsConstants() {
  PairsAvx2 c = kPairs;
  asm("" : "+x"(c.amask), "+x"(c.bias), "+x"(c.half), "+x"(c.q), "+x"(c.times257));
  return c;
}

// A block of sources made ready to be blended over any number of blocks:
// offset by -128, and the alpha pairs of each channel. The sources' own alpha
// bytes are taken as 255: blended so over an opaque destination's 255, the
// alpha comes out 255, as it must, with nothing to set afterwards.
struct PairSource {
  __m256i sb, alo, ahi;
};

VORN_AVX2 inline PairSource pairSource(__m256i s, const PairsAvx2& c) {
  // The alpha of pixels 0 and 1 of each half, then of 2 and 3, in every byte of their pairs.
  const __m256i alo = _mm256_setr_epi8(3, 3, 3, 3, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7, 7, 7,  //
                                       3, 3, 3, 3, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7, 7, 7);
  const __m256i ahi = _mm256_setr_epi8(11, 11, 11, 11, 11, 11, 11, 11, 15, 15, 15, 15, 15, 15, 15, 15,  //
                                       11, 11, 11, 11, 11, 11, 11, 11, 15, 15, 15, 15, 15, 15, 15, 15);
  return PairSource{_mm256_xor_si256(_mm256_or_si256(s, c.amask), c.bias),
                    _mm256_xor_si256(_mm256_shuffle_epi8(s, alo), c.q),
                    _mm256_xor_si256(_mm256_shuffle_epi8(s, ahi), c.q)};
}

VORN_AVX2 inline __m256i blendPairsAvx2(const PairSource& s, __m256i d, const PairsAvx2& c) {
  __m256i db = _mm256_xor_si256(d, c.bias);
  __m256i lo = _mm256_maddubs_epi16(s.alo, _mm256_unpacklo_epi8(s.sb, db));
  __m256i hi = _mm256_maddubs_epi16(s.ahi, _mm256_unpackhi_epi8(s.sb, db));
  lo = _mm256_mulhi_epu16(_mm256_xor_si256(lo, c.half), c.times257);
  hi = _mm256_mulhi_epu16(_mm256_xor_si256(hi, c.half), c.times257);
  return _mm256_packus_epi16(lo, hi);
}

VORN_AVX2 inline __m256i blendPairsAvx2(__m256i s, __m256i d, const PairsAvx2& c) {
  return blendPairsAvx2(pairSource(s, c), d, c);
}

// The lanes below m (0 < m < 8) set.
VORN_AVX2 inline __m256i laneMask(int32_t m) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(m), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Lane masks by one load, for masks made anew on every row: eight lanes
// from kLaneMasks + 16 - m have the first m set, from kLaneMasks + m the last
// m (m in [0, 8]).
alignas(64) constexpr int32_t kLaneMasks[24] = {0,  0,  0,  0,  0,  0,  0,  0,  -1, -1, -1, -1,
                                                -1, -1, -1, -1, 0,  0,  0,  0,  0,  0,  0,  0};
VORN_AVX2 inline __m256i loadedLaneMask(int32_t m) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLaneMasks + 16 - m));
}
VORN_AVX2 inline __m256i highLaneMask(int32_t m) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLaneMasks + m));
}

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

// The walk of a span eight pixels at a time: each 64-bit lane holds a texel
// coordinate in 32.32, u and v of one pixel side by side; at holds pixels 0
// and 4, bt 1 and 5, ct 2 and 6, dt 3 and 7, so their high halves come out
// of two shuffles and a pack as column and row pairs in pixel order.
// A block's texels are gathered; or where they lie within eight columns of
// one another (the span steps less than a column a pixel) and two or three
// rows (scaled up), each of those rows' eight from the least column come in
// one load and are put in place by a permutation, far cheaper than a gather.
struct LanesAvx2 {
  __m256i at, bt, ct, dt, step, lo, hi, stride;
  PairsAvx2 pairs;
  __m256i start;  // the last column and row a block's loads may start from (16 bits each)
  int32_t rows;   // rows of texels a block spans at most
  int32_t pitch;  // the bitmap's stride
};

// The rows a span takes its blocks' texels from, or 0 to gather them: not
// when a block may span eight columns or more, or more than three rows, nor
// from a bitmap narrower than a load or a span with fewer rows than a block.
inline int32_t rowsOf(const LanesAvx2& l, const SpanFetch& f) {
  const int64_t one = int64_t(1) << 32;
  return f.du > -one && f.du < one && l.rows <= 3 && f.stride >= 8 && f.yhi + 1 >= l.rows ? l.rows : 0;
}

// The offsets of pixels k and k + 4 from a span's start.
VORN_AVX2 inline __m256i offsetsOf(const SpanFetch& f, int64_t k) {
  return _mm256_setr_epi64x(k * f.du, k * f.dv, (k + 4) * f.du, (k + 4) * f.dv);
}

VORN_AVX2 inline LanesAvx2 lanesOf(const SpanFetch& f) {
  LanesAvx2 l;
  l.at = offsetsOf(f, 0);
  l.bt = offsetsOf(f, 1);
  l.ct = offsetsOf(f, 2);
  l.dt = offsetsOf(f, 3);
  l.step = _mm256_setr_epi64x(8 * f.du, 8 * f.dv, 8 * f.du, 8 * f.dv);
  l.lo = _mm256_set1_epi32(int32_t(uint16_t(f.xlo)) | f.ylo << 16);
  l.hi = _mm256_set1_epi32(int32_t(uint16_t(f.xhi)) | f.yhi << 16);
  l.stride = _mm256_set1_epi32(1 | f.stride << 16);
  l.pairs = pairsConstants();
  // Eight pixels span 7 dv: rows of at most its whole part and two more.
  const int64_t dv = f.dv < 0 ? -f.dv : f.dv;
  l.rows = dv < (int64_t(1) << 32) ? int32_t((7 * dv) >> 32) + 2 : 9;
  // Loads of eight from columns up to the bitmap's width less 8, of rows up
  // to the span's last less rows - 1, stay inside the bitmap and still reach
  // every texel of the span (used only where rowsOf allows).
  l.start = _mm256_set1_epi32(int32_t(uint16_t(f.stride - 8)) | int32_t(uint16_t(f.yhi - (l.rows - 1))) << 16);
  l.pitch = f.stride;
  return l;
}

// The texel columns and rows (16 bits each, the row high) of the eight pixels
// in at, bt, ct, dt, clamped into the span. Clamping every block costs two
// instructions; telling for each row whether its blocks need it cost more.
VORN_AVX2 inline __m256i placesAvx2(__m256i at, __m256i bt, __m256i ct, __m256i dt, const LanesAvx2& l) {
  __m256i ab = _mm256_castps_si256(
      _mm256_shuffle_ps(_mm256_castsi256_ps(at), _mm256_castsi256_ps(bt), _MM_SHUFFLE(3, 1, 3, 1)));
  __m256i cd = _mm256_castps_si256(
      _mm256_shuffle_ps(_mm256_castsi256_ps(ct), _mm256_castsi256_ps(dt), _MM_SHUFFLE(3, 1, 3, 1)));
  // Packing saturates to 16 bits, which leaves the clamped values as they
  // are: the bounds lie in [0, 16384).
  __m256i packed = _mm256_packs_epi32(ab, cd);
  return _mm256_min_epi16(_mm256_max_epi16(packed, l.lo), l.hi);
}

// The eight texels at those places, gathered (Rows 0) or from Rows rows (see LanesAvx2).
template <int Rows>
VORN_AVX2 inline __m256i texelsAt(const uint32_t* src, __m256i places, const LanesAvx2& l) {
  if constexpr (Rows == 0) {
    // Both indices and the stride are below 2^15: one multiply-add of 16-bit halves.
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(src), _mm256_madd_epi16(places, l.stride), 4);
  } else {
    // The coordinates are linear along the block and stay so clamped: the
    // least column and row are each at one end of it, and the loads start
    // there (or as far on as they may).
    const __m256i least = _mm256_min_epi16(
        _mm256_min_epi16(_mm256_permutevar8x32_epi32(places, _mm256_setzero_si256()),
                         _mm256_permutevar8x32_epi32(places, _mm256_set1_epi32(7))),
        l.start);
    // Each lane's column less the least (below 8) is its place in a row's
    // load; its row less the least (below 3) picks the load, bit k - 1 of it
    // (shifted to the lane's top, which the blend takes) row k's.
    const __m256i from = _mm256_sub_epi16(places, least);
    const uint32_t* at = src + _mm256_cvtsi256_si32(_mm256_madd_epi16(least, l.stride));
    __m256 texels = _mm256_castsi256_ps(
        _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), from));
    for (int32_t k = 1; k < Rows; ++k) {
      const __m256i more =
          _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + k * l.pitch)), from);
      texels =
          _mm256_blendv_ps(texels, _mm256_castsi256_ps(more), _mm256_castsi256_ps(_mm256_slli_epi32(from, 16 - k)));
    }
    return _mm256_castps_si256(texels);
  }
}

// A block's texels, the walk then stepped to the next block.
template <int Rows>
VORN_AVX2 inline __m256i gatherStep(const uint32_t* src, __m256i& at, __m256i& bt, __m256i& ct, __m256i& dt,
                                    const LanesAvx2& l) {
  __m256i texels = texelsAt<Rows>(src, placesAvx2(at, bt, ct, dt, l), l);
  at = _mm256_add_epi64(at, l.step);
  bt = _mm256_add_epi64(bt, l.step);
  ct = _mm256_add_epi64(ct, l.step);
  dt = _mm256_add_epi64(dt, l.step);
  return texels;
}

VORN_AVX2 inline void blendAt(uint32_t* out, __m256i texels, const LanesAvx2& l) {
  __m256i* to = reinterpret_cast<__m256i*>(out);
  _mm256_storeu_si256(to, blendPairsAvx2(texels, _mm256_loadu_si256(to), l.pairs));
}

// The whole blocks of a span walk (n of them, eight pixels each), stored into
// out or composited over it.
template <bool Over, int Rows>
VORN_AVX2 inline void blocksAvx2(uint32_t* out, int32_t n, const uint32_t* src, __m256i& at, __m256i& bt, __m256i& ct,
                                 __m256i& dt, const LanesAvx2& l) {
  if (n <= 0) return;
  __m256i texels = gatherStep<Rows>(src, at, bt, ct, dt, l);
  if constexpr (!Over) {
    for (int32_t b = 0; b < n; ++b, out += 8) {
      __m256i next = b + 1 < n ? gatherStep<Rows>(src, at, bt, ct, dt, l) : texels;
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), texels);
      texels = next;
    }
    return;
  }
  // A turned row's first and last blocks mostly hold the sprite's rim, and
  // whether they do follows no pattern a predictor learns: they are blended
  // without a test. Inside, only wholly opaque blocks skip the arithmetic:
  // turned, the texels change every few pixels, so testing for other kinds
  // of block would seldom pay and often be mispredicted.
  if (n == 1) {
    blendAt(out, texels, l);
    return;
  }
  __m256i next = gatherStep<Rows>(src, at, bt, ct, dt, l);
  blendAt(out, texels, l);
  out += 8;
  texels = next;
  for (int32_t b = 1; b + 1 < n; ++b, out += 8) {
    // The next block's texels are fetched before this one is tested: a
    // mispredicted test then waits for no gather that it has thrown away.
    next = gatherStep<Rows>(src, at, bt, ct, dt, l);
    if (_mm256_testc_si256(texels, l.pairs.amask))
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), texels);
    else
      blendAt(out, texels, l);
    texels = next;
  }
  blendAt(out, texels, l);
}

// Eight texels at a time along a span from (u, v), stored into out or
// composited over it; the last block overlaps the one before, or is masked
// in a span shorter than a block. Every lane's index is clamped into the
// span, so a masked block's lanes past n read valid texels too.
template <bool Over, int Rows>
__attribute__((always_inline)) VORN_AVX2 inline void walkSpanAvx2(uint32_t* out, int32_t n, const SpanFetch& f,
                                                                  int64_t u, int64_t v, const LanesAvx2& l) {
  if (n <= 0) return;
  const __m256i start = _mm256_setr_epi64x(u, v, u, v);
  __m256i at = _mm256_add_epi64(start, l.at), bt = _mm256_add_epi64(start, l.bt);
  __m256i ct = _mm256_add_epi64(start, l.ct), dt = _mm256_add_epi64(start, l.dt);
  const int32_t whole = n >> 3, rest = n & 7;
  if (rest && whole) {
    // The last pixels as a whole block ending at n, drawn first: a masked
    // store costs several plain ones. Its lanes before the last `rest` keep
    // the destination, which the block before then draws over; done last,
    // its load would wait on that block's store.
    const int64_t back = n - 8;
    const int64_t bu = u + back * f.du, bv = v + back * f.dv;
    const __m256i from = _mm256_setr_epi64x(bu, bv, bu, bv);
    const __m256i texels =
        texelsAt<Rows>(f.src,
                       placesAvx2(_mm256_add_epi64(from, l.at), _mm256_add_epi64(from, l.bt),
                                  _mm256_add_epi64(from, l.ct), _mm256_add_epi64(from, l.dt), l),
                       l);
    __m256i* to = reinterpret_cast<__m256i*>(out + back);
    if constexpr (Over) {
      const __m256i d = _mm256_loadu_si256(to);
      _mm256_storeu_si256(to, _mm256_blendv_epi8(d, blendPairsAvx2(texels, d, l.pairs), highLaneMask(rest)));
    } else {
      _mm256_storeu_si256(to, texels);
    }
  }
  blocksAvx2<Over, Rows>(out, whole, f.src, at, bt, ct, dt, l);
  if (rest == 0 || whole) return;
  const int32_t k = n - rest;
  __m256i texels = texelsAt<Rows>(f.src, placesAvx2(at, bt, ct, dt, l), l);
  __m256i mask = loadedLaneMask(rest);
  if constexpr (Over) {
    // The lanes past n are blended too, on zeros, and not stored.
    __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(out + k), mask);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(out + k), mask, blendPairsAvx2(texels, d, l.pairs));
  } else {
    _mm256_maskstore_epi32(reinterpret_cast<int*>(out + k), mask, texels);
  }
}
// Every row's span, each walked in the loop over them. A turned quad's rows
// each start and end on blended pixels, whose destination is read at once;
// one row after another, each in a cache line of its own, those reads would
// wait on memory every row: they are asked for eight rows ahead.
template <bool Over, int Rows>
VORN_AVX2 void walkRowsAvx2(const SpanRow* rows, int32_t count, const SpanFetch& f, const LanesAvx2& lanes) {
  constexpr int32_t kAhead = 8;
  for (int32_t i = 0; i < count && i < kAhead; ++i) prefetchRow(rows[i]);
  for (int32_t i = 0; i < count; ++i) {
    if (i + kAhead < count) prefetchRow(rows[i + kAhead]);
    walkSpanAvx2<Over, Rows>(rows[i].dst, rows[i].n, f, rows[i].u, rows[i].v, lanes);
  }
}

// Every row's span, with the texels fetched as the steps allow.
template <bool Over>
VORN_AVX2 inline void walkSpansAvx2(const SpanRow* rows, int32_t count, const SpanFetch& f, const LanesAvx2& lanes) {
  switch (rowsOf(lanes, f)) {
    case 2:
      walkRowsAvx2<Over, 2>(rows, count, f, lanes);
      break;
    case 3:
      walkRowsAvx2<Over, 3>(rows, count, f, lanes);
      break;
    default:
      walkRowsAvx2<Over, 0>(rows, count, f, lanes);
      break;
  }
}

VORN_AVX2 void fetchSpanAvx2(uint32_t* out, int32_t n, const SpanFetch& f) {
  const SpanRow row{out, n, f.u, f.v};
  walkSpansAvx2<false>(&row, 1, f, lanesOf(f));
  _mm256_zeroupper();
}

VORN_AVX2 void gatherRowAvx2(uint32_t* out, const uint32_t* row, const int32_t* cols, int32_t n) {
  const int* base = reinterpret_cast<const int*>(row);
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_i32gather_epi32(base, index, 4));
  }
  if (i < n) {
    // Lanes past n take column 0 and are not stored.
    __m256i mask = laneMask(n - i);
    __m256i index = _mm256_maskload_epi32(cols + i, mask);
    __m256i texels = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), base, index, mask, 4);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(out + i), mask, texels);
  }
  _mm256_zeroupper();
}

// Eight columns stepping by at most one lie within eight of the least, which
// is at one end of them: the texels from there in one load (masked where it
// would pass readable), put in place by one permutation.
VORN_AVX2 inline __m256i spreadBlock(const uint32_t* row, __m256i cols, int32_t lo, int32_t readable) {
  const __m256i index = _mm256_sub_epi32(cols, _mm256_set1_epi32(lo));
  const __m256i texels =
      lo + 8 <= readable ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + lo))
                         : _mm256_maskload_epi32(reinterpret_cast<const int*>(row + lo), laneMask(readable - lo));
  return _mm256_permutevar8x32_epi32(texels, index);
}

VORN_AVX2 void spreadRowAvx2(uint32_t* out, const uint32_t* row, const int32_t* cols, int32_t n, int32_t readable) {
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols + i));
    const int32_t lo = std::min(cols[i], cols[i + 7]);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), spreadBlock(row, c, lo, readable));
  }
  if (i < n && n >= 8) {
    // The last eight again, whole: the same texels stored twice cost less than a masked store.
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols + n - 8));
    const int32_t lo = std::min(cols[n - 8], cols[n - 1]);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + n - 8), spreadBlock(row, c, lo, readable));
  } else if (i < n) {
    // Lanes past n take column lo and are not stored.
    const __m256i mask = laneMask(n - i);
    const int32_t lo = std::min(cols[i], cols[n - 1]);
    const __m256i c = _mm256_blendv_epi8(_mm256_set1_epi32(lo), _mm256_maskload_epi32(cols + i, mask), mask);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(out + i), mask, spreadBlock(row, c, lo, readable));
  }
  _mm256_zeroupper();
}

}  // namespace

VORN_AVX2 void overSpansAvx2(const SpanRow* rows, int32_t count, const SpanFetch& f) {
  walkSpansAvx2<true>(rows, count, f, lanesOf(f));
  _mm256_zeroupper();
}

bool fillAvx2(Kernels& k) {
  if (!__builtin_cpu_supports("avx2")) return false;
  k.overRow = overRowAvx2;
  k.overRect = overRectAvx2;
  k.overRows = overRowsAvx2;
  k.overFill = overFillAvx2;
  k.fetchSpan = fetchSpanAvx2;
  k.gatherRow = gatherRowAvx2;
  k.spreadRow = spreadRowAvx2;
  k.overSpans = overSpansAvx2;
  k.preparedBytes = preparedBytesAvx2;
  k.prepare = prepareAvx2;
  k.overPrepared = overPreparedAvx2;
  k.overPreparedRows = overPreparedRowsAvx2;
  return true;
}

#undef VORN_AVX2

}  // namespace platform::display::raster
