// AVX-512, chosen at run time: turned spans sixteen pixels at a time.

#include <algorithm>
#include <cstddef>

#include "platform/display/RasterKernelsX86.h"
#include "platform/display/RasterPixel.h"

namespace platform::display::raster {

namespace {

#define VORN_AVX512 __attribute__((target("avx2,avx512f,avx512bw")))

// blendPairsAvx2 on sixteen pixels: the same instructions on each 128-bit
// lane, so the same bytes.
struct PairsAvx512 {
  __m512i amask, bias, half, q, times257;
};

VORN_AVX512 inline PairsAvx512 pairsAvx512() {
  PairsAvx512 c{_mm512_set1_epi32(int32_t(0xFF000000u)), _mm512_set1_epi8(char(0x80)),
                _mm512_set1_epi16(short(0x8000)), _mm512_set1_epi16(short(0xFF00)), _mm512_set1_epi16(0x0101)};
  asm("" : "+v"(c.amask), "+v"(c.bias), "+v"(c.half), "+v"(c.q), "+v"(c.times257));
  return c;
}

// GCC's unmasked forms of these start from an undefined vector, which its own
// -Wmaybe-uninitialized then reports; with every lane set, the masked forms
// are the same instructions.
VORN_AVX512 inline __m512i max32(__m512i a, __m512i b) { return _mm512_mask_max_epi32(a, 0xFFFF, a, b); }
VORN_AVX512 inline __m512i min32(__m512i a, __m512i b) { return _mm512_mask_min_epi32(a, 0xFFFF, a, b); }
VORN_AVX512 inline __m512i times16(__m512i a) { return _mm512_mask_slli_epi32(a, 0xFFFF, a, 4); }

VORN_AVX512 inline __m512i blendPairsAvx512(__m512i s, __m512i d, const PairsAvx512& c) {
  // pairSource's byte indices, in each 128-bit lane.
  const __m512i alo = _mm512_set4_epi32(0x07070707, 0x07070707, 0x03030303, 0x03030303);
  const __m512i ahi = _mm512_set4_epi32(0x0F0F0F0F, 0x0F0F0F0F, 0x0B0B0B0B, 0x0B0B0B0B);
  const __m512i sb = _mm512_xor_si512(_mm512_or_si512(s, c.amask), c.bias);
  const __m512i db = _mm512_xor_si512(d, c.bias);
  __m512i lo = _mm512_maddubs_epi16(_mm512_xor_si512(_mm512_shuffle_epi8(s, alo), c.q), _mm512_unpacklo_epi8(sb, db));
  __m512i hi = _mm512_maddubs_epi16(_mm512_xor_si512(_mm512_shuffle_epi8(s, ahi), c.q), _mm512_unpackhi_epi8(sb, db));
  lo = _mm512_mulhi_epu16(_mm512_xor_si512(lo, c.half), c.times257);
  hi = _mm512_mulhi_epu16(_mm512_xor_si512(hi, c.half), c.times257);
  return _mm512_packus_epi16(lo, hi);
}

// A span walked sixteen pixels at a time where a block's texels lie within
// sixteen columns and 2 * Pairs rows: each pair of rows' sixteen texels from
// the least column are put in place by one two-source permutation, and the
// pairs' results blended by the lanes' rows. u and v of pixels 0-7 and 8-15
// are in 64-bit lanes, 32.32 as the scalar walk steps them; the least column
// and row, at one end of the block (the steps' signs tell which), are worked
// out beside them in general registers.
struct LanesAvx512 {
  __m512i u0, u1, v0, v1;  // offsets of pixels 0-7 and 8-15 from a span's start
  __m512i su, sv;          // a block's step
  __m512i high;            // picks the high halves of sixteen 64-bit lanes
  __m512i xlo, xhi, ylo, yhi;
  PairsAvx512 pairs;
  int64_t stepU, stepV;
  int64_t leastU, leastV;   // the offset of the block's least column and row from its first pixel
  int32_t lox, hix, loy, hiy;
  int32_t startX, startY;   // the last column and row a block's loads may start from
  int32_t pitch;
};

// The pairs of rows a span's blocks take their texels from, or 0 when they
// cannot: a block spanning more than sixteen columns or eight rows, a bitmap
// narrower than a load or with fewer rows than the pairs.
inline int32_t pairsOf(const SpanFetch& f) {
  const int64_t one = int64_t(1) << 32;
  const int64_t du = f.du < 0 ? -f.du : f.du, dv = f.dv < 0 ? -f.dv : f.dv;
  if (!(du < one) || !(dv < one) || f.stride < 16) return 0;
  const int32_t rows = int32_t((15 * dv) >> 32) + 2, pairs = (rows + 1) / 2;
  return pairs <= 4 && f.yhi + 1 >= 2 * pairs ? pairs : 0;
}

VORN_AVX512 inline LanesAvx512 lanesAvx512(const SpanFetch& f, int32_t pairs) {
  LanesAvx512 l;
  alignas(64) int64_t ou[16], ov[16];
  for (int32_t i = 0; i < 16; ++i) ou[i] = i * f.du, ov[i] = i * f.dv;
  l.u0 = _mm512_load_si512(ou);
  l.u1 = _mm512_load_si512(ou + 8);
  l.v0 = _mm512_load_si512(ov);
  l.v1 = _mm512_load_si512(ov + 8);
  l.stepU = 16 * f.du;
  l.stepV = 16 * f.dv;
  l.su = _mm512_set1_epi64(l.stepU);
  l.sv = _mm512_set1_epi64(l.stepV);
  l.high = _mm512_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31);
  l.xlo = _mm512_set1_epi32(f.xlo);
  l.xhi = _mm512_set1_epi32(f.xhi);
  l.ylo = _mm512_set1_epi32(f.ylo);
  l.yhi = _mm512_set1_epi32(f.yhi);
  l.pairs = pairsAvx512();
  l.leastU = f.du < 0 ? 15 * f.du : 0;
  l.leastV = f.dv < 0 ? 15 * f.dv : 0;
  l.lox = f.xlo, l.hix = f.xhi, l.loy = f.ylo, l.hiy = f.yhi;
  l.startX = f.stride - 16;
  l.startY = f.yhi - (2 * pairs - 1);
  l.pitch = f.stride;
  return l;
}

// Without branches: the ends of turned rows clamp at random.
inline int32_t clampedIndex(int64_t fixed, int32_t lo, int32_t hi) {
  return int32_t(std::min(std::max(fixed >> 32, int64_t(lo)), int64_t(hi)));
}

// The sixteen texels of the block at (u, v), whose lanes hold u0 .. v1.
template <int Pairs>
VORN_AVX512 inline __m512i texelsAvx512(const uint32_t* src, __m512i u0, __m512i u1, __m512i v0, __m512i v1,
                                        int64_t u, int64_t v, const LanesAvx512& l) {
  const __m512i cols = min32(max32(_mm512_permutex2var_epi32(u0, l.high, u1), l.xlo), l.xhi);
  const __m512i rows = min32(max32(_mm512_permutex2var_epi32(v0, l.high, v1), l.ylo), l.yhi);
  // Clamping keeps the order of the lanes: the least is the clamped end's.
  const int32_t x = std::min(clampedIndex(u + l.leastU, l.lox, l.hix), l.startX);
  const int32_t y = std::min(clampedIndex(v + l.leastV, l.loy, l.hiy), l.startY);
  const uint32_t* at = src + ptrdiff_t(y) * l.pitch + x;
  // Bits 0-3 the lane's column in a load, bit 4 the row in a pair, the rest the pair.
  const __m512i index = _mm512_sub_epi32(_mm512_add_epi32(cols, times16(rows)), _mm512_set1_epi32(x + 16 * y));
  __m512i texels = _mm512_permutex2var_epi32(_mm512_loadu_si512(at), index, _mm512_loadu_si512(at + l.pitch));
  for (int32_t p = 1; p < Pairs; ++p) {
    const uint32_t* pair = at + 2 * p * ptrdiff_t(l.pitch);
    const __m512i more = _mm512_permutex2var_epi32(_mm512_loadu_si512(pair), index, _mm512_loadu_si512(pair + l.pitch));
    texels = _mm512_mask_mov_epi32(texels, _mm512_cmpge_epi32_mask(index, _mm512_set1_epi32(32 * p)), more);
  }
  return texels;
}

// One row's span composited over it: whole blocks, then the rest masked.
// Every block is blended: skipping the arithmetic for opaque ones was
// measured to gain nothing here.
template <int Pairs>
VORN_AVX512 inline void walkSpanAvx512(uint32_t* out, int32_t n, const uint32_t* src, int64_t u, int64_t v,
                                       const LanesAvx512& l) {
  const __m512i su = _mm512_set1_epi64(u), sv = _mm512_set1_epi64(v);
  __m512i u0 = _mm512_add_epi64(su, l.u0), u1 = _mm512_add_epi64(su, l.u1);
  __m512i v0 = _mm512_add_epi64(sv, l.v0), v1 = _mm512_add_epi64(sv, l.v1);
  for (int32_t k = 0; k < n; k += 16, out += 16) {
    const __m512i texels = texelsAvx512<Pairs>(src, u0, u1, v0, v1, u, v, l);
    u0 = _mm512_add_epi64(u0, l.su);
    u1 = _mm512_add_epi64(u1, l.su);
    v0 = _mm512_add_epi64(v0, l.sv);
    v1 = _mm512_add_epi64(v1, l.sv);
    u += l.stepU;
    v += l.stepV;
    if (n - k < 16) {
      const auto mask = static_cast<uint16_t>((1u << (n - k)) - 1);
      const __m512i d = _mm512_maskz_loadu_epi32(mask, out);
      _mm512_mask_storeu_epi32(out, mask, blendPairsAvx512(texels, d, l.pairs));
    } else {
      _mm512_storeu_si512(out, blendPairsAvx512(texels, _mm512_loadu_si512(out), l.pairs));
    }
  }
}

template <int Pairs>
VORN_AVX512 void walkRowsAvx512(const SpanRow* rows, int32_t count, const SpanFetch& f) {
  const LanesAvx512 l = lanesAvx512(f, Pairs);
  constexpr int32_t kAhead = 8;
  for (int32_t i = 0; i < count && i < kAhead; ++i) prefetchRow(rows[i]);
  for (int32_t i = 0; i < count; ++i) {
    if (i + kAhead < count) prefetchRow(rows[i + kAhead]);
    if (rows[i].n > 0) walkSpanAvx512<Pairs>(rows[i].dst, rows[i].n, f.src, rows[i].u, rows[i].v, l);
  }
}

VORN_AVX512 void overSpansAvx512(const SpanRow* rows, int32_t count, const SpanFetch& f) {
  switch (pairsOf(f)) {
    case 1:
      walkRowsAvx512<1>(rows, count, f);
      break;
    case 2:
      walkRowsAvx512<2>(rows, count, f);
      break;
    case 3:
      walkRowsAvx512<3>(rows, count, f);
      break;
    case 4:
      walkRowsAvx512<4>(rows, count, f);
      break;
    default:
      overSpansAvx2(rows, count, f);
      return;
  }
  _mm256_zeroupper();
}

// Eight rows of a run at a time, row j + l in lane l, by the scalar
// caller's arithmetic: the crossings stepped in 64-bit lanes, the bounds'
// lines as their greatest, the coordinates in doubles by the same operations
// in the same order, truncated and floored as toFixed does.
#define VORN_AVX512DQ __attribute__((target("avx2,avx512f,avx512bw,avx512dq")))

// The masked forms, for the reason given at max32.
VORN_AVX512DQ inline __m512i max64(__m512i a, __m512i b) { return _mm512_mask_max_epi64(a, 0xFF, a, b); }
VORN_AVX512DQ inline __m512i min64(__m512i a, __m512i b) { return _mm512_mask_min_epi64(a, 0xFF, a, b); }
VORN_AVX512DQ inline __m512i high32(__m512i a) { return _mm512_mask_srai_epi64(a, 0xFF, a, 32); }

// c + l s in lane l.
VORN_AVX512DQ inline __m512i stepped(int64_t c, int64_t s) {
  return _mm512_add_epi64(_mm512_set1_epi64(c),
                          _mm512_mullo_epi64(_mm512_setr_epi64(0, 1, 2, 3, 4, 5, 6, 7), _mm512_set1_epi64(s)));
}

VORN_AVX512DQ inline __m512i greatestOf(const __m512i* lines, int32_t n) {
  __m512i g = lines[0];
  for (int32_t k = 1; k < n; ++k) g = max64(g, lines[k]);
  return g;
}

// toFixed: the clamps (the maximum's second operand, -limit, wins over NaN),
// the truncation, one off a truncated negative fraction, and the two units up.
VORN_AVX512DQ inline __m512i fixedOf(__m512d x) {
  const __m512d limit = _mm512_set1_pd(kFixedLimit);
  const __m512d v =
      _mm512_mask_min_pd(x, 0xFF, _mm512_mask_max_pd(x, 0xFF, x, _mm512_sub_pd(_mm512_setzero_pd(), limit)), limit);
  const __m512d s = _mm512_mul_pd(v, _mm512_set1_pd(kFixedOne));
  const __m512i t = _mm512_mask_cvttpd_epi64(_mm512_setzero_si512(), 0xFF, s);
  const uint8_t above = _mm512_cmplt_pd_mask(s, _mm512_mask_cvtepi64_pd(_mm512_setzero_pd(), 0xFF, t));
  return _mm512_add_epi64(_mm512_mask_sub_epi64(t, above, t, _mm512_set1_epi64(1)), _mm512_set1_epi64(2));
}

// ((x px + y py) + c) - shift, in that order.
VORN_AVX512DQ inline __m512d affineAt(__m512d x, __m512d y, __m512d c, __m512d shift, __m512d px, __m512d py) {
  return _mm512_sub_pd(_mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(x, px), _mm512_mul_pd(y, py)), c), shift);
}

