#include "platform/display/RasterKernels.h"

#include <immintrin.h>

#include <cstddef>

#include "platform/display/RasterPixel.h"

namespace platform::display::raster {

namespace {

// --- scalar reference ---

void overRowScalar(uint32_t* dst, const uint32_t* src, int32_t n) {
  for (int32_t i = 0; i < n; ++i) dst[i] = overOpaque(src[i], dst[i]);
}

void overFillScalar(uint32_t* dst, uint32_t src, int32_t n) {
  uint32_t a = src >> 24;
  if (a == 0) return;
  if (a == 255) {
    for (int32_t i = 0; i < n; ++i) dst[i] = src;
    return;
  }
  for (int32_t i = 0; i < n; ++i) dst[i] = overOpaque(src, dst[i]);
}

inline uint32_t texelOf(const SpanFetch& f, int64_t u, int64_t v) {
  return f.src[static_cast<size_t>(clampIndex(v, f.ylo, f.yhi)) * f.stride + clampIndex(u, f.xlo, f.xhi)];
}

void fetchSpanScalar(uint32_t* out, int32_t n, const SpanFetch& f) {
  int64_t u = f.u, v = f.v;
  for (int32_t k = 0; k < n; ++k, u += f.du, v += f.dv) out[k] = texelOf(f, u, v);
}

void overSpanScalar(uint32_t* dst, int32_t n, const SpanFetch& f) {
  int64_t u = f.u, v = f.v;
  for (int32_t k = 0; k < n; ++k, u += f.du, v += f.dv) dst[k] = overOpaque(texelOf(f, u, v), dst[k]);
}

// --- SSE2, the x86-64 baseline: four pixels at a time ---

// round((a * s + (255 - a) * d) / 255) on 16-bit lanes, as div255 does.
inline __m128i mixSse2(__m128i s, __m128i d, __m128i a) {
  const __m128i c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
  __m128i x = _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(c255, a)));
  x = _mm_add_epi16(x, c128);
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

inline __m128i alphaWordsSse2(__m128i px16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

void overRowSse2(uint32_t* dst, const uint32_t* src, int32_t n) {
  const __m128i amask = _mm_set1_epi32(static_cast<int>(0xFF000000u)), zero = _mm_setzero_si128();
  int32_t i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i sa = _mm_and_si128(s, amask);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, amask)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    __m128i none = _mm_cmpeq_epi32(sa, zero);
    if (_mm_movemask_epi8(none) == 0xFFFF) continue;
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    __m128i lo = mixSse2(slo, _mm_unpacklo_epi8(d, zero), alphaWordsSse2(slo));
    __m128i hi = mixSse2(shi, _mm_unpackhi_epi8(d, zero), alphaWordsSse2(shi));
    __m128i out = _mm_or_si128(_mm_packus_epi16(lo, hi), amask);
    out = _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, out));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
  }
  overRowScalar(dst + i, src + i, n - i);
}

void overFillSse2(uint32_t* dst, uint32_t src, int32_t n) {
  uint32_t a = src >> 24;
  if (a == 0 || a == 255) {
    overFillScalar(dst, src, n);
    return;
  }
  const __m128i amask = _mm_set1_epi32(static_cast<int>(0xFF000000u)), zero = _mm_setzero_si128();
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

// --- AVX2, chosen at run time: eight pixels at a time ---

#define VORN_AVX2 __attribute__((target("avx2")))

VORN_AVX2 inline __m256i mixAvx2(__m256i s, __m256i d, __m256i a) {
  const __m256i c255 = _mm256_set1_epi16(255), c128 = _mm256_set1_epi16(128);
  __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, _mm256_sub_epi16(c255, a)));
  x = _mm256_add_epi16(x, c128);
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

VORN_AVX2 inline __m256i alphaWordsAvx2(__m256i px16) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Eight straight sources over eight opaque pixels; whole blocks of opaque or
// transparent sources skip the arithmetic.
VORN_AVX2 inline void overBlockAvx2(uint32_t* dst, __m256i s) {
  const __m256i amask = _mm256_set1_epi32(static_cast<int>(0xFF000000u)), zero = _mm256_setzero_si256();
  __m256i sa = _mm256_and_si256(s, amask);
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, amask)) == -1) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), s);
    return;
  }
  __m256i none = _mm256_cmpeq_epi32(sa, zero);
  if (_mm256_movemask_epi8(none) == -1) return;
  __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
  __m256i slo = _mm256_unpacklo_epi8(s, zero), shi = _mm256_unpackhi_epi8(s, zero);
  __m256i lo = mixAvx2(slo, _mm256_unpacklo_epi8(d, zero), alphaWordsAvx2(slo));
  __m256i hi = mixAvx2(shi, _mm256_unpackhi_epi8(d, zero), alphaWordsAvx2(shi));
  __m256i out = _mm256_or_si256(_mm256_packus_epi16(lo, hi), amask);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), _mm256_blendv_epi8(out, d, none));
}

VORN_AVX2 void overRowAvx2(uint32_t* dst, const uint32_t* src, int32_t n) {
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) overBlockAvx2(dst + i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)));
  for (; i < n; ++i) dst[i] = overOpaque(src[i], dst[i]);
  // The rest of the program is not built for AVX: leave no upper halves set
  // (a tail call would skip the compiler's own clearing).
  _mm256_zeroupper();
}

