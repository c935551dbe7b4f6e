// SSE2, the x86-64 baseline: four pixels at a time.

#include "platform/display/RasterKernelsX86.h"
#include "platform/display/RasterPixel.h"

namespace platform::display::raster {

namespace {

// round((a * s + (255 - a) * d) / 255) on 16-bit lanes, as div255 does.
inline __m128i mixSse2(__m128i s, __m128i d, __m128i a) {
  // The sum peaks at 255 * 255 = 65025, and the rounding steps bring it to 65407 at most, so the
  // unsigned lanes never wrap. The shifts must be logical, since sums above 32767 have the top bit
  // set. With s = 200, d = 100, a = 128: 38300 + 128 = 38428, plus 150 is 38578, and >> 8 gives
  // 150.
  const __m128i c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
  __m128i x = _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(c255, a)));
  x = _mm_add_epi16(x, c128);
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Takes two pixels widened to words and repeats each one's top word, its alpha, over its four
// lanes.
inline __m128i alphaWordsSse2(__m128i px16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Four straight sources over four opaque pixels; none marks the transparent sources.
inline __m128i overMixSse2(__m128i s, __m128i d, __m128i none) {
  const __m128i amask = _mm_set1_epi32(static_cast<int>(0xFF000000u)), zero = _mm_setzero_si128();
  __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
  __m128i lo = mixSse2(slo, _mm_unpacklo_epi8(d, zero), alphaWordsSse2(slo));
  __m128i hi = mixSse2(shi, _mm_unpackhi_epi8(d, zero), alphaWordsSse2(shi));
  // The alpha lane was mixed like a colour, so a = 128 over 255 comes out as 191; the mask sets it
  // back to 255.
  __m128i out = _mm_or_si128(_mm_packus_epi16(lo, hi), amask);
  // Where none is set the destination's own bytes are kept, alpha included, as overOpaque does for
  // a zero alpha.
  return _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, out));
}

void overRowSse2(uint32_t* dst, const uint32_t* src, int32_t n) {
  const __m128i amask = _mm_set1_epi32(static_cast<int>(0xFF000000u)), zero = _mm_setzero_si128();
  int32_t i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i sa = _mm_and_si128(s, amask);
    // Each matching pixel gives four mask bits, so 0xFFFF means all four are opaque and the
    // destination need not be read.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, amask)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    __m128i none = _mm_cmpeq_epi32(sa, zero);
    if (_mm_movemask_epi8(none) == 0xFFFF) continue;
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), overMixSse2(s, d, none));
  }
  // The last 0 to 3 pixels, too few for a full load.
  overRowScalar(dst + i, src + i, n - i);
}

// Each block of sources is looked at once for all the rows.
void overRowsSse2(uint32_t* dst, ptrdiff_t stride, int32_t rows, const uint32_t* src, int32_t n) {
  const __m128i amask = _mm_set1_epi32(static_cast<int>(0xFF000000u)), zero = _mm_setzero_si128();
  int32_t i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i sa = _mm_and_si128(s, amask);
    __m128i all = _mm_cmpeq_epi32(sa, amask), none = _mm_cmpeq_epi32(sa, zero);
    int opaque = _mm_movemask_epi8(all), clear = _mm_movemask_epi8(none);
    if (clear == 0xFFFF) continue;
    uint32_t* p = dst + i;
    if (opaque == 0xFFFF) {
      for (int32_t j = 0; j < rows; ++j, p += stride) _mm_storeu_si128(reinterpret_cast<__m128i*>(p), s);
      continue;
    }
    // Each pixel is either opaque or clear, so a select replaces the multiplies. Alphas 255, 0, 0,
    // 255 give opaque 0xF00F and clear 0x0FF0, which together make 0xFFFF.
    if ((opaque | clear) == 0xFFFF) {
      for (int32_t j = 0; j < rows; ++j, p += stride) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_or_si128(_mm_and_si128(all, s), _mm_andnot_si128(all, d)));
      }
      continue;
    }
    for (int32_t j = 0; j < rows; ++j, p += stride) {
      __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), overMixSse2(s, d, none));
    }
  }
  if (i < n) overRowsScalar(dst + i, stride, rows, src + i, n - i);
}

void overRectSse2(uint32_t* dst, ptrdiff_t dstStride, const uint32_t* src, ptrdiff_t srcStride, int32_t w,
                  int32_t h) {
  for (int32_t j = 0; j < h; ++j, dst += dstStride, src += srcStride) overRowSse2(dst, src, w);
}

void overFillSse2(uint32_t* dst, uint32_t src, int32_t n) {
  uint32_t a = src >> 24;
  // Neither case needs a blend. Past this point alpha is 1 to 254, so no mask for transparent
  // sources is needed below.
  if (a == 0 || a == 255) {
    overFillScalar(dst, src, n);
    return;
  }
  const __m128i amask = _mm_set1_epi32(static_cast<int>(0xFF000000u)), zero = _mm_setzero_si128();
  // All four pixels share one source, so its low half, widened once, serves both halves of every
  // block.
  __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(src)), zero);
  __m128i alpha = alphaWordsSse2(s);
  int32_t i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i lo = mixSse2(s, _mm_unpacklo_epi8(d, zero), alpha);
    __m128i hi = mixSse2(s, _mm_unpackhi_epi8(d, zero), alpha);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_packus_epi16(lo, hi), amask));
  }
  overFillScalar(dst + i, src, n - i);
}

// SSE2 has no gather: its spans are fetched one texel at a time.
void overSpansSse2(const SpanRow* rows, int32_t count, const SpanFetch& f) {
  uint32_t texels[64];
  for (int32_t r = 0; r < count; ++r) {
    SpanFetch g = startingAt(f, rows[r]);
    // Texels pass through the stack buffer in chunks of up to 64: a span of 150 goes as 64, 64 and
    // 22. Each chunk's start is worked out from the span's start and k.
    for (int32_t k = 0; k < rows[r].n; k += 64) {
      int32_t m = rows[r].n - k < 64 ? rows[r].n - k : 64;
      fetchSpanScalar(texels, m, advanced(g, k));
      overRowSse2(rows[r].dst + k, texels, m);
    }
  }
}

// Large fills take the processor's string store, which writes whole cache
// lines without reading them first.
void storeSse2(uint32_t* dst, size_t n, uint32_t v) {
  if (n >= 256) {
    // The instruction advances the pointer and counts n down, so both are read-write operands. The
    // memory clobber tells the compiler that the buffer has changed.
    asm volatile("rep stosl" : "+D"(dst), "+c"(n) : "a"(v) : "memory");
    return;
  }
  storeScalar(dst, n, v);
}

}  // namespace

// Assigns only the entries SSE2 improves on; fetchSpan, gatherRow, spreadRow, preparedBytes,
// prepare and spanRows keep what the table already held, so it must be filled beforehand. The
// prepared form therefore has to stay the plain packed copy that the overCopy kernels here read.
bool fillSse2(Kernels& k) {
  k.overRow = overRowSse2;
  k.overRect = overRectSse2;
  k.overRows = overRowsSse2;
  k.overFill = overFillSse2;
  k.overSpans = overSpansSse2;
  k.overPrepared = overCopy<overRectSse2>;
  k.overPreparedRows = overCopyRows<overRowSse2>;
  k.store = storeSse2;
  return true;
}

}  // namespace platform::display::raster