VORN_AVX512DQ int32_t spanRowsAvx512(const SpanRun& r, SpanRow* out, int32_t* near, int32_t* nearCount) {
  __m512i x0 = stepped(r.c0, r.s0), x1 = stepped(r.c1, r.s1);
  const __m512i step0 = _mm512_set1_epi64(8 * r.s0), step1 = _mm512_set1_epi64(8 * r.s1);
  __m512i lefts[4], rights[4], leftSteps[4], rightSteps[4];
  const int64_t i0 = r.ya - r.j0;
  for (int32_t k = 0; k < r.lefts; ++k) {
    lefts[k] = stepped(r.lc[k] + i0 * r.ls[k], r.ls[k]);
    leftSteps[k] = _mm512_set1_epi64(8 * r.ls[k]);
  }
  for (int32_t k = 0; k < r.rights; ++k) {
    rights[k] = stepped(r.rc[k] + i0 * r.rs[k], r.rs[k]);
    rightSteps[k] = _mm512_set1_epi64(8 * r.rs[k]);
  }
  const __m512i lane = _mm512_setr_epi64(0, 1, 2, 3, 4, 5, 6, 7), one = _mm512_set1_epi64(1);
  const __m512i low = _mm512_set1_epi64(0xFFFFFFFFll), nearLo = _mm512_set1_epi64(kNearCentre),
                nearHi = _mm512_set1_epi64((int64_t(1) << 32) - kNearCentre);
  const __m512i clipLo = _mm512_set1_epi64(r.x0), clipHi = _mm512_set1_epi64(r.x1);
  const __m512d half = _mm512_set1_pd(0.5), shift = _mm512_set1_pd(r.shift);
  const __m512d ux = _mm512_set1_pd(r.ux), uy = _mm512_set1_pd(r.uy), u0 = _mm512_set1_pd(r.u0);
  const __m512d vx = _mm512_set1_pd(r.vx), vy = _mm512_set1_pd(r.vy), v0 = _mm512_set1_pd(r.v0);
  const __m512i ou = _mm512_set1_epi64(r.ou), ov = _mm512_set1_epi64(r.ov);
  const __m512i du = _mm512_set1_epi64(r.du), dv = _mm512_set1_epi64(r.dv), width = _mm512_set1_epi64(r.width);
  alignas(64) int64_t n[8], u[8], v[8], at[8];
  int32_t count = 0, nears = 0;
  for (int32_t j = r.ya; j < r.yb; j += 8) {
    const uint8_t live = uint8_t(r.yb - j >= 8 ? 0xFF : (1u << (r.yb - j)) - 1);
    // As the caller's crossingAt, but near a centre, which the caller settles.
    const __m512i f0 = _mm512_and_si512(x0, low), f1 = _mm512_and_si512(x1, low);
    const uint8_t nearby = _mm512_cmplt_epu64_mask(f0, nearLo) | _mm512_cmpgt_epu64_mask(f0, nearHi) |
                            _mm512_cmplt_epu64_mask(f1, nearLo) | _mm512_cmpgt_epu64_mask(f1, nearHi);
    const __m512i a = _mm512_add_epi64(high32(x0), one), b = _mm512_add_epi64(high32(x1), one);
    const __m512i first = min64(a, b);
    __m512i lo = max64(first, clipLo), hi = min64(max64(a, b), clipHi);
    if (r.lefts > 0) lo = max64(lo, high32(greatestOf(lefts, r.lefts)));
    if (r.rights > 0) hi = min64(hi, high32(_mm512_sub_epi64(_mm512_setzero_si512(), greatestOf(rights, r.rights))));
    const __m512i rows = _mm512_add_epi64(_mm512_set1_epi64(j), lane);
    const __m512d px = _mm512_add_pd(_mm512_cvtepi64_pd(first), half);
    const __m512d py = _mm512_add_pd(_mm512_cvtepi64_pd(rows), half);
    const __m512i k = _mm512_sub_epi64(lo, first);
    const __m512i us = _mm512_sub_epi64(fixedOf(affineAt(ux, uy, u0, shift, px, py)), ou);
    const __m512i vs = _mm512_sub_epi64(fixedOf(affineAt(vx, vy, v0, shift, px, py)), ov);
    _mm512_store_si512(n, _mm512_sub_epi64(hi, lo));
    _mm512_store_si512(u, _mm512_add_epi64(us, _mm512_mullo_epi64(k, du)));
    _mm512_store_si512(v, _mm512_add_epi64(vs, _mm512_mullo_epi64(k, dv)));
    _mm512_store_si512(at, _mm512_add_epi64(_mm512_mullo_epi64(rows, width), lo));
    const uint8_t kept = live & ~nearby & _mm512_cmplt_epi64_mask(lo, hi), close = live & nearby;
    for (int32_t i = 0; i < 8; ++i) {
      if (kept >> i & 1) out[count++] = SpanRow{r.pixels + at[i], int32_t(n[i]), u[i], v[i]};
      if (close >> i & 1) near[nears++] = j + i;
    }
    x0 = _mm512_add_epi64(x0, step0);
    x1 = _mm512_add_epi64(x1, step1);
    for (int32_t q = 0; q < r.lefts; ++q) lefts[q] = _mm512_add_epi64(lefts[q], leftSteps[q]);
    for (int32_t q = 0; q < r.rights; ++q) rights[q] = _mm512_add_epi64(rights[q], rightSteps[q]);
  }
  *nearCount = nears;
  _mm256_zeroupper();
  return count;
}

#undef VORN_AVX512DQ
#undef VORN_AVX512

}  // namespace

bool fillAvx512(Kernels& k) {
  if (!(__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512dq")))
    return false;
  k.overSpans = overSpansAvx512;
  k.spanRows = spanRowsAvx512;
  return true;
}

}  // namespace platform::display::raster