VORN_AVX2 void overFillAvx2(uint32_t* dst, uint32_t src, int32_t n) {
  uint32_t a = src >> 24;
  if (a == 0 || a == 255) {
    overFillScalar(dst, src, n);
    return;
  }
  const __m256i amask = _mm256_set1_epi32(static_cast<int>(0xFF000000u)), zero = _mm256_setzero_si256();
  __m256i s = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(src)), zero);
  __m256i alpha = alphaWordsAvx2(s);
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    __m256i lo = mixAvx2(s, _mm256_unpacklo_epi8(d, zero), alpha);
    __m256i hi = mixAvx2(s, _mm256_unpackhi_epi8(d, zero), alpha);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_or_si256(_mm256_packus_epi16(lo, hi), amask));
  }
  for (; i < n; ++i) dst[i] = overOpaque(src, dst[i]);
  _mm256_zeroupper();
}

// The floors of four 32.32 values (their high halves), from two registers into one.
VORN_AVX2 inline __m256i floorsAvx2(__m256i lo4, __m256i hi4) {
  const __m256i odd = _mm256_setr_epi32(1, 3, 5, 7, 1, 3, 5, 7);
  return _mm256_permute2x128_si256(_mm256_permutevar8x32_epi32(lo4, odd), _mm256_permutevar8x32_epi32(hi4, odd),
                                   0x20);
}

// Eight texels at a time along a span, stored into out or composited over it;
// returns how many were done.
template <bool Over>
VORN_AVX2 inline int32_t walkSpanAvx2(uint32_t* out, int32_t n, const SpanFetch& f) {
  int32_t k = 0;
  if (n < 8) return 0;
  // Lane offsets k * du as exact 64-bit products, formed in scalar code.
  __m256i u0 = _mm256_setr_epi64x(f.u, f.u + f.du, f.u + 2 * f.du, f.u + 3 * f.du);
  __m256i u1 = _mm256_setr_epi64x(f.u + 4 * f.du, f.u + 5 * f.du, f.u + 6 * f.du, f.u + 7 * f.du);
  __m256i v0 = _mm256_setr_epi64x(f.v, f.v + f.dv, f.v + 2 * f.dv, f.v + 3 * f.dv);
  __m256i v1 = _mm256_setr_epi64x(f.v + 4 * f.dv, f.v + 5 * f.dv, f.v + 6 * f.dv, f.v + 7 * f.dv);
  const __m256i du8 = _mm256_set1_epi64x(8 * f.du), dv8 = _mm256_set1_epi64x(8 * f.dv);
  const __m256i xlo = _mm256_set1_epi32(f.xlo), xhi = _mm256_set1_epi32(f.xhi);
  const __m256i ylo = _mm256_set1_epi32(f.ylo), yhi = _mm256_set1_epi32(f.yhi);
  const __m256i stride = _mm256_set1_epi32(f.stride);
  for (; k + 8 <= n; k += 8) {
    __m256i ix = _mm256_min_epi32(_mm256_max_epi32(floorsAvx2(u0, u1), xlo), xhi);
    __m256i iy = _mm256_min_epi32(_mm256_max_epi32(floorsAvx2(v0, v1), ylo), yhi);
    __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(iy, stride), ix);
    __m256i texels = _mm256_i32gather_epi32(reinterpret_cast<const int*>(f.src), index, 4);
    if constexpr (Over)
      overBlockAvx2(out + k, texels);
    else
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), texels);
    u0 = _mm256_add_epi64(u0, du8);
    u1 = _mm256_add_epi64(u1, du8);
    v0 = _mm256_add_epi64(v0, dv8);
    v1 = _mm256_add_epi64(v1, dv8);
  }
  return k;
}

SpanFetch advanced(const SpanFetch& f, int32_t k) {
  SpanFetch rest = f;
  rest.u = f.u + k * f.du;
  rest.v = f.v + k * f.dv;
  return rest;
}

VORN_AVX2 void fetchSpanAvx2(uint32_t* out, int32_t n, const SpanFetch& f) {
  int32_t k = walkSpanAvx2<false>(out, n, f);
  _mm256_zeroupper();
  fetchSpanScalar(out + k, n - k, advanced(f, k));
}

VORN_AVX2 void overSpanAvx2(uint32_t* dst, int32_t n, const SpanFetch& f) {
  int32_t k = walkSpanAvx2<true>(dst, n, f);
  _mm256_zeroupper();
  overSpanScalar(dst + k, n - k, advanced(f, k));
}

#undef VORN_AVX2

// SSE2 has no gather: its spans are fetched one texel at a time.
void overSpanSse2(uint32_t* dst, int32_t n, const SpanFetch& f) {
  uint32_t texels[64];
  for (int32_t k = 0; k < n; k += 64) {
    int32_t m = n - k < 64 ? n - k : 64;
    fetchSpanScalar(texels, m, advanced(f, k));
    overRowSse2(dst + k, texels, m);
  }
}

const Kernels kScalar{"scalar", overRowScalar, overFillScalar, fetchSpanScalar, overSpanScalar};
const Kernels kSse2{"sse2", overRowSse2, overFillSse2, fetchSpanScalar, overSpanSse2};
const Kernels kAvx2{"avx2", overRowAvx2, overFillAvx2, fetchSpanAvx2, overSpanAvx2};

}  // namespace

const Kernels* kernelsOf(KernelSet set) {
  switch (set) {
    case KernelSet::Scalar:
      return &kScalar;
    case KernelSet::Sse2:
      return &kSse2;
    case KernelSet::Avx2:
      return __builtin_cpu_supports("avx2") ? &kAvx2 : nullptr;
  }
  return nullptr;
}

const Kernels& bestKernels() {
  static const Kernels* best = kernelsOf(KernelSet::Avx2) ? &kAvx2 : &kSse2;
  return *best;
}

}  // namespace platform::display::raster
