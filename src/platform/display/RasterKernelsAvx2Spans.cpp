// AVX2's walks of texel spans, gathers and spreads (see RasterKernelsAvx2.cpp).

#include <algorithm>
#include <cstddef>

#include "platform/display/RasterKernelsAvx2.h"
#include "platform/display/RasterPixel.h"

namespace platform::display::raster {

namespace {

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

void fillAvx2Spans(Kernels& k) {
  k.fetchSpan = fetchSpanAvx2;
  k.gatherRow = gatherRowAvx2;
  k.spreadRow = spreadRowAvx2;
  k.overSpans = overSpansAvx2;
}

}  // namespace platform::display::raster
